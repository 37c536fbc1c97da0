// What every mode with a level save shares: the save, kept after each guess and hint so that a level that was left
// resumes as it stood; the board's events that fill it; and the record, the result and the analytics of the level's
// end.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "foundation/analytics/constants.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/i_game_mode.h"

namespace Brackenhold::Game {

class SavedLevelMode : public Component, public IGameMode {
 public:
  std::u16string GetCurrentWord() const override;
  bool CheckGuess(const GuessFeedback& guess) const override;
  /// One point for every guess left, and one for the winning guess.
  int CalculateScore(bool isWin, int attemptsUsed, int maxAttempts) const override;

  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;

  Node& currentSceneObject() const override { return GetNode(); }
  LevelSaveDataModel GetLevelSaveDataModel() const override;
  void SaveLevelSaveDataModel(const LevelSaveDataModel& save) override;
  /// Of the level that the board shows.
  void SubmitNewRecord(Result result) override;

 protected:
  SavedLevelMode(Modes kind, GameMode gameMode) : _kind(kind), _gameMode(gameMode) {}

  static const LoadLevelDataModel& Level();
  static int MaxAttempts() { return Level().MaxAttempts; }
  static int WordLength() { return Level().WordLength; }
  static int CurrentAttempt() { return Level().CurrentAttempt(); }

  /// Read from the store at first use, then kept.
  LevelSaveDataModel& Save();
  /// Hard mode learns again what the guesses revealed, and the save is stored.
  void WriteSave();
  /// The save is stored empty and forgotten, so that the next use reads the store.
  void MakeSaveDataEmpty(int level);
  std::shared_ptr<LevelSaveDataModel> SharedSave() {
    Save();
    return _save;
  }
  /// Raises the level's state anew, for the board to draw.
  static void RaiseLevelLoaded();

  /// Stores the result of the level that the board shows, and announces it.
  void FinishLevel(bool isWin, int attemptsUsed, std::string guessPattern = {}) const;
  void SendProgression(BrackenholdProgressionStatus status, int level) const;
  static void ShowKeyboard();
  static void HideKeyboard();

 private:
  void OnPlayerSubmittedCorrectWord(const GuessFeedback& guess);
  /// The board has revealed a guess: a win, a loss, or another try.
  void CheckGameFinish();
  void SaveRevealLetterHint(const Board::HintData& hint);
  void SaveRemoveLettersHint(const Board::RemoveLettersHintData& hint);

  Modes _kind;
  GameMode _gameMode;
  std::shared_ptr<LevelSaveDataModel> _save;
};

}  // namespace Brackenhold::Game
