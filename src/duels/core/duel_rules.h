// The word duel's rules as the client knows them: the numbers of the service's ruleset, its scoring and its prices.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/core/date_time.h"

namespace Brackenhold::Duels::Core {

enum class DuelTier;
struct DuelPrices;

namespace DuelRules {

inline constexpr std::string_view Ruleset = "word_duel";
inline constexpr int WordLength = 5;
inline constexpr int MaxGuesses = 6;
inline constexpr int WordsEach = 3;
inline constexpr int VeryHardAfterRounds = 4;
inline constexpr int CustomAfterRounds = 6;
inline constexpr int VeryHardPrice = 100;
inline constexpr int CustomPrice = 150;
inline constexpr int RefreshPrice = 50;
inline constexpr int MaxActive = 10;
inline constexpr int DartLetters = 3;
inline constexpr TimeSpan RematchWindow = TimeSpan::FromHours(24);
// The service's own timings, which reach the client as the match's state rather than as rules to act on.
inline constexpr TimeSpan NudgeAfter = TimeSpan::FromHours(4);
inline constexpr TimeSpan NudgeCooldown = TimeSpan::FromHours(12);
inline constexpr TimeSpan StreakWindow = TimeSpan::FromHours(24);
inline constexpr TimeSpan TurnExpiry = TimeSpan::FromDays(7);
inline constexpr TimeSpan EndedVisibleFor = TimeSpan::FromDays(3);

/// A word found on the first of six rows scores 6, on the sixth 1; a missed word scores nothing.
constexpr int Score(bool solved, int guessesUsed, int maxGuesses) {
  return solved ? std::max(0, maxGuesses - guessesUsed + 1) : 0;
}

constexpr bool VeryHardUnlocked(int roundsTogether, int after) { return roundsTogether >= after; }
constexpr bool CustomUnlocked(int roundsTogether, int after) { return roundsTogether >= after; }
constexpr int RoundsUntil(int roundsTogether, int after) { return std::max(0, after - roundsTogether); }

/// The coins a word of that tier costs in a match with those prices; the defaults without them.
int PriceOf(DuelTier tier, const DuelPrices* prices);

}  // namespace DuelRules
}  // namespace Brackenhold::Duels::Core
