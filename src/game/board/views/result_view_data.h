// What the modes hand to the views that follow a win or a loss. Prices are in coins. A callback does nothing once its
// mode is gone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

/// The view pays the prizes; what exceeds the base is the bonus for unused guesses.
struct WinViewData {
  int score = 0;
  int attempts = 0;
  int maxAttempts = 0;
  int coinsEarned = 0;
  int xpEarned = 0;
  int baseXpEarned = 0;
  int baseCoinsEarned = 0;
  Callback onNext;
  Callback onBackToMenu;
};

struct JourneyWinViewData : WinViewData {
  std::u16string currentWord;
  int level = 0;
  std::string guessPattern;
};

struct MarathonWinViewData : WinViewData {
  /// The streak before this win.
  int streakNumber = 0;
  int maxStreak = 0;
};

struct LoseViewData {
  std::u16string currentWord;
  int score = 0;
  int attempts = 0;
  int maxAttempts = 0;
  Callback onRetry;
  Callback onExit;
};

struct JourneyLoseViewData : LoseViewData {};
struct MarathonLoseViewData : LoseViewData {};

struct NoGuessViewData {
  Callback noThanks;
  /// To be called once the price is paid.
  Callback extraGuess;
  int cost = 0;
  int wordLength = 0;
  std::vector<GuessFeedback> guessHistory;
};

struct MarathonSaveStreakViewData {
  /// To be called once the price is paid.
  Callback onSaveStreak;
  Callback noThanks;
  int currentStreak = 0;
  int cost = 0;
};

struct RestoreStreakDataModel {
  int streakToRestore = 0;
  int cost = 0;
  /// To be called once the price is paid.
  Callback onAcceptCallback;
  Callback onDeclineCallback;
};

}  // namespace Brackenhold::Game::Board
