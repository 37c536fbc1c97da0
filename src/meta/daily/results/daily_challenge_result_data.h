// What the daily mode hands to the views that follow a daily level. Every way out is a callback of the mode, which
// does nothing once the mode is gone; the views decide nothing about the challenge themselves.
#pragma once

#include <string>

#include "engine/core/delegate.h"

namespace Brackenhold::Meta::Daily {

struct DailyChallengeWinViewData {
  /// The challenge's number: its day counted from 1.
  int level = 0;
  int attempts = 0;
  int maxAttempts = 0;
  std::string guessPattern;
  /// The whole prizes: the base and one more for every guess left. The view pays them.
  int coinsEarned = 0;
  int xpEarned = 0;
  int baseXpEarned = 0;
  int baseCoinsEarned = 0;
  /// The day's Normal word was won and its Plus word is still to win.
  bool hasPlusMode = false;
  /// And it is today's, and today's free Plus play is unspent.
  bool isPlusModeFree = false;
  /// The coin price of the Plus word when it is not free.
  int cost = 0;
  std::string month;
  std::string day;
  std::string monthKey;
  /// Starts the day's Plus word when there is one, else ends the game.
  Callback onPlayPlus;
  Callback onBackToMenu;
  Callback onBackToCalendar;
};

struct DailyChallengeLoseViewData {
  /// Plays the same challenge again from an empty board, once the view took its price.
  Callback onRetry;
  Callback onExit;
  Callback onBack;
  int cost = 0;
};

}  // namespace Brackenhold::Meta::Daily
