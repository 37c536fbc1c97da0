/*
 * Plays short scripted coroutines through the tutorial manager and checks what they leave behind.
 * A test registers a script under an id, starts it by a direct call or an event, feeds it player
 * actions through the manager or TutorialEvents, and steps frames so that the waiting script can
 * resume. Results are read from the manager's answers, the stored state, the analytics events and
 * the panel's call log. In the stored state 0 is not done, 1 completed and 2 skipped, and a
 * cancelled run leaves 0. One run must end before another can start, so several tests cancel
 * between their steps.
 */
#include <stdexcept>

#include "engine/scene/scenes.h"
#include "meta/tutorial/tutorial_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stays open until it has been continued twice, which suits tests that need a run in progress and
// do not care what it teaches.
Routine ContinueTwice(std::shared_ptr<TutorialContext> context) {
  context->ShowDialogue("Tutorial/MenuFirstLaunch/Welcome");
  co_await context->WaitForContinue();
  co_await context->WaitForContinue();
}

// The button is enabled only after the first continue, so a tap before that meets a run that is
// not yet waiting for it. The game mode is called by the script itself once the click has arrived.
Routine WelcomeToJourney(std::shared_ptr<TutorialContext> context) {
  co_await context->WaitForContinue();
  context->EnableOnly(TutorialTargetId::JourneyButton);
  context->PointTo(TutorialTargetId::JourneyButton);
  co_await context->WaitForTargetClick(TutorialTargetId::JourneyButton);
  context->CallGameMode(Game::GameMode::Journey);
}

// Blocks typing first so that there is something to restore after the failure. The wait moves the
// exception to a later frame, after TryPlay has already reported a running tutorial.
Routine Broken(std::shared_ptr<TutorialContext> context) {
  context->BlockTyping();
  co_await NextFrame();
  throw std::runtime_error("a step that cannot be taken");
}

// Watching begins before the wait, since a finish is held back only while it is being watched. The
// last wait keeps the run open after the result is in, leaving the test to choose how it ends.
Routine WatchFreePlay(std::shared_ptr<TutorialContext> context) {
  context->BeginWatchingFreeGuessResult();
  co_await context->WaitForFreeGuessResult();
  co_await context->WaitForContinue();
}

// The co_return is what makes this a coroutine; it never suspends, so the script needs no frame to
// finish.
Routine EndsAtOnce(std::shared_ptr<TutorialContext> /*context*/) { co_return; }

// Opens one ability at a time and waits for its use before opening the next. The rewards are
// registered up front but paid only if the run completes.
Routine TeachAbilities(std::shared_ptr<TutorialContext> context) {
  context->RegisterAbilitiesTutorialRewardsOnCompletion();
  context->AllowTutorialAbilityUse(TutorialAbilityType::Dart);
  co_await context->WaitForAbilityUsed(TutorialAbilityType::Dart);
  context->AllowTutorialAbilityUse(TutorialAbilityType::Lamp);
  co_await context->WaitForAbilityUsed(TutorialAbilityType::Lamp);
}

using TutorialManagerTest = TutorialTest;

TEST_F(TutorialManagerTest, AWelcomeRunsToTheJourneyButtonAndIsRememberedAsCompleted) {
  Scenes::Register("Menu", [](Node&) {});
  // The preparation has to come before the load, because it is the next entry into the menu that
  // it opens for the welcome.
  Manager().PrepareForIntroMenuEntry();
  Scenes::Load("Menu");
  RunFrames(2);
  Add(TutorialId::MenuFirstLaunch, &WelcomeToJourney);
  std::vector<std::string> modes;
  gameModeCalled.RegisterListener({this, [&](const std::string& mode) { modes.push_back(mode); }});

  tryPlayTutorial.Raise("MenuFirstLaunch");
  ASSERT_TRUE(Manager().IsPlaying(TutorialId::MenuFirstLaunch));
  // The panel opens inside the Raise call, without a frame passing, and the skip button follows
  // once it is there.
  EXPECT_THAT(Panel().calls, ElementsAre("Shown", "Skip"));

  // A tap on the button before the step allows it is the tutorial's, and starts nothing.
  EXPECT_TRUE(Manager().TryConsumeGameplayTargetClick(TutorialTargetId::JourneyButton));
  // Ends the first wait; the frames after it let the script enable the button and start listening
  // for its click.
  TutorialEvents::RaiseContinueRequested();
  RunFrames(2);
  // The same call as before now also counts as the click the script waits for, so the tap is
  // consumed and the run moves on to its end.
  EXPECT_TRUE(Manager().TryConsumeGameplayTargetClick(TutorialTargetId::JourneyButton));
  RunFrames(2);

  EXPECT_THAT(modes, ElementsAre("Journey"));
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_EQ(State(TutorialId::MenuFirstLaunch), 1);
  // The start and the completion are each reported twice, under a "UserInteraction/tutorial" path
  // and a "Tutorial" path.
  EXPECT_THAT(DesignEvents(),
              ElementsAre("UserInteraction/tutorial/start/MenuFirstLaunch", "Tutorial/start/MenuFirstLaunch",
                          "UserInteraction/tutorial/complete/MenuFirstLaunch", "Tutorial/complete/MenuFirstLaunch"));
  EXPECT_THAT(Panel().calls, ElementsAre("Shown", "Skip", "PointTo JourneyButton", "HideAll", "NoSkip", "Hidden"));
  EXPECT_FALSE(Manager().TryPlay(TutorialId::MenuFirstLaunch));
  // With no run in progress the tap is left to the button itself.
  EXPECT_FALSE(Manager().TryConsumeGameplayTargetClick(TutorialTargetId::JourneyButton));
}

TEST_F(TutorialManagerTest, OnlyRecentInstallationsGetTutorials) {
  Add(TutorialId::QuestView, &ContinueTwice);
  // The limit lies between 50 and 51: 51 plays and 50 does not. Empty and blank values count as an
  // old installation silently, while text that is not wholly a number, such as "5x", counts as old
  // with one warning.
  const struct {
    const char* build;
    bool plays;
    int warnings;
  } cases[] = {{"100", true, 0}, {"51", true, 0},       {"50", false, 0}, {"", false, 0},
               {"  ", false, 0}, {"Unknown", false, 1}, {"5x", false, 1}};
  for (const auto& [build, plays, warnings] : cases) {
    SetInstallationBuild(build);
    // The log keeps growing across the cases, so each case compares the count before and after its
    // own call.
    const int logged = CountLogged("Could not parse InstallationBuild");
    EXPECT_EQ(Manager().TryPlay(TutorialId::QuestView), plays) << build;
    EXPECT_EQ(CountLogged("Could not parse InstallationBuild") - logged, warnings) << build;
    // Ends the run of a case that played; otherwise the next case would be refused for being
    // second, not for its build.
    Manager().CancelCurrentTutorial(true);
  }
  EXPECT_EQ(CountLogged("Could not parse InstallationBuild 'Unknown'. TreatMissingInstallationBuildAsOldUser=True"), 1);

  // Such a player sees the hints everywhere, and nothing is ever marked done for them.
  SetInstallationBuild("Unknown");
  // Reads as an old installation again, so hint buttons show already at Journey level 1 and
  // marking a tutorial obsolete writes no state.
  EXPECT_TRUE(Manager().CanShowHintButtons(Game::GameMode::Journey, 1));
  Manager().MarkTutorialObsolete(TutorialId::QuestView);
  EXPECT_EQ(State(TutorialId::QuestView), 0);
}

TEST_F(TutorialManagerTest, OneTutorialAtATimeAndOnlyOnesNotDone) {
  Add(TutorialId::QuestView, &ContinueTwice);
  Add(TutorialId::MarathonFirstWin, &ContinueTwice);

  EXPECT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  // This tutorial is registered and not done; the open run alone is what refuses it.
  EXPECT_FALSE(Manager().TryPlay(TutorialId::MarathonFirstWin));
  Manager().CancelCurrentTutorial(true);

  // A number from a save or a server that names no tutorial.
  EXPECT_FALSE(Manager().TryPlay(static_cast<TutorialId>(42)));
  EXPECT_EQ(CountLogged("No tutorial scenario registered for 42"), 1);

  // Both completed and skipped stop TryPlay, while TestTutorial plays the scenario whatever is
  // stored.
  for (const int stored : {1, 2}) {
    Prefs::SetInt("TutorialState_QuestView", stored);
    EXPECT_FALSE(Manager().TryPlay(TutorialId::QuestView)) << stored;
    EXPECT_TRUE(Manager().TestTutorial(TutorialId::QuestView)) << stored;
    Manager().CancelCurrentTutorial(true);
  }
  // Numbers the game never writes do not count as done.
  for (const int stored : {3, -1}) {
    Prefs::SetInt("TutorialState_QuestView", stored);
    EXPECT_TRUE(Manager().TryPlay(TutorialId::QuestView)) << stored;
    Manager().CancelCurrentTutorial(true);
  }
  // By name in its exact case, or by number.
  Prefs::DeleteKey("TutorialState_QuestView");
  Manager().TryPlay(std::string("questview"));
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  // QuestView has the number 8, so the text "8" starts it where the lower-case name did not.
  Manager().TryPlay(std::string("8"));
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::QuestView));
}

TEST_F(TutorialManagerTest, APlayerWhoFoundBothHintsIsNeverTaughtThem) {
  Add(TutorialId::Abilities, &TeachAbilities);
  Manager().NotifyAbilityUsed(TutorialAbilityType::Dart);
  // One hint found is not enough: the lamp is still unknown to the player, so the lesson plays.
  EXPECT_TRUE(Manager().TryPlay(TutorialId::Abilities));
  Manager().CancelCurrentTutorial(true);

  Manager().NotifyAbilityUsed(TutorialAbilityType::Lamp);
  // The refused call is also what records the lesson as skipped and reports it, so state 2 appears
  // without any run.
  EXPECT_FALSE(Manager().TryPlay(TutorialId::Abilities));
  EXPECT_EQ(State(TutorialId::Abilities), 2);
  // The earlier cancelled run sent events of its own, hence a check for a subset and not for the
  // exact list.
  EXPECT_THAT(DesignEvents(),
              testing::IsSupersetOf({"UserInteraction/tutorial/auto_skip/Abilities", "Tutorial/autoSkip/Abilities"}));
  EXPECT_TRUE(Manager().TestTutorial(TutorialId::Abilities));
}

TEST_F(TutorialManagerTest, TheAbilitiesLessonWaitsForEachHintAndGrantsItsRewardsOnePerFrameOnlyWhenCompleted) {
  Add(TutorialId::Abilities, &TeachAbilities);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::Abilities));

  // The script is still waiting for the dart, so the lamp stays shut; the Marathon skip is not
  // opened by this script at all.
  EXPECT_FALSE(Manager().CanUseTutorialAbility(TutorialAbilityType::Lamp));
  EXPECT_FALSE(Manager().CanUseTutorialAbility(TutorialAbilityType::MarathonSkip));
  EXPECT_TRUE(Manager().CanUseTutorialAbility(TutorialAbilityType::Dart));
  Manager().NotifyAbilityUsed(TutorialAbilityType::Dart);
  RunFrames(2);
  // Each permission ends with its use: once the script has moved on, the dart is shut and the lamp
  // open.
  EXPECT_FALSE(Manager().CanUseTutorialAbility(TutorialAbilityType::Dart));
  EXPECT_TRUE(Manager().CanUseTutorialAbility(TutorialAbilityType::Lamp));
  Manager().NotifyAbilityUsed(TutorialAbilityType::Lamp);
  // Reporting the use does not run the script. It resumes on the next frame, completes, and the
  // first reward is paid in that same frame.
  EXPECT_THAT(grantedRewards, IsEmpty());
  RunFrames(1);
  EXPECT_EQ(State(TutorialId::Abilities), 1);
  EXPECT_THAT(grantedRewards, ElementsAre("dart"));
  // The second reward comes one frame after the first, and the five further frames below show that
  // neither is paid again.
  RunFrames(1);
  EXPECT_THAT(grantedRewards, ElementsAre("dart", "lamp"));
  RunFrames(5);
  EXPECT_THAT(grantedRewards, ElementsAre("dart", "lamp"));

  // Uses inside the lesson are not the player's own discoveries.
  EXPECT_FALSE(Manager().SaveService().HasUsedAbility(TutorialAbilityType::Dart));

  // Clears the completed state, without which TryPlay would refuse the second round.
  Prefs::DeleteKey("TutorialState_Abilities");
  grantedRewards.clear();
  ASSERT_TRUE(Manager().TryPlay(TutorialId::Abilities));
  Manager().SkipCurrentTutorial();
  RunFrames(5);
  EXPECT_EQ(State(TutorialId::Abilities), 2);
  EXPECT_THAT(grantedRewards, IsEmpty());
  // The limits on abilities belong to the run, so with the lesson over the lamp is free again.
  EXPECT_TRUE(Manager().CanUseTutorialAbility(TutorialAbilityType::Lamp));
}

TEST_F(TutorialManagerTest, APanelThatNeverOpensGivesTheGameBackAfterTenSeconds) {
  Add(TutorialId::FirstGameRules, &ContinueTwice);
  // The panel now ignores the show request, so the manager has a run but no active view.
  Panel().opens = false;
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  // Takes away both gameplay input and typing, so that the checks below can tell that each one is
  // given back.
  Manager().SetTutorialGameplayInputAllowed(false);
  Manager().InputGate().BlockTyping();

  // 9.9 seconds is just short of the limit and the further 0.2 makes 10.1, so the two checks
  // bracket the ten seconds.
  RunFor(9.9);
  EXPECT_TRUE(Manager().IsTutorialPlaying());
  EXPECT_FALSE(Manager().CanTypeInTutorial());
  RunFor(0.2);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_EQ(CountLogged("Tutorial panel did not open; cancelling the tutorial to restore input."), 1);
  EXPECT_TRUE(Manager().CanTypeInTutorial());
  EXPECT_TRUE(TutorialManager::GameplayInputFlag().Value());
  EXPECT_EQ(State(TutorialId::FirstGameRules), 0);
  // A cancelled run reports its start and nothing more, neither a completion nor a skip.
  EXPECT_THAT(DesignEvents(),
              ElementsAre("UserInteraction/tutorial/start/FirstGameRules", "Tutorial/start/FirstGameRules"));
  // The hide request goes out even though the panel was not shown.
  EXPECT_THAT(Panel().calls, ElementsAre("Hidden"));
}

TEST_F(TutorialManagerTest, APanelThatGoesAwayCancelsTheRunOnTheNextFrame) {
  Add(TutorialId::QuestView, &ContinueTwice);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  Panel().SetEnabled(false);
  // Disabling the panel ends the run within the call itself, with no frame in between.
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_EQ(State(TutorialId::QuestView), 0);

  Panel().SetEnabled(true);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  // A destroyed panel is checked only after a frame, unlike the disabled one above.
  Panel().GetNode().Destroy();
  RunFrames(1);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
}

TEST_F(TutorialManagerTest, ABrokenScriptIsCancelledAndLeavesNothingBlocked) {
  Add(TutorialId::FirstGameRules, &Broken);
  // Announces the one exception the script will throw, which the engine contains instead of
  // letting it reach the test.
  ExpectContainedExceptions(1);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  EXPECT_FALSE(Manager().CanTypeInTutorial());
  RunFrames(2);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_TRUE(Manager().CanTypeInTutorial());
  // A failed script counts as cancelled, not completed, so the player can get the tutorial again.
  EXPECT_EQ(State(TutorialId::FirstGameRules), 0);
}

TEST_F(TutorialManagerTest, AScriptThatEndsAtOnceIsCompleted) {
  Add(TutorialId::QuestView, &EndsAtOnce);
  // The run is over before the call returns, so there is nothing to report as playing.
  EXPECT_FALSE(Manager().TryPlay(TutorialId::QuestView));
  EXPECT_EQ(State(TutorialId::QuestView), 1);
}

TEST_F(TutorialManagerTest, SkippingReleasesAHeldFinishAndCancellingDropsIt) {
  Add(TutorialId::FirstGameRules, &WatchFreePlay);
  int wins = 0;
  int losses = 0;
  std::vector<int> retries;
  const Callback win{this, [&] { ++wins; }};
  const Callback loss{this, [&] { ++losses; }};
  const Delegate<int> retry{this, [&](int count) { retries.push_back(count); }};

  // Each row holds back a win or a loss, ends the run one way, and lists the callbacks then
  // expected and the stored state. Skipping hands over either finish, cancelling neither.
  // Completing hands over a win but drops a loss: the last row expects 0 wins, 0 losses and state
  // 1.
  const struct {
    bool won;
    void (*end)(TutorialManager&);
    int wins;
    int losses;
    int state;
  } cases[] = {
      {true, [](TutorialManager& manager) { manager.SkipCurrentTutorial(); }, 1, 0, 2},
      {false, [](TutorialManager& manager) { manager.SkipCurrentTutorial(); }, 0, 1, 2},
      {true, [](TutorialManager& manager) { manager.CancelCurrentTutorial(true); }, 0, 0, 0},
      {false, [](TutorialManager& manager) { manager.CancelCurrentTutorial(true); }, 0, 0, 0},
      {true, [](TutorialManager& manager) { manager.CompleteCurrentTutorial(); }, 1, 0, 1},
      {false, [](TutorialManager& manager) { manager.CompleteCurrentTutorial(); }, 0, 0, 1},
  };
  for (const auto& each : cases) {
    wins = losses = 0;
    // Rows that end in state 1 or 2 would otherwise make TryPlay refuse the next row.
    Prefs::DeleteKey("TutorialState_FirstGameRules");
    ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
    RunFrames(1);
    if (each.won) {
      EXPECT_TRUE(Manager().TryInterceptTutorialWin(win));
    } else {
      EXPECT_TRUE(Manager().TryInterceptTutorialLose(loss, retry));
    }
    RunFrames(1);
    each.end(Manager());
    EXPECT_EQ(wins, each.wins);
    EXPECT_EQ(losses, each.losses);
    EXPECT_EQ(State(TutorialId::FirstGameRules), each.state);
    // After the end nothing is watched any more, so the game keeps its own win.
    EXPECT_FALSE(Manager().TryInterceptTutorialWin(win));
  }
  // Retry belongs to taking guesses back, and none of these endings does that.
  EXPECT_THAT(retries, IsEmpty());
}

TEST_F(TutorialManagerTest, FreePlayHoldsTheFinishUntilTheScriptReleasesIt) {
  Add(TutorialId::FirstGameRules, &WatchFreePlay);
  int wins = 0;
  std::vector<int> retries;
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  RunFrames(1);

  // A loss: the script takes back the guesses and watches again.
  EXPECT_TRUE(Manager().TryInterceptTutorialLose({this, [] {}}, {this, [&](int count) { retries.push_back(count); }}));
  EXPECT_EQ(Manager().FreeGuessResult(), TutorialFreeGuessResult::Lose);
  // Releasing a win does nothing to a held loss, so the result stays Lose.
  Manager().ReleaseBlockedTutorialWin();
  EXPECT_EQ(Manager().FreeGuessResult(), TutorialFreeGuessResult::Lose);
  // Hands the count of 4 to the retry callback, forgets the result and stops watching; a win right
  // after it is therefore not held.
  Manager().ClearLastTutorialGuesses(4);
  EXPECT_THAT(retries, ElementsAre(4));
  EXPECT_EQ(Manager().FreeGuessResult(), TutorialFreeGuessResult::None);
  EXPECT_FALSE(Manager().TryInterceptTutorialWin({this, [&] { ++wins; }}));

  // Watching has to be started again for the next finish to be caught.
  Manager().BeginWatchingFreeGuessResult();
  EXPECT_TRUE(Manager().TryHandleTutorialFreeGuessWin());
  // Handling the free win does not use up the watch: the finish can still be held, and its
  // callback waits for the release.
  EXPECT_TRUE(Manager().TryInterceptTutorialWin({this, [&] { ++wins; }}));
  EXPECT_EQ(wins, 0);
  Manager().ReleaseBlockedTutorialWin();
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(Manager().TryHandleTutorialFreeGuessWin());
}

// The expected order comes from the registrations: the skipped action runs first, then the end
// actions from last to first, with the cleanup, registered earliest, at the end. The throwing
// action runs before two others, which proves that its failure does not stop them.
TEST_F(TutorialManagerTest, EndActionsRunOnceNewestFirstAndSurviveOneThatThrows) {
  Add(TutorialId::QuestView, &ContinueTwice);
  Add(TutorialId::MarathonFirstWin, &ContinueTwice);
  std::vector<std::string> ran;
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  Manager().RegisterScenarioCleanup({this, [&] { ran.emplace_back("cleanup"); }});
  Manager().RegisterScenarioEndAction({this, [&](TutorialEndReason reason) { ran.push_back(EnumName(reason)); }});
  Manager().RegisterScenarioEndAction({this, [&](TutorialEndReason) {
                                         // Still cleaning up: no tutorial starts from here.
                                         ran.push_back(Manager().TryPlay(TutorialId::MarathonFirstWin) ? "played"
                                                                                                       : "refused");
                                         throw std::runtime_error("an end action that fails");
                                       }});
  Manager().RegisterScenarioCompletedAction({this, [&] { ran.emplace_back("completed"); }});
  Manager().RegisterScenarioSkippedAction({this, [&] { ran.emplace_back("skipped"); }});
  ExpectContainedExceptions(1);

  // Starts the next tutorial from the state change, which comes after the cleanup, so here TryPlay
  // succeeds where the end action was refused.
  const Callback playNext{this,
                          [&] { ran.push_back(Manager().TryPlay(TutorialId::MarathonFirstWin) ? "next" : "none"); }};
  TutorialManager::TutorialStateChanged().Add(playNext);
  Manager().SkipCurrentTutorial();
  // The signal is static and the callback refers to local variables, so it must be removed before
  // the test returns.
  TutorialManager::TutorialStateChanged().Remove(playNext);
  // The new run announces its start as well, while the first call is still busy starting it.
  EXPECT_THAT(ran, ElementsAre("skipped", "refused", "Skipped", "cleanup", "none", "next"));
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::MarathonFirstWin));
}

TEST_F(TutorialManagerTest, WaitsCountOnlyWhatHappensAfterTheyBegin) {
  // The welcome script runs under QuestView here, an id that needs no entry from the intro.
  Add(TutorialId::QuestView, &WelcomeToJourney);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  TutorialEvents::RaiseContinueRequested();
  RunFrames(1);
  // Now waiting for the Journey button alone: another target is not the player's to press.
  TutorialEvents::RaiseTargetClicked(TutorialTargetId::MarathonButton);
  RunFrames(2);
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::QuestView));
  // The click the script asked for, and the only one of the two that lets it finish.
  TutorialEvents::RaiseTargetClicked(TutorialTargetId::JourneyButton);
  RunFrames(2);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
}

TEST_F(TutorialManagerTest, AContinueBeforeTheWaitDoesNotCount) {
  Add(TutorialId::QuestView, &ContinueTwice);
  // Raised before any run exists, so no wait is there to receive it, and the run below still needs
  // two presses.
  TutorialEvents::RaiseContinueRequested();
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  RunFrames(3);
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::QuestView));
  // One press for each wait, however many come in one frame.
  TutorialEvents::RaiseContinueRequested();
  // The second wait begins only when the script resumes, after both presses are gone, so this one
  // is lost.
  TutorialEvents::RaiseContinueRequested();
  RunFrames(3);
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::QuestView));
  TutorialEvents::RaiseContinueRequested();
  RunFrames(1);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
}

TEST_F(TutorialManagerTest, TheWelcomeAndTheUnlockTutorialsPlayOnlyInTheFirstMenuAfterTheIntro) {
  Scenes::Register("Menu", [](Node&) {});
  Scenes::Register("Main", [](Node&) {});
  Add(TutorialId::MarathonUnlocked, &ContinueTwice);
  Add(TutorialId::QuestView, &ContinueTwice);

  Scenes::Load("Menu");
  RunFrames(2);
  // A menu entered without the preparation does not open the unlock tutorials.
  EXPECT_FALSE(Manager().TryPlay(TutorialId::MarathonUnlocked));

  Manager().PrepareForIntroMenuEntry();
  Scenes::Load("Menu");
  RunFrames(2);
  EXPECT_TRUE(Manager().TryPlay(TutorialId::MarathonUnlocked));
  // The scene it started in goes away, and the run with it.
  Scenes::Load("Main");
  RunFrames(2);
  EXPECT_FALSE(Manager().IsTutorialPlaying());

  Scenes::Load("Menu");
  RunFrames(2);
  // The preparation was good for one entry; this later menu refuses the unlock tutorial, while
  // QuestView does not depend on it.
  EXPECT_FALSE(Manager().TryPlay(TutorialId::MarathonUnlocked));
  EXPECT_TRUE(Manager().TryPlay(TutorialId::QuestView));
}

TEST_F(TutorialManagerTest, ATapOnAModeButtonInTheMenuMakesItsUnlockTutorialUnnecessary) {
  Scenes::Register("Menu", [](Node&) {});
  Scenes::Load("Menu");
  RunFrames(2);
  // Already completed, so the tap on its button must leave the 1 alone and not turn it into a
  // skip.
  Prefs::SetInt("TutorialState_MarathonUnlocked", 1);
  TutorialEvents::RaiseTargetClicked(TutorialTargetId::JourneyButton);
  TutorialEvents::RaiseTargetClicked(TutorialTargetId::MarathonButton);
  TutorialEvents::RaiseTargetClicked(TutorialTargetId::DailyChallengeButton);
  TutorialEvents::RaiseTargetClicked(TutorialTargetId::QuestTabButton);
  // Belongs to no unlock tutorial. Of the five taps three change a state, and just those three are
  // reported below.
  TutorialEvents::RaiseTargetClicked(TutorialTargetId::CoinDisplay);
  EXPECT_EQ(State(TutorialId::MenuFirstLaunch), 2);
  EXPECT_EQ(State(TutorialId::MarathonUnlocked), 1);
  EXPECT_EQ(State(TutorialId::DailyChallengeUnlocked), 2);
  EXPECT_EQ(State(TutorialId::QuestUnlocked), 2);
  EXPECT_THAT(DesignEvents(),
              ElementsAre("UserInteraction/tutorial/auto_skip/MenuFirstLaunch", "Tutorial/autoSkip/MenuFirstLaunch",
                          "UserInteraction/tutorial/auto_skip/DailyChallengeUnlocked",
                          "Tutorial/autoSkip/DailyChallengeUnlocked",
                          "UserInteraction/tutorial/auto_skip/QuestUnlocked", "Tutorial/autoSkip/QuestUnlocked"));
}

TEST_F(TutorialManagerTest, TheMarathonSkipLessonStartsOnceWhenOneGuessIsLeftOnAStreak) {
  Add(TutorialId::MarathonSkipAbility, &ContinueTwice);
  // Each of the first three values misses one condition: a streak above 0, Marathon mode, and
  // exactly one guess left. Only the last meets them all.
  const TutorialGuessProgress noStreak{.guessesRemaining = 1, .isMarathonMode = true, .currentMarathonStreak = 0};
  const TutorialGuessProgress journey{.guessesRemaining = 1, .currentMarathonStreak = 2};
  const TutorialGuessProgress twoLeft{.guessesRemaining = 2, .isMarathonMode = true, .currentMarathonStreak = 2};
  const TutorialGuessProgress due{.guessesRemaining = 1, .isMarathonMode = true, .currentMarathonStreak = 2};
  for (const auto& progress : {noStreak, journey, twoLeft}) TutorialEvents::RaiseGuessRevealCompleted(progress);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  TutorialEvents::RaiseGuessRevealCompleted(due);
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::MarathonSkipAbility));
  Manager().SkipCurrentTutorial();
  // The same progress again: the skip above marked the lesson done, so it does not return.
  TutorialEvents::RaiseGuessRevealCompleted(due);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
}

TEST_F(TutorialManagerTest, RestartingTheLevelOutsideAJourneyLevelOnlySaysSo) {
  // The context works straight on the manager without a run, and finding no Journey mode ends in a
  // log message and no exception.
  TutorialContext(Manager()).ClearCurrentLevelProgressForTutorial();
  EXPECT_EQ(CountLogged("TutorialManager: JourneyMode not found. Could not clear tutorial level progress."), 1);
}

TEST_F(TutorialManagerTest, AGameKilledDuringALessonPlaysItAgain) {
  Add(TutorialId::FirstGameRules, &ContinueTwice);
  ASSERT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
  RunFrames(3);
  Restart();
  EXPECT_EQ(State(TutorialId::FirstGameRules), 0);
  // The restart builds a new manager with no scenarios, so the script has to be registered again
  // before it can play.
  Add(TutorialId::FirstGameRules, &ContinueTwice);
  EXPECT_TRUE(Manager().TryPlay(TutorialId::FirstGameRules));
}

}  // namespace
}  // namespace Brackenhold::Testing
