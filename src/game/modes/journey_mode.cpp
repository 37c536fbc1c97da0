/*
 * Plays one numbered level from its saved board to a result view. InitializeLevel discards a board
 * left from another level before the base class starts the saved one. The end of a level comes in
 * through OnSolved or OnOutOfGuesses, where a running lesson may hold it back; otherwise the
 * result is recorded at once and its view follows after a delay. The views' buttons lead to
 * onResetGame or onGameOver, which the level manager answers by destroying this object, so raising
 * either must be the last step.
 */
#include "game/modes/journey_mode.h"

#include <algorithm>

#include "ads/level_interstitial_gate.h"
#include "backend/data/config/economy_config.h"
#include "engine/scene/node.h"
#include "foundation/acquisition/ua_milestones.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/attribution/attribution.h"
#include "game/board/views/result_view_data.h"
#include "game/board/views/rewarded_share_view.h"
#include "game/language/language_events.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/modes/level_events.h"
#include "game/modes/level_saves.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "game/words/share_guess_pattern_formatter.h"
#include "meta/shop/rewards/rewarded_share_scheduler.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {

IGameMode& BuildJourneyMode(Node& parent) { return parent.AddChild("Journey").Add<JourneyMode>(); }

void JourneyMode::InitializeLevel(LoadLevelDataModel level) {
  Ads::LevelInterstitialGate::EnterLevel(Modes::Journey, languageVariable->Value().name,
                                         std::to_string(level.CurrentLevel), false);
  // The save key is the same for every Journey level, so a board of level 11 found when level 12
  // starts has to be emptied first.
  if (LevelSaves::IsForAnotherLevel(Save(), level.CurrentLevel)) MakeSaveDataEmpty(level.CurrentLevel);
  StartSavedLevel(std::move(level));
  // Reads the number through Level() because `level` has been moved from.
  ScheduleRewardedShare(Level().CurrentLevel);
}

void JourneyMode::ScheduleRewardedShare(int level) {
  if (_isRewardedShareScheduled || !Meta::Shop::RewardedShareScheduler::ShouldShow(level, CurrentLanguageName()))
    return;
  // The popup opens later, so the level is kept for both the scheduler's mark and the view data.
  _rewardedShareLevel = level;
  _isRewardedShareScheduled = true;
  CallLater(RewardedShareShowDelay, {this, &JourneyMode::ShowRewardedShareView});
}

void JourneyMode::ShowRewardedShareView() {
  // The offer counts as shown when the popup is requested, not when it is scheduled.
  Meta::Shop::RewardedShareScheduler::MarkShown(_rewardedShareLevel, CurrentLanguageName());
  Ui::PanelSignals::ShowPopup->Dispatch(
      {Ui::LurbinPanelIds::REWARDEDSHAREVIEW,
       Board::RewardedShareViewData{.coinReward = Pelm::Config::EconomyPrefs::CurrentInstance().RewardedSharePrize,
                                    .journeyLevel = _rewardedShareLevel}});
}

int JourneyMode::BaseWinReward() const { return Pelm::Config::EconomyPrefs::CurrentInstance().baseWinRewardJourney; }

int JourneyMode::BaseWinXp() const { return Pelm::Config::EconomyPrefs::CurrentInstance().baseWinXpJourney; }

void JourneyMode::ReportLevelStart(int level) const {
  SavedLevelMode::ReportLevelStart(level);
  Attribution::TrackLevelStart(level);
}

void JourneyMode::OnSolved() {
  // With no tutorial, or one that declines, the win goes ahead here. When it intercepts, nothing
  // more happens until the lesson calls the WinLevel callback it was handed.
  if (ITutorialGate* tutorial = TutorialGate();
      tutorial && tutorial->TryInterceptTutorialWin({this, &JourneyMode::WinLevel})) {
    return;
  }
  WinLevel();
}

void JourneyMode::OnOutOfGuesses() {
  // A lesson that intercepts gets two ways on: accept the loss, or take back some guesses and let
  // the player try again.
  if (ITutorialGate* tutorial = TutorialGate();
      tutorial && tutorial->TryInterceptTutorialLose({this, &JourneyMode::LoseLevel},
                                                     {this, &JourneyMode::ClearLastGuessesForTutorial})) {
    return;
  }
  LoseLevel();
}

void JourneyMode::WinLevel() {
  const std::string pattern =
      ShareGuessPatternFormatter::Format(Level().SaveData->guesses, languageVariable->Value().isRTL);
  RecordWin(pattern);
  UaMilestones::ReportJourneyLevelCompleted();
  CallLater(kWinViewDelaySeconds, {this, &JourneyMode::ShowWinView});
}

void JourneyMode::ShowWinView() {
  // Runs after the delay, so it works from the published result and not from values held by
  // WinLevel.
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  Board::JourneyWinViewData data;
  FillWinView(data);
  data.currentWord = finished.CurrentWord;
  data.guessPattern = finished.GuessPattern;
  data.level = finished.CurrentLevel;
  data.onNext = {this, &JourneyMode::NextLevel};
  data.onBackToMenu = {this, &JourneyMode::OnGameFinished};
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::JOURNEYWINVIEW, std::move(data)});
  JourneyLevelResultSignals::Raise(finished.CurrentLevel, true);
}

void JourneyMode::LoseLevel() {
  RecordLoss("journey");
  CallLater(kFailedViewDelaySeconds, {this, &JourneyMode::HandleFailedView});
}

void JourneyMode::HandleFailedView() {
  // hasExtraGuess means the offer of more guesses was already used for this level, so a second
  // loss goes straight to the fail view. Otherwise the offer is shown first, with ShowFailView as
  // its callback.
  if (Save().hasExtraGuess) return ShowFailView();
  ShowNoGuessView({this, &JourneyMode::ShowFailView});
}

void JourneyMode::ShowFailView() {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  // Sent here and not in LoseLevel, so a loss that goes on with extra guesses is not reported as a
  // failed level.
  SendLevelAnalytics(BrackenholdProgressionStatus::FailLevel, finished.CurrentLevel);
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::NOGUESSVIEW});
  Board::JourneyLoseViewData data;
  FillLoseView(data);
  data.onRetry = {this, &JourneyMode::RestartLevel};
  data.onExit = {this, &JourneyMode::OnGameFinished};
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::JOURNEYFAILEDVIEW, std::move(data)});
  JourneyLevelResultSignals::Raise(finished.CurrentLevel, false);
}

void JourneyMode::NextLevel() {
  // A second press while the win view is still hiding would otherwise ask for the next level
  // twice.
  if (_isMovingToNextLevel) return;
  _isMovingToNextLevel = true;
  Ui::PanelSignals::HidePanel->Dispatch(
      {Ui::LurbinPanelIds::JOURNEYWINVIEW, Ui::PanelHideMode::Default, {this, &JourneyMode::ResetAfterWinViewHidden}});
}

void JourneyMode::ResetAfterWinViewHidden() {
  // Cleared before the event, since the level manager tears this mode down in response to it.
  _isMovingToNextLevel = false;
  onResetGame.Raise();
}

void JourneyMode::OnGameFinished() {
  // Emptied while the mode still exists; onGameOver makes the level manager destroy it.
  MakeSaveDataEmpty(Level().CurrentLevel);
  onGameOver.Raise();
}

void JourneyMode::ClearLastGuessesForTutorial(int count) {
  std::vector<GuessFeedback>& guesses = Save().guesses;
  if (guesses.empty()) return;
  // The count is clamped to what is on the board: with 4 guesses, 2 leaves 2, 9 leaves none and a
  // negative count leaves all 4.
  guesses.resize(guesses.size() - std::min<std::size_t>(std::max(count, 0), guesses.size()));
  UpdateSaveData();
  // Listeners redraw from the loaded level, so it must carry the shortened save before the event
  // is raised.
  loadLevelVariable->Edit().SaveData = SharedSave();
  RaiseLevelLoaded();
}

void JourneyMode::ClearCurrentLevelProgressForTutorial() {
  LevelSaveDataModel& save = Save();
  const LoadLevelDataModel& level = Level();
  // Both flags are worked out before the save is overwritten, because `save` refers to the live
  // object.
  const bool hadProgress = !save.guesses.empty() || !save.revealedLetters.empty() || !save.removedLetters.empty() ||
                           save.hasExtraGuess || level.ExtraGuesses != 0;
  // A changed row count also needs a redraw: a save of 8 attempts in a level of 6 notifies even
  // with no guesses. kNoValue means no count was stored and does not count as a difference.
  const bool notify =
      hadProgress || (save.maxAttempts != LevelSaveDataModel::kNoValue && save.maxAttempts != level.MaxAttempts);
  // Fields not named here return to their defaults, which drops guesses, hints and the extra guess
  // while the level and its word stay.
  save = {.currentLevel = level.CurrentLevel,
          .currentWord = currentWordVariable->Value(),
          .isLevelStartedBefore = true,
          .gameMode = Modes::Journey};
  LoadLevelDataModel& edited = loadLevelVariable->Edit();
  edited.SaveData = SharedSave();
  edited.ExtraGuesses = 0;
  UpdateSaveData();
  if (notify) RaiseLevelLoaded();
}
}  // namespace Brackenhold::Game
