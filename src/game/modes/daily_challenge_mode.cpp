/*
 * Runs a daily-challenge round on top of SavedLevelMode. The stored selection decides the day and
 * whether the round is normal or Plus, and InitializeLevel copies it into the fields that the save
 * slot, the save key and the result views depend on. Progress is reloaded from storage for the
 * current language before each change and written back whole. A win or loss closes the round
 * through `_isFinished`; the callbacks given to the result views then restart it, move on to Plus,
 * or end it.
 */
#include "game/modes/daily_challenge_mode.h"

#include <fmt/format.h>

#include "ads/level_interstitial_gate.h"
#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "foundation/acquisition/ua_milestones.h"
#include "foundation/attribution/attribution.h"
#include "foundation/logging/my_debug.h"
#include "game/language/language_events.h"
#include "game/menu/menu_events.h"
#include "game/modes/level_events.h"
#include "game/words/share_guess_pattern_formatter.h"
#include "meta/daily/daily_challenge_selection_data.h"
#include "meta/daily/progress/daily_challenge_progress_storage.h"
#include "meta/daily/results/daily_challenge_result_data.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {
namespace {

using Meta::Daily::DailyChallengeService;
namespace Storage = Meta::Daily::DailyChallengeProgressStorage;

Meta::Daily::DailyChallengeSelectionData Selection() {
  // With nothing selected, a default selection is used instead of failing.
  return Meta::Daily::dailyChallengeSelectionVariable->Value().value_or(Meta::Daily::DailyChallengeSelectionData{});
}

}  // namespace

IGameMode& BuildDailyChallengeMode(Node& parent) { return parent.AddChild("DailyChallenge").Add<DailyChallengeMode>(); }

DailyChallengeMode::DailyChallengeMode()
    : SavedLevelMode({Modes::DailyChallenge, GameMode::DailyChallenge, Ui::LurbinPanelIds::DAILYCHALLENGEFAILEDVIEW,
                      Ui::LurbinPanelIds::DAILYCHALLENGEWINVIEW}) {}

int DailyChallengeMode::BaseWinReward() const { return Pelm::Config::EconomyPrefs::CurrentInstance().baseWinRewardDC; }

int DailyChallengeMode::BaseWinXp() const { return Pelm::Config::EconomyPrefs::CurrentInstance().baseWinXpDC; }

std::string DailyChallengeMode::SaveKey() const { return ObjectName(_dayIndex, _isPlus); }

std::string DailyChallengeMode::ObjectName(int dayIndex, bool isPlus) {
  // Day 12 gives "DailyChallenge_12_Plus" or "DailyChallenge_12_Normal", so the two rounds of a
  // day never share a key.
  return fmt::format("DailyChallenge_{}_{}", dayIndex, isPlus ? "Plus" : "Normal");
}

std::shared_ptr<Meta::Daily::DailyChallengeProgress> DailyChallengeMode::GetFreshProgress() {
  std::shared_ptr<Meta::Daily::DailyChallengeProgress> progress = Storage::Load(CurrentLanguage());
  // The variable and the caller share one progress object. Edits made through the returned pointer
  // are therefore already in the variable, and callers that want listeners to hear of them only
  // have to call Publish.
  Meta::Daily::dailyChallengeProgressVariable->SetValue(progress);
  return progress;
}

// Returns a reference into `day`, so the progress that owns the day must stay alive while it is
// used.
std::optional<LevelSaveDataModel>& DailyChallengeMode::SlotOf(Meta::Daily::DailyChallengeDayProgress& day) const {
  return _isPlus ? day.plusSave : day.normalSave;
}

void DailyChallengeMode::EnsureSaveDataInitialized(LevelSaveDataModel& save) const {
  // Zero, as in a save that never had a limit set, is turned into the explicit "no value" mark;
  // any other limit is kept.
  if (save.maxAttempts == 0) save.maxAttempts = LevelSaveDataModel::kNoValue;
  save.gameMode = Modes::DailyChallenge;
  save.isDailyChallengePlus = _isPlus;
}

LevelSaveDataModel DailyChallengeMode::GetLevelSaveDataModel() const {
  // The returned pointer is gone after this line, but the slot stays valid because
  // dailyChallengeProgressVariable holds the same progress.
  std::optional<LevelSaveDataModel>& slot = SlotOf(GetFreshProgress()->GetOrCreateDay(_dayIndex));
  // An empty slot yields a new save for this day; the slot itself stays empty until
  // SaveLevelSaveDataModel writes it.
  LevelSaveDataModel save = slot.value_or(LevelSaveDataModel{.currentLevel = _dayIndex});
  EnsureSaveDataInitialized(save);
  return save;
}

void DailyChallengeMode::SaveLevelSaveDataModel(const LevelSaveDataModel& save) {
  const std::shared_ptr<Meta::Daily::DailyChallengeProgress> progress = GetFreshProgress();
  std::optional<LevelSaveDataModel>& slot = SlotOf(progress->GetOrCreateDay(_dayIndex));
  slot = save;
  // Runs on the stored copy, so what reaches storage carries this mode and the right Plus mark
  // whatever the caller passed.
  EnsureSaveDataInitialized(*slot);
  Storage::Save(progress.get(), CurrentLanguage());
}

void DailyChallengeMode::InitializeLevel(LoadLevelDataModel level) {
  const Meta::Daily::DailyChallengeSelectionData selection = Selection();
  // These fields must be set before StartSavedLevel: SaveKey and SlotOf read them, and with old
  // values the board would be taken from another day or from the other round of the same day.
  _dayIndex = selection.dayIndex;
  _isPlus = selection.isPlus;
  _cost = selection.cost;
  Ads::LevelInterstitialGate::EnterLevel(Modes::DailyChallenge, languageVariable->Value().name,
                                         fmt::format("{}_{}", _dayIndex, _isPlus ? "Plus" : "Normal"), false);
  _isFinished = false;
  level.CurrentLevel = _dayIndex;
  level.DailyChallengeMonth = selection.month;
  level.DailyChallengeDay = selection.day;
  level.IsDailyChallengePlus = _isPlus;
  // A lost board starts over; a won one is never spent, and is won again once it is rebuilt.
  StartSavedLevel(std::move(level));
  MyDebug::Verbose("--------> Current Level Word :{}", Text::ToUtf8(GetCurrentWord()));
}

void DailyChallengeMode::ReportLevelStart(int level) const {
  SavedLevelMode::ReportLevelStart(level);
  // An empty token means that no such event is set up, and then only the base report is made.
  if (const std::string token = Attribution::EventToken("dailyChallengeLevelStart"); !token.empty()) {
    Attribution::TrackToken(token);
  }
}

void DailyChallengeMode::WinLevel() {
  // The first result counts: a second win, or a win after a loss, would otherwise record and
  // reward the round again.
  if (_isFinished) return;
  _isFinished = true;
  const std::string pattern =
      ShareGuessPatternFormatter::Format(Level().SaveData->guesses, languageVariable->Value().isRTL);
  // Comes before the win view, which reads the day's completion marks to decide what to offer.
  MarkCompleted();
  RecordWin(pattern);
  UaMilestones::ReportDailyChallengeCompleted();
  CallLater(kWinViewDelaySeconds, {this, &DailyChallengeMode::ShowWinView});
}

void DailyChallengeMode::MarkCompleted() {
  // An initialized service records the completion by itself. The lines below are the fallback,
  // which marks the day directly, tells listeners and saves.
  if (DailyChallengeService::IsInitialized()) return DailyChallengeService::RecordCompletion(_dayIndex, _isPlus);
  const std::shared_ptr<Meta::Daily::DailyChallengeProgress> progress = GetFreshProgress();
  Meta::Daily::DailyChallengeDayProgress& day = progress->GetOrCreateDay(_dayIndex);
  (_isPlus ? day.plusCompleted : day.normalCompleted) = true;
  Meta::Daily::dailyChallengeProgressVariable->Publish();
  Storage::Save(progress.get(), CurrentLanguage());
}

void DailyChallengeMode::ShowWinView() {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  std::shared_ptr<Meta::Daily::DailyChallengeProgress> progress = Meta::Daily::dailyChallengeProgressVariable->Value();
  // The variable may still be empty when nothing has loaded progress yet, so it is filled from
  // storage.
  if (!progress) progress = GetFreshProgress();
  const Meta::Daily::DailyChallengeDayProgress& day = progress->GetOrCreateDay(_dayIndex);
  // Plus is offered only after a normal round and while that day's Plus is not completed. It is
  // free only on the current day and once: with today at 12, winning normal day 12 offers a free
  // Plus, while winning day 11 offers one at `_cost`.
  const bool hasPlus = !_isPlus && !day.plusCompleted;
  const bool isFree =
      hasPlus && _dayIndex == DailyChallengeService::GetCurrentDayIndex(*languageVariable) && !day.plusFreePlayUsed;
  const Meta::Daily::DailyChallengeSelectionData selection = Selection();
  // The level is shown one higher than stored, so a CurrentLevel of 11 appears as 12. When there
  // is no Plus to offer, onPlayPlus still gets a working callback, which ends the round.
  Meta::Daily::DailyChallengeWinViewData data{
      .level = finished.CurrentLevel + 1,
      .attempts = finished.AttemptsUsed,
      .maxAttempts = finished.MaxAttempts,
      .guessPattern = finished.GuessPattern,
      .coinsEarned = CalculatePrize(true, finished.AttemptsUsed, finished.MaxAttempts),
      .xpEarned = CalculateXpPrize(true, finished.AttemptsUsed, finished.MaxAttempts),
      .baseXpEarned = BaseWinXp(),
      .baseCoinsEarned = BaseWinReward(),
      .hasPlusMode = hasPlus,
      .isPlusModeFree = isFree,
      .cost = _cost,
      .month = selection.month,
      .day = selection.day,
      .monthKey = DailyChallengeService::GetMonthKey(DailyChallengeService::DateOfDay(_dayIndex)),
      .onPlayPlus = hasPlus ? Callback{this, &DailyChallengeMode::StartPlusChallenge}
                            : Callback{this, &DailyChallengeMode::OnGameFinished},
      .onBackToMenu = {this, &DailyChallengeMode::OnGameFinished},
      .onBackToCalendar = {this, &DailyChallengeMode::OnBackToCalendar}};
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::DAILYCHALLENGEWINVIEW, std::move(data)});
}

// No heart is taken, and the board stays as it was lost until a retry, the way out or the next start empties it.
void DailyChallengeMode::LoseLevel() {
  if (_isFinished) return;
  _isFinished = true;
  // The board stops listening before the result is handled, so no further input reaches a lost
  // round.
  UnsubscribeToEvents();
  FinishLevel(false, CurrentAttempt(), {});
  SubmitNewRecord(Result::Lose);
  ShowFailView();
  HideKeyboard();
}

void DailyChallengeMode::ShowFailView() {
  SendLevelAnalytics(BrackenholdProgressionStatus::FailLevel, _dayIndex);
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::DAILYCHALLENGEFAILEDVIEW,
       Meta::Daily::DailyChallengeLoseViewData{.onRetry = {this, &DailyChallengeMode::RestartLevel},
                                               .onExit = {this, &DailyChallengeMode::OnGameFinished},
                                               .onBack = {this, &DailyChallengeMode::OnBackToCalendar},
                                               .cost = _cost}});
}

void DailyChallengeMode::RestartLevel() {
  // The save is emptied before the reset is raised, so whoever rebuilds the board on that event
  // finds no lost guesses. The day's completion marks are not touched here.
  MakeSaveDataEmpty(_dayIndex);
  _isFinished = false;
  onResetGame.Raise();
}

void DailyChallengeMode::OnGameFinished() {
  MakeSaveDataEmpty(_dayIndex);
  onGameOver.Raise();
}

void DailyChallengeMode::OnBackToCalendar() {
  // Set before the round ends, because onGameOver may lead straight to the menu, which looks at
  // this flag to open the calendar.
  openDailyChallengeCalendarOnMenuVariable->SetValue(true);
  OnGameFinished();
}

void DailyChallengeMode::StartPlusChallenge() {
  const std::shared_ptr<Meta::Daily::DailyChallengeProgress> progress = GetFreshProgress();
  Meta::Daily::DailyChallengeDayProgress& day = progress->GetOrCreateDay(_dayIndex);
  // The same test as isFree in ShowWinView, and the two must stay alike. The free play is marked
  // and saved before the round starts, so leaving the Plus round early does not give it back.
  if (_dayIndex == DailyChallengeService::GetCurrentDayIndex(*languageVariable) && !day.plusFreePlayUsed) {
    day.plusFreePlayUsed = true;
    Meta::Daily::dailyChallengeProgressVariable->Publish();
    Storage::Save(progress.get(), CurrentLanguage());
  }
  // Starting from the current selection keeps its month and day; only the fields set below are
  // replaced.
  Meta::Daily::DailyChallengeSelectionData plus = Selection();
  plus.dayIndex = _dayIndex;
  plus.isPlus = true;
  plus.cost = _cost;
  // Must be stored before the reset: InitializeLevel takes the round from this selection, and
  // `_isPlus` and `_isFinished` keep their old values until it runs.
  Meta::Daily::dailyChallengeSelectionVariable->SetValue(plus);
  onResetGame.Raise();
}

}  // namespace Brackenhold::Game
