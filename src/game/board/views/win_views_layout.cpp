// The two win views: a trophy on the card, the answer, the guesses used, the two prizes, and the ways on.
#include <utility>

#include "game/board/views/journey_win_view.h"
#include "game/board/views/marathon_win_view.h"
#include "game/board/views/result_layout.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

using namespace Ui::Kit;

// The dialog is kept beside the wiring because the builders still need its root, and the Marathon
// its body, once the card is made.
struct WinCard {
  Dialog dialog;
  WinView::Wiring wiring;
};

// Only the term is set here. WinView::ShowResult fills in its parameters "used" and "allowed", so
// a translation has to use those two names.
LocalizedLabel& AddAttempts(Node& parent) {
  Node& row = AddRow(parent, "Attempts", {.spacing = Theme::kStep / 2});
  AddText(row, "Win/Attempts", {.type = Type::Paragraph});
  Label& count = AddLabel(row, "AttemptText", {.type = Type::Heading});
  return count.GetNode().Add<LocalizedLabel>({.label = count, .term = "Win/AttemptsCount"});
}

/// A Marathon has no levels: its win leads on to the next word.
WinCard AddWinCard(Node& parent, std::string name, std::string nextTerm) {
  // WinView claims the coins when one of its ways on is taken, so the dialog itself must not be
  // dismissed past them.
  const Dialog dialog =
      AddDialog(parent, std::move(name), {.title = "Win/Title", .emblem = Icon::kTrophy, .dismiss = Dismiss::Never});
  ParticleEmitter& particles = AddConfetti(dialog.card, "WinParticles", 70);
  Pin(particles.GetNode(), Anchor::kTop);
  AddAnswer(dialog.body);
  LocalizedLabel& attempts = AddAttempts(dialog.body);

  Node& prizes = AddRow(dialog.body, "Prizes");
  const AmountParts xp = AddAmount(prizes, "XpPrize", Art::kXp);
  const AmountParts coins = AddAmount(prizes, "CoinPrize", Art::kCoin);

  const IconButtonParts share = AddIconButton(dialog.card, "ShareButton", Icon::kShare, {.color = Theme::kTurquoise});
  share.face.SetCorners(Corners::Round());
  Pin(share.node, Anchor::kTopRight, Vec2(1.5f * Theme::kStep));
  // The text of this button becomes prizeMultiplierLocalization, whose parameter "value" is set at
  // each showing that has data.
  const TextButtonParts ad = AddAdButton(dialog.actions, "AdButton", {.term = "Win/MultipliedPrize"});
  Node& ways = AddRow(dialog.actions, "Ways");
  const IconButtonParts home = AddIconButton(ways, "HomeButton", Icon::kHome, {.size = Theme::kButtonHeight});
  const TextButtonParts next = AddButton(ways, "NextButton", {.term = std::move(nextTerm)});
  // The initialisers have to keep the order in which Wiring declares its fields, and a reference
  // field cannot be left out; either slip stops the build. The button components are added to
  // their nodes here, as the wiring needs references to the components and not to the bare parts.
  return {dialog,
          {.frame = dialog.frame,
           .attemtText = attempts,
           .prizeText = coins.amount,
           .xpPrizeText = xp.amount,
           .prizeMultiplierLocalization = ad.text,
           .nextButton = next.node.Add<Ui::IvAdsButton>({.button = next}),
           .homeButton = home.node.Add<Ui::IvAdsButton>({.button = home}),
           .doublePrizeButton = ad.node.Add<Ui::RewardAdsButton>({.button = ad}),
           .coinPrizeIcon = coins.icon.GetNode(),
           .xpPrizeIcon = xp.icon.GetNode(),
           .winParticles = particles,
           .shareButton = share.node.Add<Ui::ShareButton>(share.button)}};
}

/// The streak, and the best streak beside it, with the "+1" badge that flies into the streak's flame.
MarathonWinView::StreakWiring AddStreak(Node& body) {
  // BuildMarathonWinView finds this row by its name "Streak", so the two have to change together.
  Node& row = AddRow(body, "Streak");
  // Both wells get the same size and both may grow, so neither the streak nor the best streak is
  // favoured in the row.
  Node& streak = Grow(Fix(AddWell(row, "CurrentStreak").GetNode(), {380, Theme::kTouchSize}));
  MakeRow(streak, {.spacing = Theme::kStep / 2});
  Picture& flame = AddPicture(streak, Art::kFlame, 88);
  Label& streakText = AddLabel(streak, "StreakText", {.type = Type::Heading});
  AddText(streak, "Win/Streak", {.type = Type::Caption});

  Node& best = Grow(Fix(AddWell(row, "BestStreak").GetNode(), {380, Theme::kTouchSize}));
  MakeRow(best, {.spacing = Theme::kStep / 2});
  AddIcon(best, Icon::kTrophy, 64, Theme::kGold);
  Label& bestText = AddLabel(best, "MaxStreakText", {.type = Type::Heading});
  AddText(best, "Win/BestStreak", {.type = Type::Caption});

  // It waits at the card's side, level with the streak, and flies along the row into the flame: standing in the
  // middle of the card, it hid the guesses used.
  constexpr float kBadgeSize = 200;
  // A child of the row, yet floating, so that the pin below places it and the two wells keep the
  // row to themselves.
  Node& badge = Float(Fix(row.AddChild("StreakBadge"), Vec2(kBadgeSize)));
  // With a badge of 200 the offset is -kDialogPadding - 100 + kStep / 2: out across the dialog's
  // padding, half a badge further, then half a step back in.
  Pin(badge, Anchor::kLeft, {-Theme::kDialogPadding - kBadgeSize / 2 + Theme::kStep / 2, 0});
  AddPicture(badge, Art::kFlame, kBadgeSize);
  Node& plus = Pin(Float(AddLabel(badge, "Plus", {.type = Type::Title, .color = Theme::kCream}).GetNode()),
                   Anchor::kCenter, {0, -20});
  // Pin hands back the label's own node, which is why the label can be fetched from it again.
  plus.Get<Label>()->SetText("+1");
  // The sparks hang on the flame and not on the badge, so they burst where the badge lands.
  ParticleEmitter& sparks = AddConfetti(flame.GetNode(), "StreakParticles", 30);
  // The names need care: currentStreakIcon is the flame that the badge flies to, and
  // streakContainerObject is the badge that does the flying.
  return {.streakText = streakText,
          .maxStreakText = bestText,
          .currentStreakIcon = flame.GetNode(),
          .streakContainerObject = badge,
          .particleSystem = sparks};
}

}  // namespace

// The view is added last, on the dialog's root, because its wiring can only refer to parts that
// already exist.
Ui::VexaPanel& BuildJourneyWinView(Node& parent) {
  const WinCard card = AddWinCard(parent, "JourneyWinView", "Win/Next");
  return card.dialog.root.Add<JourneyWinView>(card.wiring);
}

Ui::VexaPanel& BuildMarathonWinView(Node& parent) {
  const WinCard card = AddWinCard(parent, "MarathonWinView", "Win/NextWord");
  const MarathonWinView::StreakWiring streak = AddStreak(card.dialog.body);
  // AddStreak appends its row at the end of the body, below the prizes. Giving it the index of
  // "Prizes" moves it above them: with the prizes at 2 and the streak at 3, the streak takes 2 and
  // the prizes move to 3. Both names must match those given when the rows were made, as the found
  // nodes are used directly.
  card.dialog.body.FindDescendant("Streak")->SetSiblingIndex(card.dialog.body.FindDescendant("Prizes")->SiblingIndex());
  return card.dialog.root.Add<MarathonWinView>(card.wiring, streak);
}

}  // namespace Brackenhold::Game::Board
