// What the modes with a level save share: the save, kept after each guess and hint so that a level that was left
// resumes as it stood; the board's events that fill it; the heart that a loss costs and the extra guesses that may
// follow it; and the record, the result and the analytics of the level's end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "foundation/analytics/constants.h"
#include "game/board/hints/hint_events.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/i_game_mode.h"

namespace Brackenhold::Game {

class ResourceVariable;

class SavedLevelMode : public Component, public IGameMode {
 public:
  /// Plays the level again from an empty save, if the player has a heart for it.
  void RestartLevel() override;

  std::u16string GetCurrentWord() const override;
  bool CheckGuess(const GuessFeedback& guess) const override;
  /// One point for every guess left, and one for the winning guess.
  int CalculateScore(bool isWin, int attemptsUsed, int maxAttempts) const override;
  /// The mode's base, and one more for every guess left.
  int CalculatePrize(bool isWin, int attemptsUsed, int maxAttempts) const override;
  int CalculateXpPrize(bool isWin, int attemptsUsed, int maxAttempts) const override;

  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;

  Node& currentSceneObject() const override { return GetNode(); }
  LevelSaveDataModel GetLevelSaveDataModel() const override;
  void SaveLevelSaveDataModel(const LevelSaveDataModel& save) override;
  /// Of the level that the board shows.
  void SubmitNewRecord(Result result) override;

  /// The extra guesses are paid for: the heart of the loss comes back and the level goes on with two more rows.
  void OnPlayerAddSomeExtraGuess();

 protected:
  /// The last guess's reveal and the celebration get that long before a result view opens.
  static constexpr double kWinViewDelaySeconds = 3;
  static constexpr double kFailedViewDelaySeconds = 2;

  struct Kind {
    Modes modes;
    GameMode gameMode;
    std::string_view failedViewId;
    /// The view that grants the prizes of a win.
    std::string_view winViewId;
  };

  explicit SavedLevelMode(Kind kind) : _kind(kind) {}

  virtual int BaseWinReward() const = 0;
  virtual int BaseWinXp() const = 0;
  /// The last guess found the word.
  virtual void OnSolved() { WinLevel(); }
  /// The last guess was the last one allowed.
  virtual void OnOutOfGuesses() { LoseLevel(); }
  /// The daily challenge's longer word, which its records and analytics tell apart.
  virtual bool IsDailyChallengePlus() const { return false; }
  /// The level's first start, not its resumptions.
  virtual void ReportLevelStart(int level) const {
    SendLevelAnalytics(BrackenholdProgressionStatus::StartLevel, level);
  }

  static const LoadLevelDataModel& Level();
  static int MaxAttempts() { return Level().MaxAttempts; }
  static int WordLength() { return Level().WordLength; }
  static int CurrentAttempt() { return Level().CurrentAttempt(); }

  /// Plays `level`, or the saved level that takes its place: the saved word, guesses, hints and attempts.
  void StartSavedLevel(LoadLevelDataModel level);
  /// Read from the store at first use, then kept.
  LevelSaveDataModel& Save();
  /// The save that the level's model shares, for a change that the board must redraw.
  const std::shared_ptr<LevelSaveDataModel>& SharedSave() {
    Save();
    return _save;
  }
  /// Hard mode learns again what the guesses revealed, and the save is stored where the mode keeps it.
  void UpdateSaveData();
  /// The save is stored empty and forgotten, so that the next use reads the store.
  void MakeSaveDataEmpty(int level);
  /// Raises the level's state anew, for the board to draw.
  static void RaiseLevelLoaded();

  /// Empties the save and announces the win; the coins and XP are the win view's to pay, and owed until it does.
  void RecordWin(std::string guessPattern = {});
  /// Takes the heart and announces the loss. The save stays, so that the level can go on with extra guesses.
  void RecordLoss(std::string heartSource);
  /// What the result views of every mode show of the finished level.
  void FillWinView(Board::WinViewData& data) const;
  void FillLoseView(Board::LoseViewData& data) const;
  void ShowNoGuessView(Callback noThanks);
  void SendLevelAnalytics(BrackenholdProgressionStatus status, int level) const;
  void FinishLevel(bool isWin, int attemptsUsed, std::string guessPattern) const;
  /// After a level-up that stands in front of the board has gone.
  void ShowKeyboard();
  void HideKeyboard();

 private:
  void OnPlayerSubmittedCorrectWord(const GuessFeedback& guess);
  /// The board has revealed a guess: a win, a loss, or another try.
  void CheckGameFinish();
  void SaveRevealLetterHint(const Board::HintData& hint);
  void SaveRemoveLettersHint(const Board::RemoveLettersHintData& hint);
  void ResetGameCallback(bool hasHeart);
  void AwaitHeart();
  void OnHeartsChanged(ResourceVariable* hearts);
  /// `_lastLoseHeartDebit` learns what was really taken.
  void ConsumeHeart(std::string source);
  /// Gives back what the loss took.
  void AddHeartOnExtraGuess();
  Routine ShowKeyboardAfterLevelUp();

  Kind _kind;
  std::shared_ptr<LevelSaveDataModel> _save;
  /// What the last loss took, to be given back with extra guesses; nothing during unlimited hearts.
  int _lastLoseHeartDebit = 0;
  RoutineHandle _keyboardAfterLevelUp;
};

}  // namespace Brackenhold::Game
