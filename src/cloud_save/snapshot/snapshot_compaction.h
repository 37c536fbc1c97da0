// How the snapshot keeps its payload small: game records become counts by kind, and daily-challenge days that record
// nothing are dropped; and how a restore turns the counts back into game records.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::CloudSave {

struct CompactStats {
  /// The statistics without "GameRecords"; the text as it stands when it is not an object.
  std::optional<std::string> statsJson;
  std::optional<std::map<std::string, int>> statsGames;
  std::optional<std::map<std::string, int>> recentGameDays;
};

inline constexpr std::int64_t kTicksPerDay = 864000000000;

/// `nowTicks` is UTC; only the games of the last 30 days, today included, keep their day.
CompactStats ReadCompactStats(std::string_view statsText, std::int64_t nowTicks);

/// Days that record nothing and members at their defaults are left out; text that is not such a record is kept.
std::string CompactDailyChallenge(std::string_view text);

/// The product records without the members that stand as a new record has them, "id" kept; text that is not a list
/// is kept as it is.
std::string CompactPurchaseRecords(std::string_view text);

/// The "GameRecords" array as JSON text: blank words and guesses, and midnight of their day for the games that
/// `recentGameDays` dates. Never more than the snapshot's limit of games.
std::string RebuildGames(const std::map<std::string, int>& statsGames,
                         const std::optional<std::map<std::string, int>>& recentGameDays, std::int64_t nowTicks);

}  // namespace Brackenhold::CloudSave
