#include "engine/ui/mask.h"
#include "game/resources/views/resource_counters.h"
#include "meta/daily/quests/views/quest_card_layout.h"
#include "meta/daily/quests/views/quest_container.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/kit/kit.h"
#include "ui/kit/tab_page.h"

namespace Brackenhold::Meta::Daily {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kCardHeight = 370;
/// Three of them fit a 9:16 screen with a banner.
constexpr float kShortestCard = 320;
/// The title, the bar and their gaps: the rest of a card is its rewards' row.
constexpr float kCardHead = 200;
constexpr float kDaySize = 72;

QuestOverViewContainer& BuildOverView(Node& column) {
  Node& card = FixHeight(column.AddChild("QuestOverView"), 350);
  Node& face = AddCard(card, "Face").GetNode().Stretch();
  Node& inner = AddColumn(face, "Inner", {.spacing = kStep, .padding = Insets::All(kStep)});
  inner.Stretch();
  // The streak in the middle, between the information button and a space as wide.
  Node& head = FixHeight(AddRow(inner, "Head", {.spacing = kStep}), kTouchSize);
  Fix(head.AddChild("Balance"), Vec2(kTouchSize));
  LocalizedLabel& streak = AddText(head, "Quests/Streak", {.type = Type::Heading});
  Grow(streak.GetNode());
  const IconButtonParts info = AddIconButton(head, "InfoButton", Icon::kInfo);
  Ui::ExtendedSlider& bar = AddProgressBar(inner, "CycleBar", {.color = kGold, .height = 32});
  Node& days = FixHeight(AddRow(inner, "Days", {.spacing = kStep, .spread = true}), kDaySize);
  std::array<DayIndicator*, QuestOverViewContainer::kTotalDays> indicators{};
  for (DayIndicator*& indicator : indicators) {
    Picture& icon = AddPicture(days, Art::kFlameUnlit, kDaySize);
    indicator = &icon.GetNode().Add<DayIndicator>(DayIndicator::Wiring{
        .icon = icon, .claimedSprite = Art::kFlame, .unclaimedSprite = Art::kStar, .lockedSprite = Art::kFlameUnlit});
  }
  // The time left for the day's quests.
  Node& ends = FixHeight(AddRow(inner, "Ends", {.spacing = kStep / 2}), 40);
  AddIcon(ends, Icon::kClock, 36, kMute);
  Label& timer = AddLabel(ends, "TimerValue", {.type = Type::Caption, .color = kMute});
  return card.Add<QuestOverViewContainer>(QuestOverViewContainer::Wiring{.progressBar = bar,
                                                                         .dayIndicators = indicators,
                                                                         .streakNumber = streak,
                                                                         .timerValue = timer,
                                                                         .infoButton = info.button});
}

}  // namespace

QuestCardFace AddQuestCardFace(Node& parent, const QuestCardFaceOptions& options) {
  // A card short of room gives up what its rewards' row can spare.
  const float shortest = options.shortest > 0 ? options.shortest : options.height;
  Node& card = FixHeight(parent.AddChild(options.name), options.height);
  card.Get<LayoutHints>()->SetHeight({shortest, options.height, 0});
  // The content stands on the face, so that it takes the face's colours.
  Node& face = AddCard(card, "Face", options.face).GetNode().Stretch();
  Node& inner = AddColumn(face, "Inner", {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  inner.Stretch();
  LocalizedLabel& title = AddText(inner, "Quests/WinGames", {.type = Type::Heading, .wrap = true});
  FixHeight(title.GetNode(), 80);
  Node& progress = FixHeight(AddRow(inner, "Progress", {.spacing = kStep}), 48);
  Ui::ExtendedSlider& bar = AddProgressBar(progress, "ProgressBar");
  Grow(bar.GetNode());
  Label& count = AddLabel(progress, "ProgressText", {.type = Type::Body});
  Fix(count.GetNode(), {150, 48});
  Node& bottom = FixHeight(AddRow(inner, "Bottom", {.spacing = kStep}), options.height - kCardHead);
  bottom.Get<LayoutHints>()->SetHeight({shortest - kCardHead, options.height - kCardHead, 0});
  Node& prizes = Grow(AddRow(bottom, "Prizes", {.spacing = kStep, .align = Anchor::kLeft}));
  Button* refresh = options.withRefresh ? &AddIconButton(bottom, "RefreshButton", Icon::kRefresh).button : nullptr;
  Node& state = Fix(bottom.AddChild("State"), {260, 120});
  Button& claim = AddButton(state, "ClaimButton", {.term = "Quests/Claim", .color = kGreen, .width = 260}).button;
  // A lesson's guide tells the player to claim here: it stands aside from the first Claim that shows.
  claim.GetNode().Add<Tutorial::TutorialKeepClear>(Tutorial::TutorialKeepClear::Wiring{.kind = "QuestClaim"});
  Label& check = AddIcon(state, Icon::kCheckCircle, 96, kGreen);
  check.GetNode().SetName("ClaimCheckMark");
  Node& checkMark = Pin(check.GetNode(), Anchor::kCenter);
  return {.card = card,
          .container = face,
          .title = title,
          .bar = bar,
          .count = count,
          .prizes = prizes,
          .refresh = refresh,
          .state = state,
          .claim = claim,
          .checkMark = checkMark};
}

QuestCardBase::Face FaceOf(const QuestCardFace& face) {
  return {.cardContainer = face.container,
          .claimButton = face.claim,
          .claimCheckMark = face.checkMark,
          .progressBar = face.bar,
          .questProgressText = face.count,
          .titleText = face.title,
          .prizeContainer = face.prizes};
}

namespace {

QuestCard& BuildCard(Node& parent, bool epic) {
  const QuestCardFace face = AddQuestCardFace(parent, {.name = epic ? "QuestCardEpic" : "QuestCard",
                                                       .height = kCardHeight,
                                                       .shortest = kShortestCard,
                                                       .withRefresh = epic});
  const TextButtonParts action =
      AddButton(face.state, "ActionButton", {.term = "Quests/Go", .color = kTurquoise, .width = 260});
  Pin(action.node, Anchor::kCenter);
  return face.card.Add<QuestCard>(FaceOf(face),
                                  QuestCard::Actions{.refreshButton = face.refresh, .actionButton = &action.button});
}

}  // namespace

QuestCard& BuildQuestCard(Node& parent) { return BuildCard(parent, false); }

QuestCard& BuildQuestCardEpic(Node& parent) { return BuildCard(parent, true); }

Ui::PageView& BuildQuestPage(Node& pages, float deckHeight) {
  Node& page = pages.AddChild("QuestsPage");
  const auto make = [&page, deckHeight](QuestContainer& view) {
    // As the boards' page: the title beside the counter, so that the three cards fit a 9:16 screen with a banner.
    const auto [column, hud] = AddTabPage(page, "QuestsHud", {.deckRoom = deckHeight + kStep});
    Node& coins = Game::BuildCoinCounter(hud).GetNode();
    Grow(AddText(hud, "Quests/Title", {.type = Type::Title, .size = kTextHeading}).GetNode());
    QuestOverViewContainer& overView = BuildOverView(column);
    // The cards share what is left, each down to its shortest; one that slides in or out shows only inside.
    Node& cards = GrowTall(AddColumn(column, "QuestContainerBlock", {.spacing = kStep, .align = Anchor::kTop}));
    cards.Add<Mask>();
    view.SetContent({.questContainerBlock = cards, .overView = overView}, {&coins});
  };
  return Ui::AddPageWithContentLater<QuestContainer>(page, make);
}

Ui::DeckButtonView& BuildQuestTab(Node& slot) {
  const DeckTabParts deck = AddDeckTab(slot, "QuestsTab", Art::kStar, "Quests/Tab");
  Node& tab = deck.node;
  const BadgeParts badge = AddBadge(deck.icon.GetNode(), kRose, 48);
  badge.node.SetName("QuestsBadge");
  tab.Add<Tutorial::TutorialTarget>(
      {.id = Tutorial::TutorialTargetId::QuestTabButton, .shouldInvisible = {&badge.node}});
  tab.Add<QuestDeckButton>(App::LockedTab(deck, Game::ContentName::Quests), badge.node, badge.count);
  return AddDeckButtonView(deck, Tutorial::TutorialTargetId::QuestTabButton);
}

}  // namespace Brackenhold::Meta::Daily
