// The offers and shortages around a round: more guesses, keeping or buying back a streak, hearts and coins.
#include "game/board/views/marathon_save_streak_view.h"
#include "game/board/views/no_coin_view.h"
#include "game/board/views/no_guess_view.h"
#include "game/board/views/no_heart_view.h"
#include "game/board/views/restore_streak_view.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

using namespace Ui::Kit;

// Five rows of cells at the largest size that AddPreview allows, with their gaps, take 5 * 68 + 4
// * 12 = 388 of this height before any padding. Six rows would need 6 * 68 + 5 * 12 = 468 and do
// not fit at that size, so change this together with the cell and spacing values below.
constexpr float kPreviewHeight = 420;

// The component sits on the well's own node, whose size is fixed here, so the dialog keeps its
// height however many guesses the player has made. The colours and sizes are set once at build
// time; the guesses themselves come later, through the view that receives the returned reference.
ExtraGuessPreview& AddPreview(Node& parent) {
  Node& node = Fix(AddWell(parent, "ExtraGuessPreview").GetNode(), {Theme::kDialogContentWidth, kPreviewHeight});
  return node.Add<ExtraGuessPreview>({.wrongColor = Theme::kGrey,
                                      .correctColor = Theme::kGreen,
                                      .wrongPlaceColor = Theme::kOrange,
                                      .emptyColor = Theme::kCream,
                                      .bonusColor = Theme::kGold,
                                      .contentPadding = Theme::kStep,
                                      .cellSpacing = 12,
                                      .rowSpacing = 12,
                                      .maxCellSize = 68});
}

/// A big number beside its picture, in a well.
Label& AddFigure(Node& parent, std::string name, const Sprite& icon) {
  Node& well = Fix(AddWell(parent, std::move(name)).GetNode(), {460, 180});
  MakeRow(well, {.spacing = Theme::kStep / 2});
  AddPicture(well, icon, 120);
  // Only the label is handed back, since the number is what a view changes. A caller that needs
  // the whole figure reaches the well as the label's parent, as BuildMarathonSaveStreakView does,
  // so the label has to stay a direct child of the well.
  return AddLabel(well, "Amount", {.type = Type::Huge});
}

}  // namespace

// Builds the widgets first and the view last, because the view's wiring holds references that must
// be bound to existing parts when it is created. The other builders below keep the same order. The
// view goes on the dialog's root and gets the dialog's frame, so panel and widgets belong to one
// node tree.
Ui::VexaPanel& BuildNoGuessView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "NoGuessView", {.title = "NoGuess/Title", .emblem = Icon::kAdd, .dismiss = Dismiss::ByButton});
  // This label serves as the view's percentParameter, so the term's text has to keep the
  // placeholder that the view fills.
  LocalizedLabel& progress = AddText(dialog.body, "NoGuess/Progress", {.type = Type::Paragraph, .tags = true});
  ExtraGuessPreview& preview = AddPreview(dialog.body);
  const PriceButtonParts buy = AddPriceButton(dialog.actions, "BuyButton", {.term = "NoGuess/Buy"});
  const TextButtonParts ad = AddAdButton(dialog.actions, "AdButton", {.term = "NoGuess/Watch"});
  const TextButtonParts noThanks = AddLinkButton(dialog.actions, "NoThanksButton", "General/NoThanks");
  // The price button is used twice: as the button to press and, through its price label, as the
  // place where the cost is written. The ad button gets its RewardAdsButton component here, on its
  // own node, and the view is wired to that component instead of the plain button.
  return dialog.root.Add<NoGuessView>({.frame = dialog.frame,
                                       .payCoinGuessButton = buy,
                                       .noThanksButton = noThanks,
                                       .showAdGuessButton = ad.node.Add<Ui::RewardAdsButton>({.button = ad}),
                                       .costText = buy.price,
                                       .percentParameter = progress,
                                       .extraGuessPreview = preview});
}

// Offers three ways out, paying, watching an ad or letting the streak go, and also prepares the
// dialog for a tutorial lesson. The panel's node is named "MarathonSaveStreak", without the "View"
// that the guess, heart and coin dialogs carry.
Ui::VexaPanel& BuildMarathonSaveStreakView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "MarathonSaveStreak",
                                  {.title = "SaveStreak/Title", .emblem = Art::kFlame, .dismiss = Dismiss::ByButton});
  Label& streak = AddFigure(dialog.body, "Streak", Art::kFlame);
  LocalizedLabel& message = AddText(dialog.body, "SaveStreak/Message", {.type = Type::Paragraph});
  // Its lesson talks about the streak at stake and the ways to keep it: the guide leaves the question, the number,
  // what keeping it means and the buttons readable, and the one that pays free to be pressed.
  for (Node* readable : {&dialog.title.GetNode(), streak.GetNode().Parent(), &message.GetNode(), &dialog.actions}) {
    // The buttons do not exist yet at this point, so the marker goes on the container that will
    // hold them. The figure is marked through its parent, which takes in the flame picture as well
    // as the number.
    readable->Add<Meta::Tutorial::TutorialKeepClear>();
  }
  const PriceButtonParts buy = AddPriceButton(dialog.actions, "BuyButton", {.term = "SaveStreak/Buy"});
  const TextButtonParts ad = AddAdButton(dialog.actions, "AdButton", {.term = "SaveStreak/Watch"});
  const TextButtonParts noThanks = AddLinkButton(dialog.actions, "NoThanksButton", "SaveStreak/LetItGo");
  return dialog.root.Add<MarathonSaveStreakView>(
      {.frame = dialog.frame,
       .payCoinSaveStreakButton = buy,
       .noThanksButton = noThanks,
       .showAdSaveStreakButton = ad.node.Add<Ui::RewardAdsButton>({.button = ad}),
       .streakText = streak,
       .costText = buy.price});
}

// Unlike the two dialogs above, this one has no ad button: the streak is bought back with coins or
// declined.
Ui::VexaPanel& BuildRestoreStreakView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "MarathonRestoreStreak",
                {.title = "RestoreStreak/Title", .emblem = Art::kFlameUnlit, .dismiss = Dismiss::ByButton});
  // RestoreStreakView fills the "streak" and "cost" parameters of this text on each show that
  // brings an offer, so the term has to use those names. The cost therefore appears twice, here
  // and on the price button.
  LocalizedLabel& message = AddText(dialog.body, "RestoreStreak/Message", {.type = Type::Paragraph});
  const PriceButtonParts buy = AddPriceButton(dialog.actions, "BuyButton", {.term = "RestoreStreak/Buy"});
  const TextButtonParts decline = AddLinkButton(dialog.actions, "NoThanksButton", "General/NoThanks");
  return dialog.root.Add<RestoreStreakView>({.frame = dialog.frame,
                                             .payCoinSaveStreakButton = buy,
                                             .declineButton = decline,
                                             .streakAmountParameter = message,
                                             .costText = buy.price});
}

// Leaves out the dismiss setting that the guess and streak dialogs pass, so the default of
// AddDialog applies. The rose colour is given explicitly too.
Ui::VexaPanel& BuildNoHeartView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "NoHeartView", {.title = "NoHeart/Title", .emblem = Art::kHeartBroken, .color = Theme::kRose});
  Label& hearts = AddFigure(dialog.body, "Hearts", Art::kHeart);
  // The returned label is dropped, so the view has no way to change this sentence. Anything that
  // varies, such as the number of hearts or the price, belongs in the figure or on the button.
  AddText(dialog.body, "NoHeart/Message", {.type = Type::Paragraph});
  const PriceButtonParts buy = AddPriceButton(dialog.actions, "BuyButton", {.term = "NoHeart/Buy"});
  const TextButtonParts notNow = AddLinkButton(dialog.actions, "NotNowButton", "General/Later");
  return dialog.root.Add<NoHeartView>({.frame = dialog.frame,
                                       .rechargeButton = buy,
                                       .notNowButton = notNow,
                                       .heartToAddText = hearts,
                                       .costText = buy.price});
}

// The simplest of these dialogs: it sells nothing itself, so it has no figure and no price label,
// and its main button stands for the shop.
Ui::VexaPanel& BuildNoCoinView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "NoCoinView", {.title = "NoCoin/Title", .emblem = Art::kCoinPile, .color = Theme::kTurquoise});
  AddText(dialog.body, "NoCoin/Message", {.type = Type::Paragraph});
  const TextButtonParts shop = AddButton(dialog.actions, "ShopButton", {.term = "NoCoin/Shop", .icon = Icon::kShop});
  const TextButtonParts notNow = AddLinkButton(dialog.actions, "NotNowButton", "General/Later");
  return dialog.root.Add<NoCoinView>({.frame = dialog.frame, .shopButton = shop, .notNowButton = notNow});
}

}  // namespace Brackenhold::Game::Board
