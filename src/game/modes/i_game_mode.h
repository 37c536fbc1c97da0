// What the level manager knows of a way to play. One mode object lives for one level.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "game/modes/level_models.h"

namespace Brackenhold::inline Engine {
class Node;
}

namespace Brackenhold::Game {

class IGameMode {
 public:
  virtual ~IGameMode() = default;

  /// A saved level takes the place of the word and attempts in `level`.
  virtual void InitializeLevel(LoadLevelDataModel level) = 0;
  virtual void StartLevel() {}
  virtual void WinLevel() = 0;
  virtual void LoseLevel() = 0;
  /// Plays again from an empty save, if the player has a heart.
  virtual void RestartLevel() = 0;
  // A turn-based level has nothing to pause or step: unless a mode has a use for them, they throw std::logic_error.
  virtual void PauseLevel();
  virtual void ResumeLevel();
  virtual void UpdateLevel();

  virtual std::u16string GetCurrentWord() const = 0;
  /// Whether this guess is the answer.
  virtual bool CheckGuess(const GuessFeedback& guess) const = 0;
  virtual int CalculateScore(bool isWin, int attemptsUsed, int maxAttempts) const = 0;
  virtual int CalculatePrize(bool isWin, int attemptsUsed, int maxAttempts) const = 0;
  virtual int CalculateXpPrize(bool isWin, int attemptsUsed, int maxAttempts) const = 0;

  /// Starts and stops hearing the board's guesses and hints.
  virtual void SubscribeToEvents() = 0;
  virtual void UnsubscribeToEvents() = 0;

  virtual Node& currentSceneObject() const = 0;

  /// The level save's preference key, without the language.
  virtual std::string SaveKey() const = 0;
  /// An empty save when none is stored or it cannot be played.
  virtual LevelSaveDataModel GetLevelSaveDataModel() const = 0;
  virtual void SaveLevelSaveDataModel(const LevelSaveDataModel& save) = 0;
  virtual void SubmitNewRecord(Result result) = 0;

  /// The player leaves for the menu.
  Event<> onGameOver;
  /// This mode is to be replaced by the next level's.
  Event<> onResetGame;
  /// A lost level goes on.
  Event<> onExtraGuess;
};

}  // namespace Brackenhold::Game
