// What a level starts with, and what it ends with.
#pragma once

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "game/records/game_mode.h"
#include "game/records/level_save_data_model.h"

namespace Brackenhold::Game {

struct LoadLevelDataModel {
  std::u16string CurrentWord;
  int MaxAttempts = 0;
  int WordLength = 0;
  /// The Journey level, the Marathon streak, the daily challenge's day or the duel's round.
  int CurrentLevel = 0;
  /// Bought beyond `MaxAttempts` after a loss; a level resumed from its save keeps them.
  int ExtraGuesses = 0;
  /// The mode's own save, so it always holds the guesses made so far. Never null.
  std::shared_ptr<LevelSaveDataModel> SaveData = std::make_shared<LevelSaveDataModel>();

  /// Marathon: a lost streak can be bought back, and the callback opens that offer.
  bool isRestoreReady = false;
  Callback OnRestoreCallback;

  std::string DailyChallengeMonth;
  std::string DailyChallengeDay;
  bool IsDailyChallengePlus = false;

  int CurrentAttempt() const { return static_cast<int>(SaveData->guesses.size()); }
  int AllowedAttempts() const { return MaxAttempts + ExtraGuesses; }
};

struct FinishLevelDataModel {
  std::u16string CurrentWord;
  bool IsWin = false;
  int AttemptsUsed = 0;
  int MaxAttempts = 0;
  int Score = 0;
  int CurrentLevel = 0;
  GameMode Mode = GameMode::None;
  bool IsDailyChallengePlus = false;
  /// The guesses as coloured squares; only after a Journey win.
  std::string GuessPattern;
};

}  // namespace Brackenhold::Game
