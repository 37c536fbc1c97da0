/*
 * Works the board's buttons by raising game events and tapping named nodes, then checks their
 * state, the requests they raise and the panels they open. Load sets up a level and waits until
 * the grid stands, Type sends letters straight to the keyboard event, and Tap presses the node
 * itself. Requests are caught by callbacks registered before the tap. Steps build on the state
 * left by earlier ones in the same test, so their order matters.
 */
#include "engine/ui/button.h"
#include "game/board/board_test.h"
#include "game/board/buttons/new_submit_button.h"
#include "game/board/buttons/quest_in_game_button.h"
#include "game/board/hints/hint_events.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/shop/rewards/reward_events.h"
#include "ui/framework/panel_signals.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board::Testing {
namespace {

using Ui::LurbinPanelIds;

// Both helpers dereference what they look up, so the node and its component have to exist by the
// time they are called.
class ButtonsTest : public BoardTest {
 protected:
  static Button& ButtonNamed(std::string_view name) { return *Named(name).Get<Button>(); }
  static NewSubmitButton& Submit() { return *Named("SubmitButton").Get<NewSubmitButton>(); }
};

TEST_F(ButtonsTest, SubmitOffersAWordOnceAndThrowsANonWordAway) {
  Load(u"SALT");
  int correct = 0;
  int wrong = 0;
  onSubmitCorrectWord->RegisterListener({this, [&correct] { ++correct; }});
  onSubmitWrongWord->RegisterListener({this, [&wrong] { ++wrong; }});

  Type(u"STA");
  EXPECT_EQ(Submit().CurrentState(), NewSubmitButton::State::Neutral);
  // Three letters of four leave the button neutral, so this tap must offer nothing; the count of 1
  // checked further down covers it too.
  Tap("SubmitButton");
  Type(u"R");
  onLastCharacterRemoved->Raise();
  Type(u"R");  // The word state is entered twice.
  EXPECT_EQ(Submit().CurrentState(), NewSubmitButton::State::Correct);
  Tap("SubmitButton");
  // Although the word state was entered twice, one tap makes one offer, so the press must not be
  // hooked up a second time.
  EXPECT_EQ(correct, 1);
  EXPECT_EQ(Submit().CurrentState(), NewSubmitButton::State::Neutral);

  // Lets the reveal of the submitted word end before the next row is typed.
  RunFor(2);
  Type(u"XQZV");
  EXPECT_EQ(Submit().CurrentState(), NewSubmitButton::State::Wrong);
  Tap("SubmitButton");
  // The first tap has already thrown the word away, so the second finds nothing to submit and the
  // count stays at 1.
  Tap("SubmitButton");
  EXPECT_EQ(wrong, 1);
  EXPECT_EQ(correct, 1);
}

TEST_F(ButtonsTest, AHintButtonWorksOnlyWhileTypingIsOnAndItsHintIsAvailable) {
  Load(u"SALT", 3);
  Button& lamp = ButtonNamed("LampButton");
  struct Case {
    bool typing;
    bool available;
  };
  // Each step flips one of the two flags, and together they cover all four combinations. The last
  // repeats the first, to show that the button comes back after being off.
  for (const Case step :
       {Case{true, true}, Case{true, false}, Case{false, false}, Case{false, true}, Case{true, true}}) {
    onInputToggle->Raise(step.typing);
    onRevealLetterStatusToggled->Raise(step.available);
    EXPECT_EQ(lamp.IsInteractableSelf(), step.typing && step.available) << step.typing << step.available;
  }
  onRevealLetterStatusToggled->Raise(false);
  Load(u"SALT", 3);  // A level load turns typing on, but not what its hint has no more of.
  EXPECT_FALSE(lamp.IsInteractableSelf());
}

TEST_F(ButtonsTest, TheLampStaysLeftAndTheDartRightInBothLanguages) {
  for (const LanguageType language : {LanguageType::English, LanguageType::Persian}) {
    UseLanguage(language);
    RunFrames();
    // Persian runs from right to left, but this row must not be mirrored with it. Both hints are
    // measured against the submit button's left edge, after a frame has applied the new language.
    const float submit = Named("SubmitButton").WorldBounds().min.x;
    EXPECT_LT(Named("LampButton").WorldBounds().max.x, submit) << EnumName(language);
    EXPECT_GT(Named("DartButton").WorldBounds().min.x, submit) << EnumName(language);
  }
}

TEST_F(ButtonsTest, AnEmptyStockShowsThePriceAndAPressPaysInCoins) {
  Load(u"SALT", 3);
  std::vector<ConsumeResourceModel> asked;
  consumeResourceGameEvent->RegisterListener(
      {this, [&asked](const ConsumeResourceModel& model) { asked.push_back(model); }});
  // Uses up the dart's stock through the same event that its button raises.
  for (int i = 0; i < 3; ++i) consumeResourceGameEvent->Raise({.type = ResourceType::RemoveLetter, .amount = 1});
  // The callback has heard these three requests as well; without clearing them the size check
  // after the tap would count four.
  asked.clear();
  RunFrames();
  EXPECT_TRUE(Named("DartButton").Find("Price")->IsActiveSelf());
  EXPECT_FALSE(Named("DartButton").Find("Stock")->IsActiveSelf());
  EXPECT_TRUE(Shows("125"));
  Tap("DartButton");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].type, ResourceType::Coin);
  EXPECT_EQ(asked[0].amount, 125);
  EXPECT_EQ(asked[0].reason, "useAbility");
  EXPECT_EQ(asked[0].source, "RemoveLettersHintButton");

  asked.clear();
  // The lamp still has stock, so its press asks for one Hint and no coins.
  Tap("LampButton");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].type, ResourceType::Hint);
  EXPECT_EQ(asked[0].amount, 1);
}

TEST_F(ButtonsTest, AWinClosesThePauseAndKeepsItShutUntilTheNextLevel) {
  Load(u"SALT");
  Tap("PauseButton");
  // Gives the panel time to open before the list of open panels is read.
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), testing::Contains(LurbinPanelIds::PAUSEVIEW));
  finishLevelGameEvent->Raise({.CurrentWord = u"SALT", .IsWin = true, .Mode = GameMode::Journey});
  RunFor(0.8);
  EXPECT_THAT(OpenPanels(), testing::Not(testing::Contains(LurbinPanelIds::PAUSEVIEW)));
  // Closing the panel is not enough: the button has to stay off too, or the pause could be opened
  // again after the win. The next load turns it back on.
  EXPECT_FALSE(ButtonNamed("PauseButton").IsInteractableSelf());
  Load(u"RAIN");
  EXPECT_TRUE(ButtonNamed("PauseButton").IsInteractableSelf());

  // A loss differs from a win: the pause stays usable while the hint is switched off.
  finishLevelGameEvent->Raise({.CurrentWord = u"RAIN", .IsWin = false, .Mode = GameMode::Journey});
  EXPECT_TRUE(ButtonNamed("PauseButton").IsInteractableSelf());
  EXPECT_FALSE(ButtonNamed("LampButton").IsInteractableSelf());
}

TEST_F(ButtonsTest, SkippingAsksFirstAndCancellingCostsNothing) {
  gameModeVariable->SetValue(GameMode::Marathon);
  Load(u"SALT", 3);
  ASSERT_TRUE(Named("SkipButton").IsActiveInHierarchy());
  int skips = 0;
  onTryUsingSkipLevel->RegisterListener({this, [&skips] { ++skips; }});
  // Taken before the first tap, so the later checks work whatever stock the run starts with.
  const int stock = VariableOf(ResourceType::SkipLevel).Value().currentValue;
  Tap("SkipButton");
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), testing::Contains(LurbinPanelIds::CONFIRMVIEW));
  Tap("CancelButton");
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), testing::Not(testing::Contains(LurbinPanelIds::CONFIRMVIEW)));
  // Neither opening the question nor cancelling it may touch the stock.
  EXPECT_EQ(VariableOf(ResourceType::SkipLevel).Value().currentValue, stock);
  Tap("SkipButton");
  RunFor(0.6);
  Tap("ConfirmButton");
  // The counter covers both rounds, so a total of 1 also shows that the cancelled one raised no
  // skip.
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(VariableOf(ResourceType::SkipLevel).Value().currentValue, stock - 1);
}

TEST_F(ButtonsTest, TheHeadNamesTheLevelTheStreakOrTheDay) {
  Load(u"SALT", 14);
  EXPECT_TRUE(Shows("Level 14"));
  EXPECT_FALSE(Named("SkipButton").IsActiveInHierarchy());
  // The same CurrentLevel field is shown as a level in Journey and as a streak in Marathon, so the
  // mode is set before each load.
  gameModeVariable->SetValue(GameMode::Marathon);
  Load(u"SALT", 12);
  EXPECT_TRUE(Shows("Streak 12"));
  EXPECT_FALSE(Named("LevelIndicator").IsActiveInHierarchy());
  gameModeVariable->SetValue(GameMode::DailyChallenge);
  // CurrentLevel is left out here, as the head takes its text from the month and the day.
  Load({.CurrentWord = u"SALT",
        .MaxAttempts = 6,
        .WordLength = 4,
        .DailyChallengeMonth = "October",
        .DailyChallengeDay = "5",
        .IsDailyChallengePlus = true});
  EXPECT_TRUE(Shows("October 5"));
  EXPECT_TRUE(Named("PlusBadge").IsActiveInHierarchy());
}

TEST_F(ButtonsTest, ALostMarathonStreakCanBeBoughtBackFromTheHeadUntilItIsBackOrGone) {
  int offers = 0;
  // The mode is set before the load, as the head reads both. The callback handed over in the level
  // counts in the test's own offers, so taps after any of these loads add to one total.
  const auto marathon = [this, &offers](bool restoreReady) {
    gameModeVariable->SetValue(GameMode::Marathon);
    Load({.CurrentWord = u"SALT",
          .MaxAttempts = 6,
          .WordLength = 4,
          .isRestoreReady = restoreReady,
          .OnRestoreCallback = {this, [&offers] { ++offers; }}});
  };
  // Looks the button up anew at each call and also reports false when a parent is hidden.
  const auto shown = [] { return Named("RestoreStreakButton").IsActiveInHierarchy(); };

  marathon(false);
  EXPECT_FALSE(shown());
  marathon(true);
  ASSERT_TRUE(shown());
  Tap("RestoreStreakButton");
  EXPECT_EQ(offers, 1);
  // The tap itself just calls back; this event carries the outcome, and the button must be gone
  // after it.
  restoreStatusChanged->Raise(false);  // Bought back, or declined.
  EXPECT_FALSE(shown());

  marathon(true);
  finishLevelGameEvent->Raise({.IsWin = true, .Mode = GameMode::Marathon});
  EXPECT_FALSE(shown()) << "a win leaves nothing to buy back";

  gameModeVariable->SetValue(GameMode::Journey);
  // The level says a restore is ready, but outside Marathon the button stays hidden.
  Load({.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4, .isRestoreReady = true});
  EXPECT_FALSE(shown());
  // Still the one tap from before: neither the later loads nor the win may call back on their own.
  EXPECT_EQ(offers, 1);
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing

namespace Brackenhold::Game::Board::Testing {
namespace {

/// The board leaves its quest button out until the quests have a screen to open; this one stands on its own.
void BuildQuestButton(Node& parent) {
  const Ui::Kit::IconButtonParts quest =
      Ui::Kit::AddIconButton(parent, "QuestButton", Ui::Kit::Icon::kQuests, {.size = 112});
  auto& group = quest.node.Add<Group>();
  const Ui::Kit::BadgeParts badge = Ui::Kit::AddBadge(quest.node, Ui::Kit::Theme::kRose, 52);
  // The component is handed its parts when it is added, so the icon button, the group and the
  // badge have to be built first.
  quest.node.Add<QuestInGameButton>(
      {.canvasGroup = group, .badge = badge.node, .badgeCount = badge.count, .button = quest.button});
}

TEST_F(ButtonsTest, TheQuestBadgeCountsQuestsThatWaitToBeClaimed) {
  using Meta::Daily::QuestState;
  BuildQuestButton(Stage());
  Load(u"SALT");
  Meta::Daily::CurrentQuests today;
  for (const QuestState state : {QuestState::ReadyToClaim, QuestState::ReadyToClaim, QuestState::Open}) {
    today.quests.push_back({.state = state});
  }
  Meta::Daily::currentQuestsVariable->SetValue(today);
  EXPECT_FALSE(Named("QuestButton").Find("Badge")->IsActiveSelf());  // Counted on the next completion.

  today.quests[2].state = QuestState::ReadyToClaim;
  // The variable is set before the event because the count is taken from it when the event
  // arrives: three quests ready to claim show as 3.
  Meta::Daily::currentQuestsVariable->SetValue(today);
  Meta::Daily::onQuestCompleted->Raise("win_3");
  EXPECT_TRUE(Named("QuestButton").Find("Badge")->IsActiveSelf());
  EXPECT_TRUE(Shows("3"));

  today.quests[0].state = QuestState::Claimed;
  Meta::Daily::currentQuestsVariable->SetValue(today);
  // The claim makes the badge count again, and with one quest now Claimed, 3 - 1 leaves 2.
  Meta::Shop::claimRewardGameEvent->Raise({});
  // Read from the badge's own label, because Shows would accept a 2 inside any text on the screen.
  EXPECT_EQ(Named("QuestButton").FindDescendant("Count")->Get<Label>()->Text(), "2");
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing
