// The Journey: numbered levels one after the other, six guesses each, a heart for a lost level, one offer of two more
// guesses after a loss, and coins and XP for a win. One object plays one level; its save lets an interrupted level
// resume with the same word, guesses and hints.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "foundation/analytics/constants.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/i_game_mode.h"

namespace Brackenhold::Game {

class JourneyMode final : public Component, public IGameMode {
 public:
  static constexpr const char* kSaveKey = "Journey_Key";

  void InitializeLevel(LoadLevelDataModel level) override;
  void WinLevel() override;
  void LoseLevel() override;
  void RestartLevel() override;

  std::u16string GetCurrentWord() const override;
  bool CheckGuess(const GuessFeedback& guess) const override;
  int CalculateScore(bool isWin, int attemptsUsed, int maxAttempts) const override;
  int CalculatePrize(bool isWin, int attemptsUsed, int maxAttempts) const override;
  int CalculateXpPrize(bool isWin, int attemptsUsed, int maxAttempts) const override;

  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;

  Node& currentSceneObject() const override { return GetNode(); }
  std::string SaveKey() const override { return kSaveKey; }
  LevelSaveDataModel GetLevelSaveDataModel() const override;
  void SaveLevelSaveDataModel(const LevelSaveDataModel& save) override;
  void SubmitNewRecord(Result result) override;

  // The result views' buttons.
  void NextLevel();
  /// Back to the menu; the level is over.
  void OnGameFinished();
  void ShowFailView();
  /// The extra guesses are paid for.
  void OnPlayerAddSomeExtraGuess();

  // For the tutorial, which replays parts of its lessons.
  void ClearLastGuessesForTutorial(int count);
  /// Keeps the level and its word, and forgets everything played.
  void ClearCurrentLevelProgressForTutorial();

 private:
  static const LoadLevelDataModel& Level();
  static int MaxAttempts() { return Level().MaxAttempts; }
  static int WordLength() { return Level().WordLength; }
  static int CurrentAttempt() { return Level().CurrentAttempt(); }

  /// Read from the store at first use, then kept.
  LevelSaveDataModel& Save();
  void WriteSave();
  /// The save is written empty and forgotten, so the next use reads the store.
  void MakeSaveDataEmpty(int level);
  /// Raises the level's state anew, for the board to draw.
  static void RaiseLevelLoaded();

  void OnPlayerSubmittedCorrectWord(const GuessFeedback& guess);
  void CheckGameFinish();
  void SaveRevealLetterHint(const Board::HintData& hint);
  void SaveRemoveLettersHint(const Board::RemoveLettersHintData& hint);

  void ShowWinView();
  void HandleFailedView();
  void ResetGameCallback(bool hasHeart);
  void ResetAfterWinViewHidden();
  struct Finish {
    bool isWin = false;
    int attemptsUsed = 0;
    std::string guessPattern;
  };
  void FinishLevel(const Finish& finish);
  static void SendProgression(BrackenholdProgressionStatus status, int level);

  static void ShowKeyboard();
  static void HideKeyboard();

  std::shared_ptr<LevelSaveDataModel> _save;
  bool _isMovingToNextLevel = false;
  /// What the last loss took, to be given back with extra guesses.
  int _heartsTakenByLoss = 0;
};

/// The Journey's template: a mode object under `parent`.
IGameMode& BuildJourneyMode(Node& parent);

}  // namespace Brackenhold::Game
