// Plays the scripted tutorials, one at a time, and is the gate that the game asks before acting while one plays
// (`Game::ITutorialGate`, which it opens when it is made).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/variables/variable.h"
#include "game/records/game_mode.h"
#include "game/records/player_level_info.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/shop/rewards/reward_events.h"
#include "meta/tutorial/core/tutorial_expected_guess.h"
#include "meta/tutorial/core/tutorial_free_play.h"
#include "meta/tutorial/core/tutorial_input_gate.h"
#include "meta/tutorial/core/tutorial_panel.h"
#include "meta/tutorial/core/tutorial_run_end_actions.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "meta/tutorial/core/tutorial_scenario.h"
#include "meta/tutorial/core/tutorial_scene_watch.h"
#include "meta/tutorial/hooks/tutorial_events.h"

namespace Brackenhold::Game::Board {
class NewWordsTable;
}

namespace Brackenhold::Meta::Tutorial {

class TutorialContext;
class TutorialGameplayBridge;

/// Lives on the persistent root for the whole run. Every hook lets everything through while no scenario is current,
/// so a tutorial can never block the game once its run has ended, whichever way it ended.
class TutorialManager final : public Component, public Game::ITutorialGate {
 public:
  /// Whether gameplay input outside the tutorial's own targets is allowed. Not saved; true at the start of a run.
  static BoolVariable& GameplayInputFlag();

  struct Wiring {
    bool keepAcrossSceneLoads = true;
    std::string tutorialPanelId = "TutorView";
    /// Its raises reach `TryPlay(string)` while the manager is active.
    GameEventString* onTryPlayTutorial = nullptr;
    BoolVariable* tutorialAllowsGameplayInput = nullptr;
    Game::PlayerLevelInfoVariable* playerLevelInfo = nullptr;
    Meta::Shop::ClaimRewardGameEvent* onTutorialRewardClaimed = nullptr;
    std::optional<Meta::Shop::RewardDefinition> abilitiesTutorialDartReward;
    std::optional<Meta::Shop::RewardDefinition> abilitiesTutorialLampReward;
    /// Raised with a `GameMode` name for the menu to start, as its button would.
    GameEventString* onGameModeCalled = nullptr;
    SendAnalyticsDesignGameEvent* designEventAnalytics = nullptr;
    bool blockTutorialsForOldInstallBuild = true;
    int minimumInstallationBuildForTutorials = 51;
    /// A missing or unreadable installation build counts as an old installation.
    bool treatMissingInstallationBuildAsOldUser = true;
  };

  static constexpr double ViewOpenTimeoutSeconds = 10.0;

  TutorialManager();
  explicit TutorialManager(Wiring wiring);
  ~TutorialManager() override;

  // The live manager.
  static TutorialManager* Instance();
  static bool HasInstance() { return Instance() != nullptr; }
  /// When a run starts and when a run has been cleaned up: the gate's `tutorialStateChanged`.
  static Event<>& TutorialStateChanged();

  static void RegisterMenuInterventionSource(ITutorialMenuInterventionSource* source);
  static void UnregisterMenuInterventionSource(ITutorialMenuInterventionSource* source);
  static bool WillPlayMenuTutorial();

  /// Replaces the scenario of the same id.
  void RegisterScenario(std::unique_ptr<TutorialScenario> scenario);

  // What is going on.
  bool IsTutorialPlaying() const override;
  bool IsPlaying(TutorialId id) const;
  bool IsTutorialViewActive() const override;
  bool IsTutorialInterveningInMenu() const override;
  bool AreTutorialsAllowedForThisInstallation() const { return IsTutorialAllowedForInstallationBuild(); }
  bool IsTutorialAllowedForInstallationBuild() const;
  /// The welcome and the three unlock tutorials play only in the first menu after the intro.
  bool CanPlayInCurrentScene(TutorialId id) const;
  ITutorialPanel* UI() const { return _activeView.Get(); }
  TutorialInputGate& InputGate() { return _inputGate; }
  const TutorialSaveService& SaveService() const { return _saveService; }
  bool IsTutorialDone(TutorialId id) const override { return _saveService.IsDone(id); }
  TutorialFreeGuessResult FreeGuessResult() const { return _freePlay.Result(); }
  /// The board's grid of the running scene; null, with an error in the log, where there is none.
  Game::Board::NewWordsTable* TutorialWordsTable();

  // Starting.
  bool TryPlay(TutorialId id, bool ignoreSaveState = false) override;
  /// A name of a `TutorialId` in its exact case, or its number.
  void TryPlay(const std::string& idString);
  bool TestTutorial(TutorialId id) { return TryPlay(id, true); }
  /// The intro calls it just before it loads the menu.
  void PrepareForIntroMenuEntry() override;

  // The panel binds itself when it shows and leaves when it hides.
  void SetActiveView(ITutorialPanel& view);
  void ClearActiveView(const ITutorialPanel& view);

  // Ending.
  void CompleteCurrentTutorial();
  void SkipCurrentTutorial();
  void CancelCurrentTutorial(bool hidePanel);
  void InterruptCurrentTutorial();
  void MarkTutorialObsolete(TutorialId id) override;

  // What the current run does at its end.
  void RegisterScenarioCleanup(Callback action);
  void RegisterScenarioEndAction(Delegate<TutorialEndReason> action) override;
  void RegisterScenarioCompletedAction(Callback action);
  void RegisterScenarioSkippedAction(Callback action);

  // Rewards.
  void ClaimTutorialReward(const Meta::Shop::RewardDefinition* reward);
  /// One reward a frame, in order.
  Routine ClaimTutorialRewardsRoutine(std::vector<std::optional<Meta::Shop::RewardDefinition>> rewards);
  Routine ClaimAbilitiesTutorialRewardsRoutine();
  /// The abilities lesson's rewards follow its completion, never a skip or a cancel.
  void RegisterAbilitiesTutorialRewardsOnCompletion();

  void CallGameMode(Game::GameMode mode);

  // Gameplay hooks: the board, the hints, the modes and the menu ask these before acting.
  bool CanTypeInTutorial() const override;
  bool CanUseTutorialAbility(TutorialAbilityType type) const override;
  bool CanUseTutorialTarget(TutorialTargetId id) const override;
  bool CanUseGameplayAction(TutorialTargetId id) const override;
  /// True tells the menu's start button to do nothing else: the press belongs to the tutorial.
  bool TryConsumeGameplayTargetClick(TutorialTargetId id) override;
  bool CanShowHintButtons(Game::GameMode gameMode, int currentLevel) const override;
  void NotifyAbilityUsed(TutorialAbilityType type);
  /// True tells the board to drop the submit and clear the typed letters.
  bool TryInterceptTutorialGuessSubmit(const std::string& rawGuess, bool isMeaningfulWord,
                                       const std::string& languageName) override;
  void NotifyTutorialWordRevealCompleted();
  /// True tells the board to skip the game-finished event: the tutorial holds the win.
  bool TryHandleTutorialFreeGuessWin() override;
  bool TryInterceptTutorialWin(Callback normalWinAction) override;
  bool TryInterceptTutorialLose(Callback normalLoseAction, Delegate<int> retryAction) override;
  void SetTutorialGameplayInputAllowed(bool isAllowed);

  // The board's bridge registers itself while it is active.
  void RegisterGameplayBridge(TutorialGameplayBridge& bridge);
  void UnregisterGameplayBridge(const TutorialGameplayBridge& bridge);

  // The waits that the context hands out. Each ends at once when the run is over.
  Routine WaitForContinue();
  Routine WaitForTargetClick(TutorialTargetId targetId);
  Routine WaitForAbilityUsed(TutorialAbilityType type);
  Routine WaitForExpectedGuess(std::string expectedGuess, std::string invalidWordTerm, std::string otherValidWordTerm,
                               TutorialCharacterExpression invalidExpression,
                               TutorialCharacterExpression undesiredExpression);
  Routine WaitForFreeGuessResult();

  // Free play: the level's win and loss wait for the scenario.
  void BeginWatchingFreeGuessResult();
  void ReleaseBlockedTutorialWin();
  void ClearLastTutorialGuesses(int count);

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;

  void RegisterDefaultScenarios();

  void OnSceneLoaded(const Scene& scene);

  Routine PlayRoutine(TutorialScenario* scenario);
  Routine WaitForPanelsOverTheMenu(const TutorialScenario* scenario);
  /// Until it has faded out, too.
  static bool IsLoadingScreenShown();
  void StopPlayRoutine();
  bool HasLiveView() const;

  void CleanupAfterTutorial(bool hidePanel, TutorialEndReason endReason);
  void SendTutorialDesignEvent(std::string_view status, TutorialId id) const;
  void PlayCorrection(const std::string& term, TermParameters parameters);

  void OnContinueRequested();
  void OnTargetClicked(TutorialTargetId targetId);
  void OnAbilityUsed(TutorialAbilityType type);
  void OnGuessSubmitted(const TutorialGuessSubmitData& data);
  void OnGuessRevealCompleted(const TutorialGuessProgress& progress);
  void OnTryPlayTutorial(const std::string& idString) { TryPlay(idString); }

  Wiring _wiring;
  TutorialInputGate _inputGate;
  TutorialSaveService _saveService;

  std::map<TutorialId, std::unique_ptr<TutorialScenario>> _scenarios;
  TutorialScenario* _currentScenario = nullptr;
  std::shared_ptr<TutorialContext> _context;
  Handle<ITutorialPanel> _activeView;
  RoutineHandle _runningRoutine;
  bool _isCleaningUp = false;
  bool _hasBoundView = false;
  TutorialSceneWatch _sceneWatch;
  /// Real time since start-up.
  double _viewOpenDeadline = 0;
  bool _isTutorialPlaying = false;
  TutorialRunEndActions _endActions;
  Handle<TutorialGameplayBridge> _gameplayBridge;
  /// Found once a run, in the run's own scene.
  Handle<Game::Board::NewWordsTable> _tutorialWordsTable;

  // What the waits look for.
  bool _continueRequested = false;
  std::optional<TutorialTargetId> _clickedTarget;
  std::optional<TutorialAbilityType> _usedAbility;
  std::optional<TutorialGuessSubmitData> _submittedGuess;

  TutorialExpectedGuess _expectedGuess;
  RoutineHandle _correctionDialogueRoutine;
  TutorialFreePlay _freePlay;
};

}  // namespace Brackenhold::Meta::Tutorial
