/*
 * Reads and writes the all-time board's values as text under keys that share one prefix, with
 * separate keys for the top and the relative page. A page and its fetch time are separate entries,
 * so whoever stores one has to store the other. The player's row passes through the backend's
 * record on reading and on writing, so name and avatar follow the record while rank and score come
 * from the row.
 */
#include "social/leaderboards/library/leaderboard_prefs.h"

#include "backend/core/pelm_services.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Social::Leaderboards::Library::LeaderboardPrefs {
namespace {

// "CachedPlayerRank" becomes "BH_Leaderboard_CachedPlayerRank", the key that the other
// LeaderboardPrefs namespace spells out in full, so the two must change together.
std::string Key(std::string_view name) { return std::string(LeaderboardPrefix) + std::string(name); }
std::string TimeKey(bool isRelative) {
  return Key(isRelative ? "LastRelativeLeaderboardUpdate" : "LastLeaderboardUpdate");
}

/// The backend's record of the player, when there is one.
const Pelm::Core::UserInfo* Record() {
  // An empty uuid counts as having no record.
  const Pelm::Core::UserInfo& record = Pelm::Core::PelmServices::UserInfo();
  return record.uuid.empty() ? nullptr : &record;
}

}  // namespace

std::string CacheKey(bool isRelative) { return Key(isRelative ? "CachedLeaderboard_Relative" : "CachedLeaderboard"); }

PlayerModel CurrentPlayer() {
  const std::string text = Prefs::GetString(Key(PlayerSaveKey));
  std::optional<PlayerModel> player = TryFromJsonText<PlayerModel>(text);
  if (!player) {
    // Empty text is normal before the first store, so it is not worth a warning.
    if (text.empty()) {
      MyDebug::Verbose("No stored leaderboard player");
    } else {
      MyDebug::LogWarning("Cannot read the stored leaderboard player: {}", text);
    }
    return {};
  }
  // Overlaid on each read, so a rename on the backend shows without the row being stored again.
  if (const Pelm::Core::UserInfo* record = Record()) {
    player->name = record->name;
    player->avatarUrl = record->avatar_asset;
  }
  return *player;
}

void SetCurrentPlayer(PlayerModel player) {
  if (const Pelm::Core::UserInfo* record = Record()) {
    player.name = record->name;
    player.avatarUrl = record->avatar_asset;
  }
  Prefs::SetString(Key(PlayerSaveKey), ToJsonText(player));
}

// An empty list stands for nothing stored, an unreadable text and a cleared page alike, so callers
// can treat empty as no cache.
std::vector<PlayerModel> CachedLeaderboard(bool isRelative) {
  const std::string text = Prefs::GetString(CacheKey(isRelative));
  if (text.empty()) return {};
  std::optional<std::vector<PlayerModel>> players = TryFromJsonText<std::vector<PlayerModel>>(text);
  if (!players) {
    // Cut to 200 characters, because a whole page would flood the log.
    MyDebug::Info("Cannot read the cached leaderboard: {}", text.substr(0, 200));
    return {};
  }
  return std::move(*players);
}

void SetCachedLeaderboard(const std::vector<PlayerModel>& players, bool isRelative) {
  Prefs::SetString(CacheKey(isRelative), ToJsonText(players));
}

// An unreadable time comes back as the minimum date, which makes the page look long expired and
// leads to a new fetch.
DateTime LastLeaderboardUpdate(bool isRelative) { return ParseTime(Prefs::GetString(TimeKey(isRelative))); }

void SetLastLeaderboardUpdate(DateTime time, bool isRelative) {
  Prefs::SetString(TimeKey(isRelative), FormatTime(time));
}

std::int64_t CachedPlayerRank() {
  const std::string text = Prefs::GetString(Key("CachedPlayerRank"), "0");
  const std::optional<std::int64_t> rank = Text::ParseInt64(text);
  if (!rank) MyDebug::LogWarning("Cannot read the cached player rank: {}", text);
  return rank.value_or(0);
}

void SetCachedPlayerRank(std::int64_t rank) { Prefs::SetString(Key("CachedPlayerRank"), std::to_string(rank)); }

// Converted to UTC first, since the appended Z claims UTC.
std::string FormatTime(DateTime time) { return time.ToUtc().ToString("s") + "Z"; }

DateTime ParseTime(std::string_view text) {
  // Never fetched is an ordinary state and is not logged, unlike a text that does not parse.
  if (text.empty()) return DateTime::Min();
  const std::optional<DateTime> time = DateTime::Parse(text, TimeKind::Utc);
  if (!time) MyDebug::Info("Cannot read a leaderboard fetch time: {}", text);
  return time.value_or(DateTime::Min());
}

}  // namespace Brackenhold::Social::Leaderboards::Library::LeaderboardPrefs
