#include "meta/tutorial/core/tutorial_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/scene_names.h"
#include "game/board/grid/new_words_table.h"
#include "meta/tutorial/core/tutorial_ability_service.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/core/tutorial_gameplay_bridge.h"
#include "meta/tutorial/scenarios/abilities_tutorial_scenario.h"
#include "meta/tutorial/scenarios/first_game_rules_tutorial_scenario.h"
#include "meta/tutorial/scenarios/marathon_tutorial_scenarios.h"
#include "meta/tutorial/scenarios/marathon_unlocked_tutorial_scenario.h"
#include "meta/tutorial/scenarios/menu_first_launch_tutorial_scenario.h"
#include "meta/tutorial/scenarios/menu_screen_tutorial_scenarios.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

struct Statics {
  Handle<TutorialManager> instance;
  std::vector<ITutorialMenuInterventionSource*> menuInterventionSources;
  BoolVariable gameplayInputFlag{true};
};

PerRun<Statics> statics;

/// The unlock tutorial that a tap on a mode's button makes unnecessary.
std::optional<TutorialId> UnlockTutorialOf(TutorialTargetId target) {
  switch (target) {
    case TutorialTargetId::JourneyButton: return TutorialId::MenuFirstLaunch;
    case TutorialTargetId::MarathonButton: return TutorialId::MarathonUnlocked;
    case TutorialTargetId::DailyChallengeButton: return TutorialId::DailyChallengeUnlocked;
    case TutorialTargetId::QuestTabButton: return TutorialId::QuestUnlocked;
    default: return std::nullopt;
  }
}

bool IsIntroMenuTutorial(TutorialId id) {
  return id == TutorialId::MenuFirstLaunch || id == TutorialId::DailyChallengeUnlocked ||
         id == TutorialId::MarathonUnlocked || id == TutorialId::QuestUnlocked;
}

}  // namespace

BoolVariable& TutorialManager::GameplayInputFlag() { return statics->gameplayInputFlag; }

TutorialManager::TutorialManager() : TutorialManager(Wiring{}) {}

TutorialManager::TutorialManager(Wiring wiring) : _wiring(std::move(wiring)) {}

TutorialManager::~TutorialManager() = default;

TutorialManager* TutorialManager::Instance() { return statics->instance.Get(); }

Event<>& TutorialManager::TutorialStateChanged() { return *Game::tutorialStateChanged; }

void TutorialManager::RegisterMenuInterventionSource(ITutorialMenuInterventionSource* source) {
  auto& sources = statics->menuInterventionSources;
  if (source && std::ranges::find(sources, source) == sources.end()) sources.push_back(source);
}

void TutorialManager::UnregisterMenuInterventionSource(ITutorialMenuInterventionSource* source) {
  std::erase(statics->menuInterventionSources, source);
}

bool TutorialManager::WillPlayMenuTutorial() {
  return std::ranges::any_of(statics->menuInterventionSources,
                             [](ITutorialMenuInterventionSource* source) { return source->WillPlayMenuTutorial(); });
}

// Creation and wiring.

void TutorialManager::OnCreated() {
  // A panel that goes comes with a frame; the wait for one to open asks for a frame at its end.
  TickOnlyInFramesThatRun();
  if (Instance() && Instance() != this) return GetNode().Destroy();
  statics->instance = this;
  *Game::tutorialGate = Handle<Game::ITutorialGate>(*this, *this);
  if (_wiring.keepAcrossSceneLoads) Scenes::KeepAcrossLoads(GetNode());
  _sceneWatch.Begin(Scenes::Active());
  RegisterDefaultScenarios();
}

// In the order of their ids.
void TutorialManager::RegisterDefaultScenarios() {
  RegisterScenario(std::make_unique<MenuFirstLaunchTutorialScenario>());
  RegisterScenario(std::make_unique<FirstGameRulesTutorialScenario>());
  RegisterScenario(std::make_unique<AbilitiesTutorialScenario>());
  RegisterScenario(std::make_unique<DailyChallengeUnlockedTutorialScenario>());
  RegisterScenario(std::make_unique<DailyChallengeCalendarTutorialScenario>());
  RegisterScenario(std::make_unique<MarathonUnlockedTutorialScenario>());
  RegisterScenario(std::make_unique<QuestUnlockedTutorialScenario>());
  RegisterScenario(std::make_unique<QuestViewTutorialScenario>());
  RegisterScenario(std::make_unique<MarathonSkipAbilityTutorialScenario>());
  RegisterScenario(std::make_unique<MarathonFirstWinTutorialScenario>());
  RegisterScenario(std::make_unique<MarathonSaveStreakTutorialScenario>());
}

void TutorialManager::RegisterScenario(std::unique_ptr<TutorialScenario> scenario) {
  if (!scenario) return;
  const TutorialId id = scenario->Id();
  _scenarios[id] = std::move(scenario);
}

void TutorialManager::OnActivated() {
  if (_wiring.onTryPlayTutorial)
    _wiring.onTryPlayTutorial->RegisterListener({this, &TutorialManager::OnTryPlayTutorial});
  Scenes::Loaded().Add({this, &TutorialManager::OnSceneLoaded});
  TutorialEvents::ContinueRequested->Add({this, &TutorialManager::OnContinueRequested});
  TutorialEvents::TargetClicked->Add({this, &TutorialManager::OnTargetClicked});
  TutorialEvents::AbilityUsed->Add({this, &TutorialManager::OnAbilityUsed});
  TutorialEvents::GuessSubmitted->Add({this, &TutorialManager::OnGuessSubmitted});
  TutorialEvents::GuessRevealCompleted->Add({this, &TutorialManager::OnGuessRevealCompleted});
}

void TutorialManager::OnDeactivated() {
  if (_wiring.onTryPlayTutorial) {
    _wiring.onTryPlayTutorial->UnregisterListener({this, &TutorialManager::OnTryPlayTutorial});
  }
  Scenes::Loaded().Remove({this, &TutorialManager::OnSceneLoaded});
  TutorialEvents::ContinueRequested->Remove({this, &TutorialManager::OnContinueRequested});
  TutorialEvents::TargetClicked->Remove({this, &TutorialManager::OnTargetClicked});
  TutorialEvents::AbilityUsed->Remove({this, &TutorialManager::OnAbilityUsed});
  TutorialEvents::GuessSubmitted->Remove({this, &TutorialManager::OnGuessSubmitted});
  TutorialEvents::GuessRevealCompleted->Remove({this, &TutorialManager::OnGuessRevealCompleted});
  CancelCurrentTutorial(true);
}

// Scenes.

void TutorialManager::OnSceneLoaded(const Scene& scene) {
  const Scene previous = _sceneWatch.OnSceneLoaded(scene);
  if (IsTutorialPlaying() && _sceneWatch.IsStartingScene(previous)) CancelCurrentTutorial(true);
}

void TutorialManager::PrepareForIntroMenuEntry() { _sceneWatch.PrepareForIntroMenuEntry(); }

bool TutorialManager::CanPlayInCurrentScene(TutorialId id) const {
  return !IsIntroMenuTutorial(id) || _sceneWatch.IsIntroMenu(Scenes::Active());
}

// Queries.

bool TutorialManager::IsTutorialPlaying() const { return _isTutorialPlaying || _currentScenario || _runningRoutine; }

bool TutorialManager::IsPlaying(TutorialId id) const { return _currentScenario && _currentScenario->Id() == id; }

bool TutorialManager::IsTutorialViewActive() const {
  if (HasLiveView()) return true;
  const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
  return panels && panels->IsPanelActiveOrTransitioning(_wiring.tutorialPanelId);
}

bool TutorialManager::IsLoadingScreenShown() {
  const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
  return panels && panels->IsPanelActiveOrTransitioning(Ui::LurbinPanelIds::SPLASHSCREENVIEW);
}

bool TutorialManager::IsTutorialInterveningInMenu() const { return IsTutorialPlaying() || WillPlayMenuTutorial(); }

bool TutorialManager::IsTutorialAllowedForInstallationBuild() const {
  if (!_wiring.blockTutorialsForOldInstallBuild) return true;
  const bool allowedWhenUnknown = !_wiring.treatMissingInstallationBuildAsOldUser;
  const std::string build = AnalyticsPrefs::InstallationBuild();
  if (Text::IsBlank(build)) return allowedWhenUnknown;
  if (const std::optional<int> number = Text::ParseInt(build)) {
    return *number >= _wiring.minimumInstallationBuildForTutorials;
  }
  Log::Warning("TutorialManager: Could not parse InstallationBuild '{}'. TreatMissingInstallationBuildAsOldUser={}",
               build, _wiring.treatMissingInstallationBuildAsOldUser ? "True" : "False");
  return allowedWhenUnknown;
}

// Starting.

bool TutorialManager::TryPlay(TutorialId id, bool ignoreSaveState) {
  if (!IsTutorialAllowedForInstallationBuild() || !CanPlayInCurrentScene(id)) return false;
  if (!IsActiveAndEnabled() || _isCleaningUp || IsTutorialPlaying()) return false;
  if (!ignoreSaveState) {
    if (_saveService.IsDone(id)) return false;
    if (id == TutorialId::Abilities && _saveService.HasUsedBothHints()) {
      MarkTutorialObsolete(TutorialId::Abilities);
      return false;
    }
  }
  const auto found = _scenarios.find(id);
  if (found == _scenarios.end()) {
    Log::Warning("No tutorial scenario registered for {}", id);
    return false;
  }

  _continueRequested = false;
  _clickedTarget.reset();
  _usedAbility.reset();
  _submittedGuess.reset();
  _endActions.Clear();
  _sceneWatch.SetStartingScene(Scenes::Active());
  _hasBoundView = false;
  _viewOpenDeadline = Time::RealtimeSinceStartup() + ViewOpenTimeoutSeconds;
  WakeIn(ViewOpenTimeoutSeconds);

  TutorialScenario* scenario = found->second.get();
  RoutineHandle routine = StartRoutine(PlayRoutine(scenario));
  if (_currentScenario == scenario) {
    _runningRoutine = routine;
    return true;
  }
  if (routine) StopRoutine(routine);
  return false;
}

void TutorialManager::TryPlay(const std::string& idString) {
  std::optional<TutorialId> id;
  if (const std::optional<int> number = Text::ParseInt(idString)) {
    id = static_cast<TutorialId>(*number);
  } else {
    const auto& names = kEnumTable<TutorialId>.names;
    const auto found = std::ranges::find(names, idString);
    if (found != names.end()) id = EnumValues<TutorialId>()[found - names.begin()];
  }
  if (id) TryPlay(*id, false);
}

Routine TutorialManager::PlayRoutine(TutorialScenario* scenario) {
  _currentScenario = scenario;
  _activeView = nullptr;
  _isTutorialPlaying = true;
  TutorialStateChanged().Raise();
  SendTutorialDesignEvent("start", scenario->Id());
  if (_currentScenario != scenario) co_return;

  // A lesson talks to a player who sees the screen: it waits out the loading screen that a scene opens with. One
  // asked for while its scene starts looks in the next frame, as the board puts that screen up after its first level.
  if (Scenes::IsStarting()) co_await NextFrame();
  while (_currentScenario == scenario && IsLoadingScreenShown()) co_await NextFrame();
  if (_currentScenario != scenario) co_return;
  if (IsIntroMenuTutorial(scenario->Id())) co_await WaitForPanelsOverTheMenu(scenario);
  if (_currentScenario != scenario) co_return;
  Ui::PanelSignals::ShowPanel->Dispatch({_wiring.tutorialPanelId});
  while (_currentScenario == scenario && !HasLiveView()) co_await NextFrame();
  if (_currentScenario != scenario) co_return;

  _context = std::make_shared<TutorialContext>(*this);
  if (ITutorialPanel* view = UI()) view->ShowSkipButton(true);
  bool failed = false;
  try {
    co_await scenario->Run(_context);
  } catch (...) {
    // A broken script must not leave the board locked behind the overlay.
    Log::Exception(std::current_exception());
    failed = true;
  }
  if (_currentScenario != scenario) co_return;
  if (failed) {
    CancelCurrentTutorial(true);
  } else {
    CompleteCurrentTutorial();
  }
}

// The menu's lessons talk to a player who sees the menu: a popup that came first, as the week's prize that readies
// under the loading screen of a first start, is answered before the guide comes, so that the two never stand over
// each other (one that comes after waits behind the guide in the panels' queue). Panels go only in frames that run, so
// the wait asks for none, and the panel's watch begins when it ends.
Routine TutorialManager::WaitForPanelsOverTheMenu(const TutorialScenario* scenario) {
  const auto obstructed = [] {
    const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
    return panels && panels->HasActivePanelOrPopup();
  };
  if (!obstructed()) co_return;
  _viewOpenDeadline = std::numeric_limits<double>::infinity();
  while (_currentScenario == scenario && obstructed()) co_await EndOfFrame();
  _viewOpenDeadline = Time::RealtimeSinceStartup() + ViewOpenTimeoutSeconds;
  WakeIn(ViewOpenTimeoutSeconds);
}

void TutorialManager::StopPlayRoutine() {
  if (_runningRoutine) StopRoutine(_runningRoutine);
  _runningRoutine = {};
}

// The panel.

void TutorialManager::SetActiveView(ITutorialPanel& view) {
  _activeView = Handle<ITutorialPanel>(view, view.PanelComponent());
  if (_currentScenario && HasLiveView()) _hasBoundView = true;
}

void TutorialManager::ClearActiveView(const ITutorialPanel& view) {
  if (_activeView.Get() != &view) return;
  _activeView = nullptr;
  CancelCurrentTutorial(false);
}

bool TutorialManager::HasLiveView() const { return _activeView.Get() != nullptr; }

void TutorialManager::Tick() {
  if (!IsTutorialPlaying() || _isCleaningUp) return;
  if (_hasBoundView) {
    const ITutorialPanel* view = _activeView.Get();
    if (!view || !view->PanelComponent().IsActiveAndEnabled()) CancelCurrentTutorial(false);
  } else if (Time::RealtimeSinceStartup() >= _viewOpenDeadline) {
    Log::Warning("Tutorial panel did not open; cancelling the tutorial to restore input.");
    CancelCurrentTutorial(true);
  }
}

// Ending.

void TutorialManager::CompleteCurrentTutorial() {
  if (!_currentScenario || _isCleaningUp) return;
  const TutorialId id = _currentScenario->Id();
  const Callback heldWin = _freePlay.TakeHeldWin();
  _saveService.MarkCompleted(id);
  SendTutorialDesignEvent("complete", id);
  CleanupAfterTutorial(true, TutorialEndReason::Completed);
  heldWin();
}

void TutorialManager::SkipCurrentTutorial() {
  if (!_currentScenario || _isCleaningUp) return;
  const TutorialId id = _currentScenario->Id();
  Callback held = _freePlay.TakeHeldWin();
  if (!held) held = _freePlay.TakeHeldLoss();
  _saveService.MarkSkipped(id);
  SendTutorialDesignEvent("skip", id);
  StopPlayRoutine();
  CleanupAfterTutorial(true, TutorialEndReason::Skipped);
  held();
}

void TutorialManager::CancelCurrentTutorial(bool hidePanel) {
  if (!IsTutorialPlaying() || _isCleaningUp) return;
  StopPlayRoutine();
  CleanupAfterTutorial(hidePanel, TutorialEndReason::Cancelled);
}

void TutorialManager::InterruptCurrentTutorial() { CancelCurrentTutorial(true); }

void TutorialManager::MarkTutorialObsolete(TutorialId id) {
  if (id == TutorialId::None || !IsTutorialAllowedForInstallationBuild()) return;
  if (_saveService.IsDone(id) || IsTutorialPlaying()) return;
  _saveService.MarkSkipped(id);
  SendTutorialDesignEvent("auto_skip", id);
}

void TutorialManager::CleanupAfterTutorial(bool hidePanel, TutorialEndReason endReason) {
  if (_isCleaningUp) return;
  _isCleaningUp = true;
  _endActions.RunScenarioEndActions(endReason);

  TutorialAbilityService::DisableFreeAbilityTutorialUses();
  _inputGate.Restore();
  _expectedGuess.Reset();
  _isTutorialPlaying = false;
  _freePlay.DropHeldActions();
  SetTutorialGameplayInputAllowed(true);
  if (_correctionDialogueRoutine) StopRoutine(_correctionDialogueRoutine);
  _correctionDialogueRoutine = {};

  _continueRequested = false;
  _clickedTarget.reset();
  _usedAbility.reset();
  _submittedGuess.reset();
  _context.reset();
  _currentScenario = nullptr;
  _runningRoutine = {};
  _freePlay.DropHeldActions();

  ITutorialPanel* view = _activeView.Get();
  _activeView = nullptr;
  _hasBoundView = false;
  _tutorialWordsTable = nullptr;
  _gameplayBridge = nullptr;

  try {
    if (view) {
      view->HideAll();
      view->ShowSkipButton(false);
    }
    if (hidePanel) Ui::PanelSignals::HidePanel->Dispatch({_wiring.tutorialPanelId});
  } catch (...) {
    _isCleaningUp = false;
    throw;
  }
  _isCleaningUp = false;
  TutorialStateChanged().Raise();
}

void TutorialManager::RegisterScenarioCleanup(Callback action) { _endActions.RegisterCleanup(std::move(action)); }

void TutorialManager::RegisterScenarioEndAction(Delegate<TutorialEndReason> action) {
  _endActions.RegisterEndAction(std::move(action));
}

void TutorialManager::RegisterScenarioCompletedAction(Callback action) {
  if (!action) return;
  RegisterScenarioEndAction(Delegate<TutorialEndReason>::Unowned([action](TutorialEndReason reason) {
    if (reason == TutorialEndReason::Completed) action();
  }));
}

void TutorialManager::RegisterScenarioSkippedAction(Callback action) {
  if (!action) return;
  RegisterScenarioEndAction(Delegate<TutorialEndReason>::Unowned([action](TutorialEndReason reason) {
    if (reason == TutorialEndReason::Skipped) action();
  }));
}

// Rewards.

void TutorialManager::ClaimTutorialReward(const Meta::Shop::RewardDefinition* reward) {
  if (!reward) return Log::Warning("TutorialManager: Tried to claim a null tutorial reward.");
  if (_wiring.onTutorialRewardClaimed) _wiring.onTutorialRewardClaimed->Raise(*reward);
}

Routine TutorialManager::ClaimTutorialRewardsRoutine(std::vector<std::optional<Meta::Shop::RewardDefinition>> rewards) {
  for (const std::optional<Meta::Shop::RewardDefinition>& reward : rewards) {
    if (!reward) continue;
    co_await EndOfFrame();
    if (_wiring.onTutorialRewardClaimed) _wiring.onTutorialRewardClaimed->Raise(*reward);
  }
}

Routine TutorialManager::ClaimAbilitiesTutorialRewardsRoutine() {
  co_await ClaimTutorialRewardsRoutine({_wiring.abilitiesTutorialDartReward, _wiring.abilitiesTutorialLampReward});
}

void TutorialManager::RegisterAbilitiesTutorialRewardsOnCompletion() {
  RegisterScenarioCompletedAction({this, [this] { StartRoutine(ClaimAbilitiesTutorialRewardsRoutine()); }});
}

void TutorialManager::CallGameMode(Game::GameMode mode) {
  if (_wiring.onGameModeCalled) _wiring.onGameModeCalled->Raise(EnumName(mode));
}

// Analytics.

void TutorialManager::SendTutorialDesignEvent(std::string_view status, TutorialId id) const {
  if (!_wiring.designEventAnalytics) return;
  const std::string name = EnumName(id);
  const CustomFields fields{{"TutorialID", name}, {"TutorialStatus", std::string(status)}, TimestampField()};
  _wiring.designEventAnalytics->Raise(
      {.costumFIelds = fields,
       .steps = {AnalyticsDesignEventPrefix::UserInteraction, "tutorial", std::string(status), name}});
  const std::string shortStatus = status == "auto_skip" ? "autoSkip" : std::string(status);
  _wiring.designEventAnalytics->Raise({.costumFIelds = fields, .steps = {"Tutorial", shortStatus, name}});
}

// What the screens report.

void TutorialManager::OnContinueRequested() { _continueRequested = true; }

void TutorialManager::OnTargetClicked(TutorialTargetId targetId) {
  if (!_inputGate.CanUseTarget(targetId)) return;
  _clickedTarget = targetId;
  if (IsTutorialPlaying() || Scenes::Active().name != SceneNames::kMenu) return;
  if (const std::optional<TutorialId> unlock = UnlockTutorialOf(targetId)) MarkTutorialObsolete(*unlock);
}

void TutorialManager::OnAbilityUsed(TutorialAbilityType type) { NotifyAbilityUsed(type); }

void TutorialManager::OnGuessSubmitted(const TutorialGuessSubmitData& data) { _submittedGuess = data; }

void TutorialManager::OnGuessRevealCompleted(const TutorialGuessProgress& progress) {
  if (_currentScenario || _runningRoutine || _saveService.IsDone(TutorialId::MarathonSkipAbility)) return;
  if (progress.isMarathonMode && progress.guessesRemaining == 1 && progress.currentMarathonStreak > 0) {
    TryPlay(TutorialId::MarathonSkipAbility, false);
  }
}

// Gameplay hooks.

bool TutorialManager::CanTypeInTutorial() const { return !_currentScenario || _inputGate.CanType(); }

bool TutorialManager::CanUseTutorialAbility(TutorialAbilityType type) const {
  return !_currentScenario || _inputGate.CanUseAbility(type);
}

bool TutorialManager::CanUseTutorialTarget(TutorialTargetId id) const {
  return !_currentScenario || !_inputGate.IsTargetBlocked(id);
}

bool TutorialManager::CanUseGameplayAction(TutorialTargetId id) const {
  if (!_currentScenario) return true;
  if (!_wiring.tutorialAllowsGameplayInput || _wiring.tutorialAllowsGameplayInput->Value()) return true;
  return _inputGate.IsTargetExplicitlyAllowed(id);
}

bool TutorialManager::TryConsumeGameplayTargetClick(TutorialTargetId id) {
  if (!_currentScenario) return false;
  if (_inputGate.IsTargetExplicitlyAllowed(id)) TutorialEvents::RaiseTargetClicked(id);
  return true;
}

bool TutorialManager::CanShowHintButtons(Game::GameMode gameMode, int currentLevel) const {
  if (!IsTutorialAllowedForInstallationBuild() || IsPlaying(TutorialId::Abilities)) return true;
  if (gameMode == Game::GameMode::Journey && currentLevel >= 2) return true;
  return _wiring.playerLevelInfo && _wiring.playerLevelInfo->Value().CurrentJourneyLevel > 1;
}

void TutorialManager::NotifyAbilityUsed(TutorialAbilityType type) {
  _usedAbility = type;
  if (!IsTutorialPlaying()) _saveService.MarkAbilityUsed(type);
}

bool TutorialManager::TryInterceptTutorialGuessSubmit(const std::string& rawGuess, bool isMeaningfulWord,
                                                      const std::string& languageName) {
  if (!_expectedGuess.IsWaiting()) return false;
  TutorialExpectedGuess::Verdict verdict = _expectedGuess.Judge(rawGuess, isMeaningfulWord, languageName);
  _submittedGuess = verdict.submitted;
  if (!verdict.correction) return false;
  if (ITutorialPanel* view = UI()) view->SetCharacterExpression(verdict.correction->expression);
  if (_correctionDialogueRoutine) StopRoutine(_correctionDialogueRoutine);
  _correctionDialogueRoutine = {};
  PlayCorrection(verdict.correction->term, std::move(verdict.correction->parameters));
  return true;
}

void TutorialManager::PlayCorrection(const std::string& term, TermParameters parameters) {
  ITutorialPanel* view = UI();
  if (!view || !view->PanelComponent().IsActiveAndEnabled()) return;
  _correctionDialogueRoutine = StartRoutine(view->PlayDialogueRoutine(term, std::move(parameters)));
}

void TutorialManager::NotifyTutorialWordRevealCompleted() {
  if (_expectedGuess.IsWaiting()) {
    _expectedGuess.NotifyRevealCompleted();
  } else if (_freePlay.IsWatching()) {
    const Game::Board::NewWordsTable* grid = TutorialWordsTable();
    if (grid && grid->IsOutOfGuesses()) _freePlay.ReportOutOfGuesses();
  }
}

Game::Board::NewWordsTable* TutorialManager::TutorialWordsTable() {
  if (!_tutorialWordsTable) _tutorialWordsTable = Scenes::Find<Game::Board::NewWordsTable>();
  if (!_tutorialWordsTable) Log::Error("NewWordsTable not found in scene!");
  return _tutorialWordsTable.Get();
}

bool TutorialManager::TryHandleTutorialFreeGuessWin() { return _freePlay.TryHandleWin(); }

bool TutorialManager::TryInterceptTutorialWin(Callback normalWinAction) {
  return _freePlay.TryInterceptWin(std::move(normalWinAction));
}

bool TutorialManager::TryInterceptTutorialLose(Callback normalLoseAction, Delegate<int> retryAction) {
  return _freePlay.TryInterceptLose(std::move(normalLoseAction), std::move(retryAction));
}

void TutorialManager::SetTutorialGameplayInputAllowed(bool isAllowed) {
  if (_wiring.tutorialAllowsGameplayInput) _wiring.tutorialAllowsGameplayInput->SetValue(isAllowed);
}

void TutorialManager::RegisterGameplayBridge(TutorialGameplayBridge& bridge) { _gameplayBridge = &bridge; }

void TutorialManager::UnregisterGameplayBridge(const TutorialGameplayBridge& bridge) {
  if (_gameplayBridge.Get() == &bridge) _gameplayBridge = nullptr;
}

// Waits.

Routine TutorialManager::WaitForContinue() {
  _continueRequested = false;
  while (_currentScenario && !_continueRequested) co_await NextFrame();
}

Routine TutorialManager::WaitForTargetClick(TutorialTargetId targetId) {
  _clickedTarget.reset();
  while (_currentScenario && _clickedTarget != targetId) co_await NextFrame();
}

Routine TutorialManager::WaitForAbilityUsed(TutorialAbilityType type) {
  _usedAbility.reset();
  while (_currentScenario && _usedAbility != type) co_await NextFrame();
}

Routine TutorialManager::WaitForExpectedGuess(std::string expectedGuess, std::string invalidWordTerm,
                                              std::string otherValidWordTerm,
                                              TutorialCharacterExpression invalidExpression,
                                              TutorialCharacterExpression undesiredExpression) {
  _submittedGuess.reset();
  _expectedGuess.Arm(std::move(expectedGuess), std::move(invalidWordTerm), std::move(otherValidWordTerm),
                     invalidExpression, undesiredExpression);
  while (_currentScenario && !_expectedGuess.WasSubmitted()) co_await NextFrame();
  while (_currentScenario && !_expectedGuess.IsRevealCompleted()) co_await NextFrame();
  _expectedGuess.Disarm();
}

Routine TutorialManager::WaitForFreeGuessResult() {
  while (_currentScenario && _freePlay.Result() == TutorialFreeGuessResult::None) co_await NextFrame();
}

void TutorialManager::BeginWatchingFreeGuessResult() { _freePlay.BeginWatching(); }

void TutorialManager::ReleaseBlockedTutorialWin() {
  if (const Callback win = _freePlay.TakeHeldWin()) win();
}

void TutorialManager::ClearLastTutorialGuesses(int count) {
  if (const Delegate<int> retry = _freePlay.TakeHeldRetry()) retry(count);
}

}  // namespace Brackenhold::Meta::Tutorial
