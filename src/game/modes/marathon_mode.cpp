#include "game/modes/marathon_mode.h"

#include <algorithm>

#include "backend/data/config/ability_config.h"
#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "foundation/acquisition/ua_milestones.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/level_events.h"
#include "game/modes/level_saves.h"
#include "game/resources/resource_events.h"
#include "game/statistics/stats_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {
namespace {

using Ui::LurbinPanelIds;
using Ui::PanelSignals::HidePanel;
using Ui::PanelSignals::ShowPanel;

constexpr double kWinViewDelaySeconds = 3;
constexpr double kFailedViewDelaySeconds = 2;
constexpr int kExtraGuessCount = 2;

const Config::Economy& Economy() { return Config::EconomyPrefs::CurrentInstance(); }

}  // namespace

IGameMode& BuildMarathonMode(Node& parent) { return parent.AddChild("Marathon").Add<MarathonMode>(); }

void MarathonMode::InitializeLevel(LoadLevelDataModel level) {
  // A round whose guesses were all used, and that was never left through its views, starts over.
  if (LevelSaves::IsSpent(Save(), level.ExtraGuesses)) MakeSaveDataEmpty(level.CurrentLevel);
  LevelSaveDataModel& save = Save();

  // An interrupted round keeps its answer, and the dictionary and length follow it.
  const std::u16string word = save.currentWord.empty() ? level.CurrentWord : save.currentWord;
  currentWordVariable->SetValue(word);
  Log::Info("[Marathon Mode] Current Word: {}", Text::ToUtf8(word));
  LevelSaves::PlayWord(level, word);
  level.SaveData = SharedSave();

  if (!save.isLevelStartedBefore) SendProgression(BrackenholdProgressionStatus::StartLevel, level.CurrentLevel);
  // A round resumed after extra guesses keeps its eight attempts.
  if (save.maxAttempts != LevelSaveDataModel::kNoValue) level.MaxAttempts = save.maxAttempts;

  ShowKeyboard();
  loadLevelVariable->SetValue(level);
  RaiseLevelLoaded();

  save.currentLevel = level.CurrentLevel;
  save.currentWord = word;
  save.isLevelStartedBefore = true;
  save.maxAttempts = level.MaxAttempts;
  WriteSave();
  SubscribeToEvents();

  // The app was left during the reveal of the winning guess: the board shows it again, and the win counts now.
  if (LevelSaves::EndsInWin(save)) WinLevel();
}

void MarathonMode::WinLevel() {
  const int used = CurrentAttempt();
  MakeSaveDataEmpty(Level().CurrentLevel);
  UnsubscribeToEvents();
  SendProgression(BrackenholdProgressionStatus::CompleteLevel, Level().CurrentLevel);
  UaMilestones::ReportMarathonLevelCompleted();
  // The level manager adds one to the streak.
  FinishLevel(true, used);
  SubmitNewRecord(Result::Win);
  CallLater(kWinViewDelaySeconds, {this, &MarathonMode::ShowWinView});
  HideKeyboard();
}

void MarathonMode::ShowWinView() {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  Board::MarathonWinViewData data;
  data.score = finished.Score;
  data.attempts = finished.AttemptsUsed;
  data.maxAttempts = finished.MaxAttempts;
  data.streakNumber = Level().CurrentLevel;
  data.coinsEarned = CalculatePrize(true, finished.AttemptsUsed, finished.MaxAttempts);
  data.xpEarned = CalculateXpPrize(true, finished.AttemptsUsed, finished.MaxAttempts);
  data.baseCoinsEarned = Economy().baseWinRewardMarathon;
  data.baseXpEarned = Economy().baseWinXpMarathon;
  data.onNext = {this, &MarathonMode::NextLevel};
  data.onBackToMenu = {this, &MarathonMode::OnGameFinished};
  ShowPanel->Dispatch({LurbinPanelIds::MARATHONWINVIEW, std::move(data)});
}

void MarathonMode::NextLevel() {
  HidePanel->Dispatch({LurbinPanelIds::MARATHONWINVIEW});
  onResetGame.Raise();
}

void MarathonMode::OnGameFinished() {
  MakeSaveDataEmpty(Level().CurrentLevel);
  onGameOver.Raise();
}

void MarathonMode::LoseLevel() {
  ResetStreakOnLoseLevel();
  ConsumeHeart();
  UnsubscribeToEvents();
  HideKeyboard();
  // The level manager counts the round as played.
  FinishLevel(false, CurrentAttempt());
  SubmitNewRecord(Result::Lose);
  // The save stays, so that the round can go on with extra guesses.
  CallLater(kFailedViewDelaySeconds, {this, &MarathonMode::HandleFailedView});
}

void MarathonMode::ConsumeHeart() {
  const ConsumeResourceModel heart{
      .type = ResourceType::Heart, .amount = 1, .reason = "loseGame", .source = "marathon"};
  consumeResourceGameEvent->Raise(heart);
  // Nothing during unlimited hearts, and then nothing is given back.
  _lastLoseHeartDebit = heart.appliedAmount;
}

void MarathonMode::HandleFailedView() {
  if (Save().hasExtraGuess) return HandleSaveStreak();
  ShowNoGuessView();
}

void MarathonMode::ShowNoGuessView() {
  ShowPanel->Dispatch({LurbinPanelIds::NOGUESSVIEW,
                       Board::NoGuessViewData{.noThanks = {this, &MarathonMode::HandleSaveStreak},
                                              .extraGuess = {this, &MarathonMode::OnPlayerAddSomeExtraGuess},
                                              .cost = Config::AbilityConfigPrefs::CurrentInstance().extraGuessCost,
                                              .wordLength = WordLength(),
                                              .guessHistory = Save().guesses}});
}

void MarathonMode::HandleSaveStreak() {
  HidePanel->Dispatch({LurbinPanelIds::NOGUESSVIEW});
  // The round's level number is the streak that it started with.
  if (Level().CurrentLevel > 0) return ShowSaveStreak();
  ShowFailView();
}

void MarathonMode::ShowSaveStreak() {
  ShowPanel->Dispatch({LurbinPanelIds::MARATHONSAVESTREAK,
                       Board::MarathonSaveStreakViewData{.onSaveStreak = {this, &MarathonMode::SaveStreak},
                                                         .noThanks = {this, &MarathonMode::ResetStreak},
                                                         .currentStreak = Level().CurrentLevel,
                                                         .cost = Economy().SaveStreakPrice}});
}

void MarathonMode::SaveStreak() {
  onSaveStreak.Raise();
  HidePanel->Dispatch({LurbinPanelIds::MARATHONSAVESTREAK});
  RestartLevel();
}

void MarathonMode::ResetStreak() {
  HidePanel->Dispatch({LurbinPanelIds::MARATHONSAVESTREAK});
  ShowFailView();
}

void MarathonMode::ShowFailView() {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  // Only a round that really ends here counts as failed, not one saved by extra guesses or a streak save.
  SendProgression(BrackenholdProgressionStatus::FailLevel, Level().CurrentLevel);
  Board::MarathonLoseViewData data;
  data.currentWord = finished.CurrentWord;
  data.score = finished.Score;
  data.attempts = finished.AttemptsUsed;
  data.maxAttempts = finished.MaxAttempts;
  data.onRetry = {this, &MarathonMode::RestartLevel};
  data.onExit = {this, &MarathonMode::OnGameFinished};
  ShowPanel->Dispatch({LurbinPanelIds::MARATHONFAILEDVIEW, std::move(data)});
}

void MarathonMode::RestartLevel() {
  MakeSaveDataEmpty(Level().CurrentLevel);
  // The check takes no heart; without one it shows where to get one, and the board stays.
  canConsumeResourceGameEvent->Raise(ResourceType::Heart, 1, {this, &MarathonMode::ResetGameCallback});
}

void MarathonMode::ResetGameCallback(bool hasHeart) {
  if (!hasHeart) return;
  HidePanel->Dispatch({LurbinPanelIds::MARATHONFAILEDVIEW});
  onResetGame.Raise();
}

void MarathonMode::OnPlayerAddSomeExtraGuess() {
  AddHeartOnExtraGuess();
  // Bought already: a second tap must neither add rows again nor hear every guess twice.
  if (Save().hasExtraGuess || CurrentAttempt() >= MaxAttempts() + 1) return;

  HidePanel->Dispatch({LurbinPanelIds::NOGUESSVIEW});
  SubscribeToEvents();
  ShowKeyboard();
  loadLevelVariable->Edit().ExtraGuesses = kExtraGuessCount;
  LevelSaveDataModel& save = Save();
  save.hasExtraGuess = true;
  save.maxAttempts = MaxAttempts() + kExtraGuessCount;
  WriteSave();

  extraGuessGameEvent->Raise(Level());
  // The level manager hears the round's end again and puts the streak back.
  onExtraGuess.Raise();
  onRemoveLastRecord->Raise();
  RaiseLevelLoaded();
}

void MarathonMode::AddHeartOnExtraGuess() {
  if (_lastLoseHeartDebit < 1) return;
  addResourceGameEvent->Raise(
      {.type = ResourceType::Heart, .amount = _lastLoseHeartDebit, .reason = "buyExtraGuess", .source = "restart"});
  _lastLoseHeartDebit = 0;
}

// A skipped round has no result and no record: the streak and the played count stay.
void MarathonMode::SkipLevel() {
  UnsubscribeToEvents();
  HideKeyboard();
  SaveStreak();
  HidePanel->Dispatch({LurbinPanelIds::CONFIRMVIEW});
}

int MarathonMode::CalculatePrize(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return Economy().baseWinRewardMarathon + std::max(0, maxAttempts - attemptsUsed);
}

int MarathonMode::CalculateXpPrize(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return Economy().baseWinXpMarathon + std::max(0, maxAttempts - attemptsUsed);
}

void MarathonMode::SubscribeToEvents() {
  SavedLevelMode::SubscribeToEvents();
  Board::onTryUsingSkipLevel->RegisterListener({this, &MarathonMode::SkipLevel});
}

void MarathonMode::UnsubscribeToEvents() {
  SavedLevelMode::UnsubscribeToEvents();
  Board::onTryUsingSkipLevel->UnregisterListener({this, &MarathonMode::SkipLevel});
}

}  // namespace Brackenhold::Game
