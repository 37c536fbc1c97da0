#include "game/modes/saved_level_mode.h"

#include <algorithm>
#include <iterator>

#include "backend/data/config/ability_config.h"
#include "backend/data/config/ads_config.h"
#include "engine/core/saturating.h"
#include "engine/core/waits.h"
#include "foundation/analytics/analytics_events.h"
#include "game/board/guess_events.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/modes/level_saves.h"
#include "game/progress/level_up_panel.h"
#include "game/resources/pending_win_prize.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_events.h"
#include "game/words/word_letter_validator.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {
namespace {

constexpr int kExtraGuessCount = 2;

std::string_view KeyboardPanel() {
  return languageVariable->Value().isRTL ? Ui::LurbinPanelIds::KEYBOARDPERSIAN : Ui::LurbinPanelIds::KEYBOARDENGLISH;
}

}  // namespace

const LoadLevelDataModel& SavedLevelMode::Level() { return loadLevelVariable->Value(); }

void SavedLevelMode::StartSavedLevel(LoadLevelDataModel level) {
  // A level whose guesses were all used, and that was never left through its views, starts over.
  if (LevelSaves::IsSpent(Save(), level.ExtraGuesses)) MakeSaveDataEmpty(level.CurrentLevel);
  LevelSaveDataModel& save = Save();

  // An interrupted level keeps its answer, and the dictionary and length follow it.
  const std::u16string word = save.currentWord.empty() ? level.CurrentWord : save.currentWord;
  currentWordVariable->SetValue(word);
  LevelSaves::PlayWord(level, word);
  level.SaveData = _save;

  if (!save.isLevelStartedBefore) ReportLevelStart(level.CurrentLevel);
  // A level resumed after extra guesses keeps its eight rows, and its last two stay extra guesses, so that a win pays
  // and shows what it would have without the restart.
  if (save.maxAttempts != LevelSaveDataModel::kNoValue) {
    level.ExtraGuesses = save.hasExtraGuess && save.maxAttempts > kExtraGuessCount ? kExtraGuessCount : 0;
    level.MaxAttempts = save.maxAttempts - level.ExtraGuesses;
  }

  ShowKeyboard();
  loadLevelVariable->SetValue(level);
  RaiseLevelLoaded();

  save.currentLevel = level.CurrentLevel;
  save.currentWord = word;
  save.isLevelStartedBefore = true;
  save.maxAttempts = level.AllowedAttempts();
  UpdateSaveData();
  SubscribeToEvents();

  // The app was left during the reveal of the winning guess: the board shows it again, and the win counts now.
  if (EndsInWin(save)) CheckGameFinish();
}

void SavedLevelMode::RestartLevel() {
  MakeSaveDataEmpty(Level().CurrentLevel);
  // The check takes no heart; without one it shows where to get one, and the board stays.
  canConsumeResourceGameEvent->Raise(ResourceType::Heart, 1, {this, &SavedLevelMode::ResetGameCallback});
}

void SavedLevelMode::ResetGameCallback(bool hasHeart) {
  if (!hasHeart) return AwaitHeart();
  VariableOf(ResourceType::Heart).changed.UnregisterListener({this, &SavedLevelMode::OnHeartsChanged});
  Ui::PanelSignals::HidePanel->Dispatch({_kind.failedViewId});
  onResetGame.Raise();
}

// The check has shown where to get a heart. One got there starts the level again: a streak save or a skip leaves no
// retry button behind to tap, and the player who tapped retry meant it.
void SavedLevelMode::AwaitHeart() {
  ResourceVariable& hearts = VariableOf(ResourceType::Heart);
  hearts.changed.UnregisterListener({this, &SavedLevelMode::OnHeartsChanged});
  hearts.changed.RegisterListener({this, &SavedLevelMode::OnHeartsChanged});
}

void SavedLevelMode::OnHeartsChanged(ResourceVariable* hearts) {
  if (hearts->Value().currentValue >= 1 || hearts->Value().IsUnlimited()) RestartLevel();
}

std::u16string SavedLevelMode::GetCurrentWord() const { return currentWordVariable->Value(); }

bool SavedLevelMode::CheckGuess(const GuessFeedback& guess) const { return IsSolved(guess); }

int SavedLevelMode::CalculateScore(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return std::max(0, maxAttempts - attemptsUsed + 1);
}

// The base prizes are served, so the sums stop at the largest balance rather than wrap round into a debt.
int SavedLevelMode::CalculatePrize(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return SaturatingAdd(BaseWinReward(), std::max(0, maxAttempts - attemptsUsed));
}

int SavedLevelMode::CalculateXpPrize(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return SaturatingAdd(BaseWinXp(), std::max(0, maxAttempts - attemptsUsed));
}

void SavedLevelMode::SubscribeToEvents() {
  Board::onPlayerSubmittedCorrectWord->RegisterListener({this, &SavedLevelMode::OnPlayerSubmittedCorrectWord});
  Board::onRemoveLettersHintUsed->RegisterListener({this, &SavedLevelMode::SaveRemoveLettersHint});
  Board::onRevealLetterHintUsed->RegisterListener({this, &SavedLevelMode::SaveRevealLetterHint});
  Board::onShowWordCompleted->RegisterListener({this, &SavedLevelMode::CheckGameFinish});
}

void SavedLevelMode::UnsubscribeToEvents() {
  Board::onPlayerSubmittedCorrectWord->UnregisterListener({this, &SavedLevelMode::OnPlayerSubmittedCorrectWord});
  Board::onRemoveLettersHintUsed->UnregisterListener({this, &SavedLevelMode::SaveRemoveLettersHint});
  Board::onRevealLetterHintUsed->UnregisterListener({this, &SavedLevelMode::SaveRevealLetterHint});
  Board::onShowWordCompleted->UnregisterListener({this, &SavedLevelMode::CheckGameFinish});
}

LevelSaveDataModel SavedLevelMode::GetLevelSaveDataModel() const { return LevelSaves::Read(SaveKey()); }

void SavedLevelMode::SaveLevelSaveDataModel(const LevelSaveDataModel& save) { LevelSaves::Write(SaveKey(), save); }

void SavedLevelMode::SubmitNewRecord(Result result) {
  GameRecord record{.mode = _kind.modes, .word = GetCurrentWord(), .result = result};
  for (const GuessFeedback& guess : Level().SaveData->guesses) {
    std::u16string& letters = record.guesses.emplace_back();
    for (const WordLetterValidationData& letter : guess) letters.push_back(letter.letter);
  }
  onSubmitNewRecord->Raise(record);
}

LevelSaveDataModel& SavedLevelMode::Save() {
  if (!_save) _save = std::make_shared<LevelSaveDataModel>(GetLevelSaveDataModel());
  return *_save;
}

void SavedLevelMode::UpdateSaveData() {
  LevelSaves::RebuildHistory(Save());
  SaveLevelSaveDataModel(Save());
}

void SavedLevelMode::MakeSaveDataEmpty(int level) {
  WordLetterValidator::ClearRevealedLetters();
  SaveLevelSaveDataModel({.currentLevel = level, .gameMode = _kind.modes});
  _save.reset();
}

void SavedLevelMode::RaiseLevelLoaded() { loadLevelGameEvent->Raise(loadLevelVariable->Value()); }

void SavedLevelMode::OnPlayerSubmittedCorrectWord(const GuessFeedback& guess) {
  Save().guesses.push_back(guess);
  UpdateSaveData();
  onSubmitWord->Raise(Save());
}

void SavedLevelMode::CheckGameFinish() {
  const LevelSaveDataModel& save = Save();
  if (save.guesses.empty()) return;
  if (CheckGuess(save.guesses.back())) return OnSolved();
  if (CurrentAttempt() >= Level().AllowedAttempts()) return OnOutOfGuesses();
  const Pelm::Config::AdsConfig& ads = Pelm::Config::AdsConfigPrefs::CurrentInstance();
  if (!ads.showInterstitialInWinView && std::ssize(save.guesses) >= ads.guessesToShowInterstitial) {
    showIVGameEvent->Raise();
  }
}

void SavedLevelMode::SaveRevealLetterHint(const Board::HintData& hint) {
  Save().revealedLetters.push_back({.Letter = hint.Letter, .Index = hint.Index});
  UpdateSaveData();
}

void SavedLevelMode::SaveRemoveLettersHint(const Board::RemoveLettersHintData& hint) {
  std::ranges::copy(hint.Letters, std::back_inserter(Save().removedLetters));
  UpdateSaveData();
}

void SavedLevelMode::RecordWin(std::string guessPattern) {
  const int used = CurrentAttempt();
  MakeSaveDataEmpty(Level().CurrentLevel);
  UnsubscribeToEvents();
  SendLevelAnalytics(BrackenholdProgressionStatus::CompleteLevel, Level().CurrentLevel);
  // The guesses still count: the level's model holds the round's own save, not the new empty one.
  FinishLevel(true, used, std::move(guessPattern));
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  PendingWinPrize::Owe(CalculatePrize(true, used, finished.MaxAttempts),
                       CalculateXpPrize(true, used, finished.MaxAttempts), _kind.winViewId);
  SubmitNewRecord(Result::Win);
  HideKeyboard();
}

void SavedLevelMode::RecordLoss(std::string heartSource) {
  ConsumeHeart(std::move(heartSource));
  UnsubscribeToEvents();
  HideKeyboard();
  FinishLevel(false, CurrentAttempt(), {});
  SubmitNewRecord(Result::Lose);
}

void SavedLevelMode::FillWinView(Board::WinViewData& data) const {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  data.score = finished.Score;
  data.attempts = finished.AttemptsUsed;
  // The view counts the bought guesses among those allowed ("7/8", never "7/6"); the prize keeps to the level's own.
  data.maxAttempts = finished.MaxAttempts + Level().ExtraGuesses;
  data.coinsEarned = CalculatePrize(true, finished.AttemptsUsed, finished.MaxAttempts);
  data.xpEarned = CalculateXpPrize(true, finished.AttemptsUsed, finished.MaxAttempts);
  data.baseCoinsEarned = BaseWinReward();
  data.baseXpEarned = BaseWinXp();
}

void SavedLevelMode::FillLoseView(Board::LoseViewData& data) const {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  data.currentWord = finished.CurrentWord;
  data.score = finished.Score;
  data.attempts = finished.AttemptsUsed;
  data.maxAttempts = finished.MaxAttempts;
}

void SavedLevelMode::ShowNoGuessView(Callback noThanks) {
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::NOGUESSVIEW,
       Board::NoGuessViewData{.noThanks = std::move(noThanks),
                              .extraGuess = {this, &SavedLevelMode::OnPlayerAddSomeExtraGuess},
                              .cost = Pelm::Config::AbilityConfigPrefs::CurrentInstance().extraGuessCost,
                              .wordLength = WordLength(),
                              .guessHistory = Save().guesses}});
}

void SavedLevelMode::ConsumeHeart(std::string source) {
  const ConsumeResourceModel heart{
      .type = ResourceType::Heart, .amount = 1, .reason = "loseGame", .source = std::move(source)};
  consumeResourceGameEvent->Raise(heart);
  _lastLoseHeartDebit = heart.appliedAmount;
}

void SavedLevelMode::AddHeartOnExtraGuess() {
  if (_lastLoseHeartDebit < 1) return;
  addResourceGameEvent->Raise(
      {.type = ResourceType::Heart, .amount = _lastLoseHeartDebit, .reason = "buyExtraGuess", .source = "restart"});
  _lastLoseHeartDebit = 0;
}

void SavedLevelMode::OnPlayerAddSomeExtraGuess() {
  AddHeartOnExtraGuess();
  // Bought already: a second tap must neither add rows again nor hear every guess twice.
  if (Save().hasExtraGuess || CurrentAttempt() >= MaxAttempts() + 1) return;

  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::NOGUESSVIEW});
  SubscribeToEvents();
  ShowKeyboard();
  loadLevelVariable->Edit().ExtraGuesses = kExtraGuessCount;
  LevelSaveDataModel& save = Save();
  save.hasExtraGuess = true;
  save.maxAttempts = MaxAttempts() + kExtraGuessCount;
  UpdateSaveData();

  extraGuessGameEvent->Raise(Level());
  // The level manager hears the level's end again, and the statistics withdraw the loss.
  onExtraGuess.Raise();
  onRemoveLastRecord->Raise();
  RaiseLevelLoaded();
}

void SavedLevelMode::FinishLevel(bool isWin, int attemptsUsed, std::string guessPattern) const {
  const int max = MaxAttempts();
  finishLevelDataVariable->SetValue({.CurrentWord = GetCurrentWord(),
                                     .IsWin = isWin,
                                     .AttemptsUsed = attemptsUsed,
                                     .MaxAttempts = max,
                                     .Score = CalculateScore(isWin, attemptsUsed, max),
                                     .CurrentLevel = Level().CurrentLevel,
                                     .Mode = _kind.gameMode,
                                     .IsDailyChallengePlus = IsDailyChallengePlus(),
                                     .GuessPattern = std::move(guessPattern)});
  finishLevelGameEvent->Raise(finishLevelDataVariable->Value());
}

void SavedLevelMode::SendLevelAnalytics(BrackenholdProgressionStatus status, int level) const {
  const std::string levelType =
      EnumName(_kind.modes) + (IsDailyChallengePlus() ? "Plus_" : "_") + std::string(LanguageCode(CurrentLanguage()));
  sendAnalyticsProgressionGameEvent->Raise(
      {.progressionStatus = status, .levelType = levelType, .levelNumber = std::to_string(level)});
}

// A level-up that a prize opened during the last word's reveal stands under the win view, and in front again once
// the player goes on from it: the keyboard, shown in front of every panel, would cover its claim, so it waits.
void SavedLevelMode::ShowKeyboard() {
  StopRoutine(_keyboardAfterLevelUp);
  if (LevelUpIsGone()) return Ui::PanelSignals::ShowPanel->Dispatch({KeyboardPanel()});
  _keyboardAfterLevelUp = StartRoutine(ShowKeyboardAfterLevelUp());
}

Routine SavedLevelMode::ShowKeyboardAfterLevelUp() {
  co_await WaitUntil(&LevelUpIsGone);
  Ui::PanelSignals::ShowPanel->Dispatch({KeyboardPanel()});
}

void SavedLevelMode::HideKeyboard() {
  StopRoutine(_keyboardAfterLevelUp);
  Ui::PanelSignals::HidePanel->Dispatch({KeyboardPanel()});
}

}  // namespace Brackenhold::Game
