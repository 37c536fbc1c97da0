/*
 * Checks how a running lesson holds back the player's input and gives it back. The input gate
 * stores what is restricted, and the manager's hooks, which the game asks before it acts, heed the
 * gate only while a scenario runs. Scenarios are coroutines registered by id; TryPlay starts one,
 * and it stays suspended in a wait until the awaited step comes or the run is cancelled. Most
 * tests start a small scenario, change the gate or submit a word, and compare the hooks' answers
 * or the calls recorded by the panel.
 */
#include "meta/tutorial/core/tutorial_ability_service.h"
#include "meta/tutorial/tutorial_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Holds the run until the test ends it.
Routine Hold(std::shared_ptr<TutorialContext> context) {
  // The context is a by-value parameter, so the suspended coroutine keeps its own share of it for
  // as long as it waits.
  co_await context->WaitForContinue();
  co_await context->WaitForContinue();
}

// The two text keys and the two expressions go in pairs: the first of each is for a word that is
// not valid, the second for a valid word other than SLIM. The last wait keeps the run alive after
// the dialogue, so a test can still look at the hooks during the run.
Routine ExpectSlim(std::shared_ptr<TutorialContext> context) {
  co_await context->WaitForExpectedGuess("SLIM", "Tutorial/FirstGameRules/InvalidWord",
                                         "Tutorial/FirstGameRules/UndesiredWord", TutorialCharacterExpression::Warning,
                                         TutorialCharacterExpression::Thinking);
  context->ShowDialogue("Tutorial/FirstGameRules/SecondGuess");
  co_await context->WaitForContinue();
}

Routine ExpectBazi(std::shared_ptr<TutorialContext> context) {
  co_await context->WaitForExpectedGuess("بازی", "Tutorial/FirstGameRules/InvalidWord",
                                         "Tutorial/FirstGameRules/UndesiredWord", TutorialCharacterExpression::Warning,
                                         TutorialCharacterExpression::Thinking);
}

class TutorialGateTest : public TutorialTest {
 protected:
  void OnRunStarted() override {
    TutorialTest::OnRunStarted();
    Add(TutorialId::FirstGameRules, &Hold);
    Add(TutorialId::Abilities, &Hold);
  }

  TutorialInputGate& Gate() { return Manager().InputGate(); }
};

// Uses a bare gate without a manager, so the rules hold here with no scenario running. A target
// may be usable without being explicitly allowed: with no restriction set, the first is true and
// the second false.
TEST(TutorialInputGateTest, RestrictsTargetsAbilitiesAndTypingUntilRestored) {
  TutorialInputGate gate;
  EXPECT_TRUE(gate.CanUseTarget(TutorialTargetId::JourneyButton));
  EXPECT_FALSE(gate.IsTargetExplicitlyAllowed(TutorialTargetId::JourneyButton));

  gate.EnableOnly({TutorialTargetId::MarathonButton, TutorialTargetId::Keyboard});
  EXPECT_FALSE(gate.CanUseTarget(TutorialTargetId::JourneyButton));
  EXPECT_TRUE(gate.CanUseTarget(TutorialTargetId::Keyboard));
  EXPECT_TRUE(gate.IsTargetExplicitlyAllowed(TutorialTargetId::MarathonButton));
  // An empty list allows nothing; it does not lift the restriction. Only ClearTargetRestriction or
  // Restore does that.
  gate.EnableOnly({});
  EXPECT_FALSE(gate.CanUseTarget(TutorialTargetId::MarathonButton));

  // Blocking stands apart from the restriction.
  gate.ClearTargetRestriction();
  gate.BlockTarget(TutorialTargetId::CoinDisplay);
  EXPECT_TRUE(gate.IsTargetBlocked(TutorialTargetId::CoinDisplay));
  EXPECT_TRUE(gate.CanUseTarget(TutorialTargetId::CoinDisplay));
  gate.UnblockTarget(TutorialTargetId::CoinDisplay);
  EXPECT_FALSE(gate.IsTargetBlocked(TutorialTargetId::CoinDisplay));

  gate.BlockAbilities();
  for (const auto ability : {TutorialAbilityType::Dart, TutorialAbilityType::Lamp, TutorialAbilityType::MarathonSkip}) {
    EXPECT_FALSE(gate.CanUseAbility(ability)) << EnumName(ability);
  }
  // Opens the lamp alone and leaves the other abilities shut, so it can follow BlockAbilities
  // directly.
  gate.AllowOnlyAbility(TutorialAbilityType::Lamp);
  EXPECT_TRUE(gate.CanUseAbility(TutorialAbilityType::Lamp));
  EXPECT_FALSE(gate.CanUseAbility(TutorialAbilityType::Dart));

  // With the lamp-only rule still in force, typing, targets, abilities and the blocked list are
  // all limited at this point, and a single Restore has to clear all four.
  gate.BlockTyping();
  gate.EnableOnly({TutorialTargetId::SubmitButton});
  gate.BlockTarget(TutorialTargetId::CoinDisplay);
  EXPECT_FALSE(gate.CanType());
  gate.Restore();
  EXPECT_TRUE(gate.CanType());
  EXPECT_TRUE(gate.CanUseAbility(TutorialAbilityType::Dart));
  EXPECT_TRUE(gate.CanUseTarget(TutorialTargetId::JourneyButton));
  EXPECT_FALSE(gate.IsTargetBlocked(TutorialTargetId::CoinDisplay));
}

// Shuts everything that can be shut, then shows that none of it counts without a run. The Can
// hooks answer true, and the Try hooks answer false, which means that the game has to handle the
// event itself.
TEST_F(TutorialGateTest, WithoutARunningScenarioEveryHookLetsTheGameAct) {
  Gate().BlockTyping();
  Gate().BlockAbilities();
  Gate().BlockTarget(TutorialTargetId::CoinDisplay);
  Gate().EnableOnly({});
  Manager().SetTutorialGameplayInputAllowed(false);
  int wins = 0;

  EXPECT_TRUE(Manager().CanTypeInTutorial());
  EXPECT_TRUE(Manager().CanUseTutorialAbility(TutorialAbilityType::Dart));
  EXPECT_TRUE(Manager().CanUseTutorialTarget(TutorialTargetId::CoinDisplay));
  EXPECT_TRUE(Manager().CanUseGameplayAction(TutorialTargetId::DailyChallengeButton));
  EXPECT_FALSE(Manager().TryConsumeGameplayTargetClick(TutorialTargetId::JourneyButton));
  EXPECT_FALSE(Manager().TryInterceptTutorialGuessSubmit("SAIL", true, "English"));
  EXPECT_FALSE(Manager().TryHandleTutorialFreeGuessWin());
  // A false answer also means that the callback was not taken over or called, so the count of wins
  // stays 0.
  EXPECT_FALSE(Manager().TryInterceptTutorialWin({this, [&] { ++wins; }}));
  EXPECT_FALSE(Manager().TryInterceptTutorialLose({this, [] {}}, {}));
  EXPECT_EQ(wins, 0);
}

TEST_F(TutorialGateTest, ARunningScenarioGatesEachKindOfInputItsOwnWay) {
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  EXPECT_TRUE(Manager().CanTypeInTutorial());
  Gate().BlockTyping();
  EXPECT_FALSE(Manager().CanTypeInTutorial());

  // The shop opener minds blocked targets only.
  Gate().EnableOnly({TutorialTargetId::MarathonButton});
  // The coin display is not in the list given to EnableOnly, yet it stays usable until it is
  // blocked by name.
  EXPECT_TRUE(Manager().CanUseTutorialTarget(TutorialTargetId::CoinDisplay));
  Gate().BlockTarget(TutorialTargetId::CoinDisplay);
  EXPECT_FALSE(Manager().CanUseTutorialTarget(TutorialTargetId::CoinDisplay));

  // Other controls mind the restriction only once the shared flag is off.
  EXPECT_TRUE(Manager().CanUseGameplayAction(TutorialTargetId::DailyChallengeButton));
  Manager().SetTutorialGameplayInputAllowed(false);
  EXPECT_FALSE(Manager().CanUseGameplayAction(TutorialTargetId::DailyChallengeButton));
  EXPECT_TRUE(Manager().CanUseGameplayAction(TutorialTargetId::MarathonButton));

  // The end of the run opens everything again.
  Manager().CancelCurrentTutorial(true);
  EXPECT_TRUE(TutorialManager::GameplayInputFlag().Value());
  EXPECT_TRUE(Gate().CanType());
  EXPECT_FALSE(Gate().IsTargetBlocked(TutorialTargetId::CoinDisplay));
  EXPECT_TRUE(Gate().CanUseTarget(TutorialTargetId::JourneyButton));
}

// While a lesson runs, each of these clicks is consumed, so the button's normal action does not
// happen. The event goes out only for a target that was explicitly allowed: not for the journey
// button with no restriction set, nor when the list leaves it out.
TEST_F(TutorialGateTest, TheMenuStartButtonsBelongToTheTutorialWhileItRuns) {
  std::vector<TutorialTargetId> clicks;
  TutorialEvents::TargetClicked->Add({this, [&](TutorialTargetId id) { clicks.push_back(id); }});
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));

  EXPECT_TRUE(Manager().TryConsumeGameplayTargetClick(TutorialTargetId::JourneyButton));
  Gate().EnableOnly({TutorialTargetId::MarathonButton});
  EXPECT_TRUE(Manager().TryConsumeGameplayTargetClick(TutorialTargetId::JourneyButton));
  EXPECT_TRUE(Manager().TryConsumeGameplayTargetClick(TutorialTargetId::MarathonButton));
  EXPECT_THAT(clicks, ElementsAre(TutorialTargetId::MarathonButton));
}

// In journey mode the level passed in decides. In marathon mode it does not, and the player's
// saved journey level has to reach 2 instead: level 5 gives no buttons until that value is set.
TEST_F(TutorialGateTest, HintButtonsShowFromTheSecondJourneyLevelOrDuringTheLesson) {
  EXPECT_FALSE(Manager().CanShowHintButtons(Game::GameMode::Journey, 1));
  EXPECT_TRUE(Manager().CanShowHintButtons(Game::GameMode::Journey, 2));
  EXPECT_FALSE(Manager().CanShowHintButtons(Game::GameMode::Marathon, 5));
  playerLevelInfo.SetValue({.CurrentJourneyLevel = 2});
  EXPECT_TRUE(Manager().CanShowHintButtons(Game::GameMode::Marathon, 5));
  playerLevelInfo.SetValue({.CurrentJourneyLevel = 1});
  ASSERT_TRUE(Manager().TryPlay(TutorialId::Abilities));
  EXPECT_TRUE(Manager().CanShowHintButtons(Game::GameMode::Journey, 1));
}

TEST_F(TutorialGateTest, OnlyTheExpectedWordPassesAndTheLessonGoesOnOnceItsRowIsRevealed) {
  Add(TutorialId::FirstGameRules, &ExpectSlim);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  // Drops what the panel recorded while the lesson started, so that the list below holds the
  // answers to the two words alone.
  Panel().calls.clear();

  // True means that the word was kept from the board. SAIL is valid but not the expected word, so
  // the text gets both words; SLMI is not valid, so it gets only the expected one.
  EXPECT_TRUE(Manager().TryInterceptTutorialGuessSubmit("SAIL", true, "English"));
  EXPECT_TRUE(Manager().TryInterceptTutorialGuessSubmit("SLMI", false, "English"));
  EXPECT_THAT(Panel().calls, ElementsAre("Expression Thinking", "Typed Tutorial/FirstGameRules/UndesiredWord SAIL SLIM",
                                         "Expression Warning", "Typed Tutorial/FirstGameRules/InvalidWord SLIM"));

  // A reveal of some other row does not count; the word in any case does, once its row is revealed.
  Manager().NotifyTutorialWordRevealCompleted();
  // False lets the word through to the board. The wait is not over yet: the reveal reported before
  // this word must not end it, so the lesson still stands three frames later.
  EXPECT_FALSE(Manager().TryInterceptTutorialGuessSubmit("slim", true, "English"));
  RunFrames(3);
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::FirstGameRules));
  Manager().NotifyTutorialWordRevealCompleted();
  RunFrames(1);
  EXPECT_THAT(Panel().calls.back(), "Dialogue Tutorial/FirstGameRules/SecondGuess");
  // The intercept is disarmed: the board takes every word again.
  EXPECT_FALSE(Manager().TryInterceptTutorialGuessSubmit("SAIL", true, "English"));
}

TEST_F(TutorialGateTest, PersianWordsAreComparedAfterNormalisationAndShownWithPersianLetters) {
  // The expected word ends in a Persian yeh and the one submitted below in an Arabic yeh, two
  // different code points. Comparing the raw text would refuse a word that looks right to the
  // player.
  Add(TutorialId::FirstGameRules, &ExpectBazi);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  Panel().calls.clear();
  // An Arabic yeh, as some keyboards send it.
  EXPECT_TRUE(Manager().TryInterceptTutorialGuessSubmit("بزرگ", true, "Persian"));
  EXPECT_FALSE(Manager().TryInterceptTutorialGuessSubmit("بازي", true, "Persian"));
  EXPECT_THAT(Panel().calls,
              ElementsAre("Expression Thinking", "Typed Tutorial/FirstGameRules/UndesiredWord بزرگ بازی"));

  // The accepted word has not been revealed yet, so this cancels the lesson in the middle of its
  // wait.
  Manager().CancelCurrentTutorial(true);
  // A cancelled wait leaves no intercept armed.
  EXPECT_FALSE(Manager().TryInterceptTutorialGuessSubmit("بزرگ", true, "Persian"));
}

TEST_F(TutorialGateTest, FreeAbilityUsesBelongToTheAbilitiesLessonAlone) {
  using namespace TutorialAbilityService;
  // Enabling outside a run has no effect, and it is not kept for a lesson that starts later.
  EnableFreeAbilityTutorialUses();
  EXPECT_FALSE(ShouldUseFreeTutorialAbility(TutorialAbilityType::Lamp));
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  EXPECT_FALSE(ShouldUseFreeTutorialAbility(TutorialAbilityType::Lamp));
  Manager().CancelCurrentTutorial(true);

  ASSERT_TRUE(Manager().TryPlay(TutorialId::Abilities));
  // Has to be called again inside the abilities lesson. It covers the lamp and the dart, one use
  // each and counted apart, but not the marathon skip.
  EnableFreeAbilityTutorialUses();
  EXPECT_TRUE(ShouldUseFreeTutorialAbility(TutorialAbilityType::Lamp));
  EXPECT_FALSE(ShouldUseFreeTutorialAbility(TutorialAbilityType::MarathonSkip));
  MarkFreeTutorialAbilityUsed(TutorialAbilityType::Lamp);
  EXPECT_FALSE(ShouldUseFreeTutorialAbility(TutorialAbilityType::Lamp));
  EXPECT_TRUE(ShouldUseFreeTutorialAbility(TutorialAbilityType::Dart));
  Manager().CancelCurrentTutorial(true);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::Abilities));
  // The dart's free use was never spent, but it ended with the cancelled run; a new run has none
  // until they are enabled again.
  EXPECT_FALSE(ShouldUseFreeTutorialAbility(TutorialAbilityType::Dart));
}

}  // namespace
}  // namespace Brackenhold::Testing
