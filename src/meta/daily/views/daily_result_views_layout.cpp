// The two views after a daily word: the win's card with its prizes, the month's way to its next Plus badge and the
// day's Plus word; the loss's card with the retries.
#include <string>

#include "game/board/views/result_layout.h"
#include "meta/daily/views/daily_challenge_failed_view.h"
#include "meta/daily/views/daily_challenge_win_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {

using namespace Ui::Kit;

// Builds the win card's nodes and hands them to DailyChallengeWinView as references. Nothing is
// filled in or hidden here: amounts, prices and the choice of offers are left to the view. Rows
// stand in the order they are added, so moving a block moves it on the card. The dialog can't be
// dismissed by itself, so the buttons built below are the player's ways on.
Ui::VexaPanel& BuildDailyChallengeWinView(Node& parent) {
  const Dialog dialog = AddDialog(
      parent, "DailyChallengeWinView",
      {.title = "Win/Title", .emblem = Icon::kCalendar, .color = Theme::kTurquoise, .dismiss = Dismiss::Never});
  // Added to the card itself rather than to its body, so the confetti takes no place among the
  // body's rows.
  ParticleEmitter& particles = Game::Board::AddConfetti(dialog.card, "WinParticles", 70);
  Pin(particles.GetNode(), Anchor::kTop);
  Game::Board::AddAnswer(dialog.body);

  // A caption and its value side by side, at half the usual step so that they read as one phrase.
  Node& attempts = AddRow(dialog.body, "Attempts", {.spacing = Theme::kStep / 2});
  AddText(attempts, "Win/Attempts", {.type = Type::Paragraph});
  Label& count = AddLabel(attempts, "AttemptText", {.type = Type::Heading});
  // AddLabel gives a bare Label, unlike AddText, which returns a LocalizedLabel. The localized
  // part is therefore added by hand on the label's own node, and the view gets that instead of the
  // raw text.
  LocalizedLabel& attemptText = count.GetNode().Add<LocalizedLabel>({.label = count, .term = "Win/AttemptsCount"});

  Node& prizes = AddRow(dialog.body, "Prizes");
  // Both prizes are plain amounts with an icon. The view takes the amount labels to write to and
  // the icons' nodes, so the whole AmountParts are kept until the wiring below.
  const AmountParts xp = AddAmount(prizes, "XpPrize", Art::kXp);
  const AmountParts coins = AddAmount(prizes, "CoinPrize", Art::kCoin);

  // The badge's picture stands on the left and a column beside it holds the target's text over the
  // bar. The text's "count" and the bar's value both come from the view, so the two have to be
  // updated together.
  Node& plusBadge = AddRow(dialog.body, "PlusBadgeProgress", {.spacing = Theme::kStep});
  Badge& badge = AddBadgePicture(plusBadge, "Badge", 120);
  Node& way = Grow(AddColumn(plusBadge, "Way", {.spacing = Theme::kStep / 2}));
  LocalizedLabel& target = AddText(way, "DailyChallenge/PlusBadgeTarget", {.type = Type::Caption});
  Ui::ExtendedSlider& progress = AddProgressBar(way, "Progress", {.color = Theme::kPlum, .showsValue = true});

  // Pinned to the card's corner, outside the actions' column, so it stays put whichever offers are
  // shown below.
  const IconButtonParts share = AddIconButton(dialog.card, "ShareButton", Icon::kShare, {.color = Theme::kTurquoise});
  share.face.SetCorners(Corners::Round());
  Pin(share.node, Anchor::kTopRight, Vec2(1.5f * Theme::kStep));

  // Each way to pay for the Plus word has a button and a localized label of its own, because the
  // view switches and words them separately. All are built every time, even for a day when only
  // one will be shown.
  const TextButtonParts free = AddButton(dialog.actions, "PlayPlusFreeButton",
                                         {.term = "DailyChallenge/PlayPlusFree", .color = Theme::kTurquoise});
  // Straight in the actions' column, as every other row: a column of its own would keep its gap while both are hidden.
  const PriceButtonParts withCoins = AddPriceButton(dialog.actions, "PlayPlusCoinButton",
                                                    {.term = "DailyChallenge/PlayPlus", .color = Theme::kTurquoise});
  const TextButtonParts withAd = AddAdButton(dialog.actions, "PlayPlusAdButton", {.term = "DailyChallenge/PlayPlus"});
  // Despite the name, the factor isn't fixed at two: the term takes it as the parameter "value",
  // which the view sets through prizeMultiplierLocalization.
  const TextButtonParts doublePrize = AddAdButton(dialog.actions, "AdButton", {.term = "Win/MultipliedPrize"});
  Node& ways = AddRow(dialog.actions, "Ways");
  const IconButtonParts home = AddIconButton(ways, "HomeButton", Icon::kHome, {.size = Theme::kButtonHeight});
  const TextButtonParts calendar = AddButton(ways, "CalendarButton", {.term = "DailyChallenge/Calendar"});
  // Beside the home button, so that neither reads as the other's caption.
  const TextButtonParts textCalendar = AddLinkButton(ways, "TextCalendarButton", "DailyChallenge/Calendar");

  // The wiring's members are references, so each must be bound here, and designated initializers
  // must keep the order of the Wiring's declaration. The ad and share components are added to
  // their buttons' nodes while this list is evaluated, so they exist before the view is
  // constructed. Note that prizeText is the coins' amount, while the XP has xpPrizeText.
  return dialog.root.Add<DailyChallengeWinView>(
      {.frame = dialog.frame,
       .attemptText = attemptText,
       .prizeText = coins.amount,
       .xpPrizeText = xp.amount,
       .coinText = withCoins.price,
       .prizeMultiplierLocalization = doublePrize.text,
       .targetTextParam = target,
       .playPlusButtonForFreeLocalizeParam = free.text,
       .playPlusButtonWithAdsLocalizeParam = withAd.text,
       .playPlusButtonWithCoinLocalizeParam = withCoins.text,
       .playPlusButtonForFree = free.button,
       .playPlusButtonWithCoin = withCoins.button,
       .playPlusButtonWithAds = withAd.node.Add<Ui::RewardAdsButton>({.button = withAd}),
       .adButtonGetDoublePrize = doublePrize.node.Add<Ui::RewardAdsButton>({.button = doublePrize}),
       .homeButton = home.node.Add<Ui::IvAdsButton>({.button = home}),
       .calendarButton = calendar.node.Add<Ui::IvAdsButton>({.button = calendar}),
       .textBaseCalendarButton = textCalendar.node.Add<Ui::IvAdsButton>({.button = textCalendar}),
       .shareButton = share.node.Add<Ui::ShareButton>(share.button),
       .coinPrizeIcon = coins.icon.GetNode(),
       .xpPrizeIcon = xp.icon.GetNode(),
       .winParticles = particles,
       .badge = badge,
       .progress = progress});
}

// The loss's card has the same frame as the win's, but it may be closed by its button and shows no
// prizes.
Ui::VexaPanel& BuildDailyChallengeFailedView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "DailyChallengeFailedView",
                                  {.title = "DailyChallenge/FailedTitle",
                                   .emblem = Icon::kCalendar,
                                   .color = Theme::kTurquoise,
                                   .dismiss = Dismiss::ByButton});
  // The answer stays hidden: the retry is for the same word.
  AddText(dialog.body, "DailyChallenge/FailedMessage", {.type = Type::Paragraph});
  // The two ways to try again one under the other, as the other offers stand, so that each says so in full.
  const PriceButtonParts coins = AddPriceButton(dialog.actions, "RetryCoinButton", {.term = "DailyChallenge/Retry"});
  // Only this retry is wrapped in a RewardAdsButton. The coin retry, home and calendar go to the
  // view as plain buttons, where the win's card wraps its home and calendar in IvAdsButton.
  const TextButtonParts ad = AddAdButton(dialog.actions, "RetryAdButton", {.term = "DailyChallenge/Retry"});
  Node& ways = AddRow(dialog.actions, "Ways");
  const IconButtonParts home = AddIconButton(ways, "HomeButton", Icon::kHome, {.size = Theme::kButtonHeight});
  const TextButtonParts calendar = AddSecondaryButton(ways, "CalendarButton", {.term = "DailyChallenge/Calendar"});
  // The price label sits inside the coin button, so the view can write the cost there without
  // touching the button's own term.
  return dialog.root.Add<DailyChallengeFailedView>({.frame = dialog.frame,
                                                    .retryByCoin = coins.button,
                                                    .retryByAd = ad.node.Add<Ui::RewardAdsButton>({.button = ad}),
                                                    .homeButton = home.button,
                                                    .calendarTextButton = calendar.button,
                                                    .costLabel = coins.price});
}

}  // namespace Brackenhold::Meta::Daily
