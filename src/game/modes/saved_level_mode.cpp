#include "game/modes/saved_level_mode.h"

#include <algorithm>
#include <iterator>

#include "backend/data/config/ads_config.h"
#include "foundation/analytics/analytics_events.h"
#include "game/board/guess_events.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/modes/level_saves.h"
#include "game/statistics/stats_events.h"
#include "game/words/word_letter_validator.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {
namespace {

std::string_view KeyboardPanel() {
  return languageVariable->Value().isRTL ? Ui::LurbinPanelIds::KEYBOARDPERSIAN : Ui::LurbinPanelIds::KEYBOARDENGLISH;
}

}  // namespace

const LoadLevelDataModel& SavedLevelMode::Level() { return loadLevelVariable->Value(); }

std::u16string SavedLevelMode::GetCurrentWord() const { return currentWordVariable->Value(); }

bool SavedLevelMode::CheckGuess(const GuessFeedback& guess) const { return LevelSaves::IsSolved(guess); }

int SavedLevelMode::CalculateScore(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return std::max(0, maxAttempts - attemptsUsed + 1);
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
  GameRecord record{.mode = _kind, .word = GetCurrentWord(), .result = result};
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

void SavedLevelMode::WriteSave() { LevelSaves::WriteWithHistory(SaveKey(), Save()); }

void SavedLevelMode::MakeSaveDataEmpty(int level) {
  WordLetterValidator::ClearRevealedLetters();
  SaveLevelSaveDataModel({.currentLevel = level, .gameMode = _kind});
  _save.reset();
}

void SavedLevelMode::RaiseLevelLoaded() { loadLevelGameEvent->Raise(loadLevelVariable->Value()); }

void SavedLevelMode::OnPlayerSubmittedCorrectWord(const GuessFeedback& guess) {
  Save().guesses.push_back(guess);
  WriteSave();
  onSubmitWord->Raise(Save());
}

void SavedLevelMode::CheckGameFinish() {
  const LevelSaveDataModel& save = Save();
  if (save.guesses.empty()) return;
  if (CheckGuess(save.guesses.back())) return WinLevel();
  if (CurrentAttempt() >= Level().AllowedAttempts()) return LoseLevel();
  const Config::AdsConfig& ads = Config::AdsConfigPrefs::CurrentInstance();
  if (!ads.showInterstitialInWinView && std::ssize(save.guesses) >= ads.guessesToShowInterstitial) {
    showIVGameEvent->Raise();
  }
}

void SavedLevelMode::SaveRevealLetterHint(const Board::HintData& hint) {
  Save().revealedLetters.push_back({.Letter = hint.Letter, .Index = hint.Index});
  WriteSave();
}

void SavedLevelMode::SaveRemoveLettersHint(const Board::RemoveLettersHintData& hint) {
  std::ranges::copy(hint.Letters, std::back_inserter(Save().removedLetters));
  WriteSave();
}

void SavedLevelMode::FinishLevel(bool isWin, int attemptsUsed, std::string guessPattern) const {
  const int max = MaxAttempts();
  finishLevelDataVariable->SetValue({.CurrentWord = GetCurrentWord(),
                                     .IsWin = isWin,
                                     .AttemptsUsed = attemptsUsed,
                                     .MaxAttempts = max,
                                     .Score = CalculateScore(isWin, attemptsUsed, max),
                                     .CurrentLevel = Level().CurrentLevel,
                                     .Mode = _gameMode,
                                     .GuessPattern = std::move(guessPattern)});
  finishLevelGameEvent->Raise(finishLevelDataVariable->Value());
}

void SavedLevelMode::SendProgression(BrackenholdProgressionStatus status, int level) const {
  const std::string levelType = EnumName(_kind) + "_" + std::string(LanguageCode(CurrentLanguage()));
  sendAnalyticsProgressionGameEvent->Raise(
      {.progressionStatus = status, .levelType = levelType, .levelNumber = std::to_string(level)});
}

void SavedLevelMode::ShowKeyboard() { Ui::PanelSignals::ShowPanel->Dispatch({KeyboardPanel()}); }

void SavedLevelMode::HideKeyboard() { Ui::PanelSignals::HidePanel->Dispatch({KeyboardPanel()}); }

}  // namespace Brackenhold::Game
