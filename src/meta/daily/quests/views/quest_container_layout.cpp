#include "engine/ui/content_height.h"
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

constexpr float kDaySize = 60;
/// The claim, or the quick action, beside the quest's bar: no taller than a touch needs.
constexpr Vec2 kStateSize{260, kTouchSize};

/// The streak with the time left, the days of the cycle on its bar below them, and the prizes' information beside
/// both: short, so that three cards with titles of two lines and a message from the top fit a 9:16 phone with a
/// banner below it.
QuestOverViewContainer& BuildOverView(Node& column) {
  Node& card = column.AddChild("QuestOverView");
  Node& face = AddCard(card, "Face").GetNode().Stretch();
  Node& inner = AddRow(face, "Inner", {.spacing = kStep, .padding = {kStep, kStep, kStep / 4, kStep / 4}});
  inner.Stretch();
  card.Add<ContentHeight>(ContentHeight::Wiring{.content = inner});
  Node& cycle = Grow(AddColumn(inner, "Cycle", {.spacing = 0}));
  Node& head = AddRow(cycle, "Head", {.spacing = kStep});
  LocalizedLabel& streak = AddText(head, "Quests/Streak", {.type = Type::Heading, .align = Side::Start});
  Grow(streak.GetNode());
  Node& ends = AddRow(head, "Ends", {.spacing = kStep / 2});
  AddIcon(ends, Icon::kClock, 36, kMute);
  Label& timer = AddLabel(ends, "TimerValue", {.type = Type::Caption, .color = kMute});
  // The days stand on the cycle's bar, which runs from the first one's middle to the last one's.
  Node& days = FixHeight(AddRow(cycle, "Days", {.spacing = kStep, .spread = true}), kDaySize);
  Ui::ExtendedSlider& bar = AddProgressBar(days, "CycleBar", {.color = kGold, .height = 24});
  Float(bar.GetNode()).SetAnchors({0, 0.5f}, {1, 0.5f}).SetSizeDelta({-kDaySize, 24}).SetPosition({0, 0});
  std::array<DayIndicator*, QuestOverViewContainer::kTotalDays> indicators{};
  for (DayIndicator*& indicator : indicators) {
    Picture& icon = AddPicture(days, Art::kFlameUnlit, kDaySize);
    indicator = &icon.GetNode().Add<DayIndicator>(DayIndicator::Wiring{
        .icon = icon, .claimedSprite = Art::kFlame, .unclaimedSprite = Art::kStar, .lockedSprite = Art::kFlameUnlit});
  }
  const IconButtonParts info = AddIconButton(inner, "InfoButton", Icon::kInfo);
  return card.Add<QuestOverViewContainer>(QuestOverViewContainer::Wiring{.progressBar = bar,
                                                                         .dayIndicators = indicators,
                                                                         .streakNumber = streak,
                                                                         .timerValue = timer,
                                                                         .infoButton = info.button});
}

}  // namespace

QuestCardFace AddQuestCardFace(Node& parent, const QuestCardFaceOptions& options) {
  // As tall as its quest's text needs.
  Node& card = parent.AddChild(options.name);
  // The content stands on the face, so that it takes the face's colours.
  Node& face = AddCard(card, "Face", options.face).GetNode().Stretch();
  Node& inner = AddColumn(face, "Inner", {.spacing = kStep / 4, .padding = {kStep, kStep, kStep / 4, kStep / 2}});
  inner.Stretch();
  card.Add<ContentHeight>(ContentHeight::Wiring{.content = inner});
  // The text beside its rewards, which stand as high as two of its lines; the bar below them, beside the claim.
  Node& head = AddRow(inner, "Head", {.spacing = kStep});
  LocalizedLabel& title = AddText(head, "Quests/WinGames", {.type = Type::Heading, .align = Side::Start, .wrap = true});
  Grow(title.GetNode()).SetName("Title");
  Node& prizes = AddRow(head, "Prizes", {.spacing = kStep});
  Node& bottom = AddRow(inner, "Bottom", {.spacing = kStep});
  Ui::ExtendedSlider& bar = AddProgressBar(bottom, "ProgressBar");
  Grow(bar.GetNode());
  Label& count = AddLabel(bottom, "ProgressText", {.type = Type::Body});
  Fix(count.GetNode(), {150, 48});
  Button* refresh = options.withRefresh ? &AddIconButton(bottom, "RefreshButton", Icon::kRefresh).button : nullptr;
  Node& state = Fix(bottom.AddChild("State"), kStateSize);
  Button& claim = AddButton(state, "ClaimButton",
                            {.term = "Quests/Claim", .color = kGreen, .width = kStateSize.x, .height = kStateSize.y})
                      .button;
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
  const QuestCardFace face =
      AddQuestCardFace(parent, {.name = epic ? "QuestCardEpic" : "QuestCard", .withRefresh = epic});
  const TextButtonParts action =
      AddButton(face.state, "ActionButton",
                {.term = "Quests/Go", .color = kTurquoise, .width = kStateSize.x, .height = kStateSize.y});
  Pin(action.node, Anchor::kCenter);
  // The quests' lesson introduces the page: where there is room its guide stands clear of every card, once the card
  // has slid in.
  face.card.Add<Tutorial::TutorialKeepClear>(
      Tutorial::TutorialKeepClear::Wiring{.onlyWhileStill = true, .onlyWhereRoom = true});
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
    // The quests' lesson introduces the page: where there is room its guide stands below the list, clear of the
    // counter, the title and the streak as well as the cards.
    for (Node* head : {&hud, &overView.GetNode()}) {
      head->Add<Tutorial::TutorialKeepClear>(Tutorial::TutorialKeepClear::Wiring{.onlyWhereRoom = true});
    }
    // One that slides in or out shows only inside.
    Node& cards = GrowTall(AddColumn(column, "QuestContainerBlock", {.spacing = kStep / 4, .align = Anchor::kTop}));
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
