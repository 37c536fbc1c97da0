// What the all-time board keeps in the preference store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Social::Leaderboards::LeaderboardPrefs {

/// The player's last known rank; 0 for none.
inline std::int64_t CachedPlayerRank() {
  const std::string text = Prefs::GetString("BH_Leaderboard_CachedPlayerRank", "0");
  const std::optional<std::int64_t> rank = Text::ParseInt64(text);
  if (!rank) MyDebug::LogWarning("Cannot read the cached player rank: {}", text);
  return rank.value_or(0);
}

}  // namespace Brackenhold::Social::Leaderboards::LeaderboardPrefs
