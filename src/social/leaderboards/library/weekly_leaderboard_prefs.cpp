/*
 * Keeps the weekly board's pages, own row, rank and update times as text under prefixed keys, and
 * works out when the present week ends. Unreadable text is not an error to callers: they get a
 * default page, a rank of 0 or a row built from the backend's record. The parts meet in the reset
 * time: a stored page's next reset feeds GetComingResetTime, which is stamped on the own row when
 * that is saved. A page must therefore be stored before the row that came with it. The resolved
 * zone and the parsed pages last for the run.
 */
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"

#include <array>

#include "backend/core/pelm_services.h"
#include "backend/core/tokens/jwt_utils.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "social/leaderboards/library/leaderboard_prefs.h"

namespace Brackenhold::Social::Leaderboards::Library {

bool WeeklyPlayerModel::IsValid() const {
  return nextResetUnix >= 1 && DateTime::UtcNow().ToUnixSeconds() < nextResetUnix;
}

// A server reset at least a day past the local one names a later week, so the data is old whatever
// the clock says. Otherwise nothing resets until 120 seconds after the local reset, and a known
// server reset must have passed too. With a local reset of 1,000,000 and a server one of
// 1,000,600, a clock at 1,000,300 gives false and one at 1,000,600 gives true.
bool WeeklyResetDecision::ShouldReset(std::int64_t localNextReset, std::optional<std::int64_t> serverNextReset,
                                      std::int64_t nowUnix) {
  if (serverNextReset && *serverNextReset - localNextReset >= ResetDriftSeconds) return true;
  if (nowUnix < localNextReset + ServerResetLagSeconds) return false;
  if (!serverNextReset) return true;
  return nowUnix >= *serverNextReset;
}

namespace WeeklyLeaderboardPrefs {
namespace {

constexpr TimeSpan kFixedOffset = TimeSpan::FromMinutes(210);

struct Settings {
  std::string ourTimeZone = "IRST";
  Weekday startOfWeek = Weekday::Saturday;
  std::optional<ResetZone> zone;
};

PerRun<Settings> settings;

const ResetZone& Zone() {
  // Resolved on first use and then kept, so the id is not checked again each time; SetOurTimeZone
  // replaces it.
  if (!settings->zone) settings->zone = ResolveOurTimeZone();
  return *settings->zone;
}

std::string Key(std::string_view name) { return std::string(WeeklyPrefix) + std::string(name); }
std::string TimeKey(bool isRelative) {
  return Key(isRelative ? "LastRelativeLeaderboardUpdate" : "LastLeaderboardUpdate");
}

const Pelm::Core::UserInfo* Record() {
  const Pelm::Core::UserInfo& record = Pelm::Core::PelmServices::UserInfo();
  return record.uuid.empty() ? nullptr : &record;
}

std::optional<WeeklyPlayerModel> StoredPlayer(bool quiet) {
  const std::string text = Prefs::GetString(Key(PlayerSaveKey));
  std::optional<WeeklyPlayerModel> stored = TryFromJsonText<WeeklyPlayerModel>(text);
  if (!stored && !quiet) {
    if (text.empty()) {
      MyDebug::Verbose("No stored weekly leaderboard player");
    } else {
      MyDebug::LogWarning("Cannot read the stored weekly leaderboard player: {}", text.substr(0, 200));
    }
  }
  return stored;
}

/// Puts the backend's record of the player over the row.
void FillFromRecord(PlayerModel& row) {
  // Comes before the record check so that the row has a score even when there is no record.
  if (!row.scientificScore) row.scientificScore = ScientificScore();
  const Pelm::Core::UserInfo* record = Record();
  if (!record) return;
  row.name = record->name;
  row.avatarUrl = record->avatar_asset;
  // An id already in the row wins over the record's, unlike the name and avatar.
  if (row.playerId.empty()) row.playerId = record->uuid;
}

LeaderboardModel ParseCachedPage(const std::string& key) {
  const std::string text = Prefs::GetString(key);
  if (text.empty()) return {};
  std::optional<LeaderboardModel> model = TryFromJsonText<LeaderboardModel>(text);
  if (!model) {
    MyDebug::Info("Cannot read the cached weekly leaderboard: {}{}", text.substr(0, 200),
                  text.size() > 200 ? "..." : "");
    return {};
  }
  return std::move(*model);
}

/// A stored page as its text was last parsed.
struct ParsedPage {
  std::uint64_t revision = 0;
  LeaderboardModel model;
};

/// The top page and the relative one. The countdown and each score report read a page's reset, some of them in the
/// same frame, so a page's text is parsed again only once it has changed.
PerRun<std::array<ParsedPage, 2>> parsedPages;

// The reference points into the per-run copy, which a later call overwrites in place once the text
// has changed. Copy what must outlive that.
const LeaderboardModel& CachedPage(bool isRelative) {
  const std::string key = WeeklyCacheKey(isRelative);
  ParsedPage& page = (*parsedPages)[isRelative ? 1 : 0];
  if (const std::uint64_t revision = Prefs::Revision(key); page.revision != revision) {
    page = {.revision = revision, .model = ParseCachedPage(key)};
  }
  return page.model;
}

}  // namespace

TimeSpan ResetZone::OffsetAt(DateTime utc) const {
  if (systemZone) {
    if (const std::optional<TimeSpan> offset = SystemZones::OffsetAt(*systemZone, utc)) return *offset;
  }
  return fixedOffset;
}

const std::string& OurTimeZone() { return settings->ourTimeZone; }

void SetOurTimeZone(std::string zoneId) {
  settings->ourTimeZone = std::move(zoneId);
  // Resolving reads the id from the settings, so the new id has to be stored first.
  settings->zone = ResolveOurTimeZone();
}

Weekday StartOfWeek() { return settings->startOfWeek; }
void SetStartOfWeek(Weekday day) { settings->startOfWeek = day; }

ResetZone FixedResetTimeZone() { return {.id = "BH-Reset", .systemZone = std::nullopt, .fixedOffset = kFixedOffset}; }

ResetZone ResolveOurTimeZone() {
  const std::string& id = settings->ourTimeZone;
  // Asking for the present offset is the test of whether the system knows the id.
  if (!id.empty() && SystemZones::OffsetAt(id, DateTime::UtcNow())) {
    return {.id = id, .systemZone = id, .fixedOffset = kFixedOffset};
  }
  return FixedResetTimeZone();
}

DateTime NowUtc() { return Pelm::Core::JwtUtils::ServerUtcNow(); }

std::int64_t NowUnix() { return NowUtc().ToUnixSeconds(); }

std::int64_t GetComingResetTime() { return GetComingResetTimeFor(NowUtc(), CachedServerNextReset()); }

// Without a usable server reset, this finds the next local midnight that opens a week. On a
// Wednesday with a Saturday start that is 3 days on; on the Saturday itself the remainder is 0 and
// becomes 7, as today's midnight has already come. At +03:30 the result is Friday 20:30 UTC.
std::int64_t GetComingResetTimeFor(DateTime nowUtc, std::optional<std::int64_t> cachedNextResetUnixSeconds) {
  const ResetZone& zone = Zone();
  const DateTime local = nowUtc + zone.OffsetAt(nowUtc);
  int days = (static_cast<int>(StartOfWeek()) - static_cast<int>(local.DayOfWeek()) + 7) % 7;
  if (days == 0) days = 7;
  const DateTime candidateLocal = local.Date().AddDays(days);

  if (cachedNextResetUnixSeconds && *cachedNextResetUnixSeconds > 0) {
    const DateTime server = DateTime::FromUnixSeconds(*cachedNextResetUnixSeconds);
    // A server reset that passed at most five minutes ago still counts, so the result can lie
    // slightly in the past. For a reset at 12:00, a call at 12:04 returns 12:00 and one at 12:06
    // computes the next week's.
    if (server > nowUtc || nowUtc - server <= TimeSpan::FromMinutes(GracePeriodMinutes)) {
      return *cachedNextResetUnixSeconds;
    }
  }
  // The zone's offset is looked up by a UTC instant, which is not known yet, so the fixed offset
  // gives a close one to ask with.
  DateTime candidate = candidateLocal - zone.OffsetAt(candidateLocal - zone.fixedOffset);
  // With a steady offset the candidate is later than now, since it is 1 to 7 days ahead; a larger
  // offset at the candidate can pull it back.
  if (candidate <= nowUtc) candidate = candidate.AddDays(7);
  return candidate.WithKind(TimeKind::Utc).ToUnixSeconds();
}

PlayerModel BuildSafeCurrentPlayerFallback() {
  const Pelm::Core::UserInfo* record = Record();
  return {.playerId = record ? record->uuid : "",
          .rank = 0,
          .name = record ? record->name : "",
          .scientificScore = ScientificScore(),
          .avatarUrl = record ? record->avatar_asset : ""};
}

PlayerModel CurrentWeeklyPlayer() {
  const std::optional<WeeklyPlayerModel> stored = StoredPlayer(false);
  if (!stored) return BuildSafeCurrentPlayerFallback();
  // A row with no reset stamp (0 or less) has no known end and is still used; only a stamped row
  // can go stale.
  if (stored->nextResetUnix > 0 && !stored->IsValid()) {
    MyDebug::Verbose("[WeeklyLeaderboard] Cached weekly player data is stale (reset passed), returning empty.");
    return BuildSafeCurrentPlayerFallback();
  }
  PlayerModel row = stored->ToPlayerModel();
  FillFromRecord(row);
  return row;
}

void SetCurrentWeeklyPlayer(PlayerModel player) {
  FillFromRecord(player);
  // The stamp comes from the stored pages when they hold a usable reset, so it follows whichever
  // page was saved last before this call.
  Prefs::SetString(Key(PlayerSaveKey), ToJsonText(WeeklyPlayerModel::FromPlayerModel(player, GetComingResetTime())));
}

PlayerModel GetValidCurrentWeeklyPlayer() { return CurrentWeeklyPlayer(); }

// Reads quietly, as a missing row is an ordinary answer here. A stamped row needs a running week
// and an id; an unstamped one is judged by the stored pages' reset alone.
bool IsCachedWeeklyPlayerValid() {
  const std::optional<WeeklyPlayerModel> stored = StoredPlayer(true);
  if (!stored) return false;
  if (stored->nextResetUnix >= 1) return stored->IsValid() && !stored->playerId.empty();
  const std::optional<std::int64_t> reset = CachedServerNextReset();
  return reset && *reset > DateTime::UtcNow().ToUnixSeconds();
}

std::string WeeklyCacheKey(bool isRelative) {
  return Key(isRelative ? "CachedLeaderboard_Relative" : "CachedLeaderboard");
}

LeaderboardModel CachedWeeklyLeaderboard(bool isRelative) { return CachedPage(isRelative); }

std::optional<std::int64_t> CachedNextReset(bool isRelative) { return CachedPage(isRelative).nextReset; }

// Writes only the text; CachedPage renews the parsed copy when it next sees another revision.
void SetCachedWeeklyLeaderboard(const LeaderboardModel& model, bool isRelative) {
  Prefs::SetString(WeeklyCacheKey(isRelative), ToJsonText(model));
}

DateTime LastWeeklyLeaderboardUpdate(bool isRelative) {
  return LeaderboardPrefs::ParseTime(Prefs::GetString(TimeKey(isRelative)));
}

void SetLastWeeklyLeaderboardUpdate(DateTime time, bool isRelative) {
  Prefs::SetString(TimeKey(isRelative), LeaderboardPrefs::FormatTime(time));
}

std::int64_t CachedWeeklyPlayerRank() {
  const std::string text = Prefs::GetString(Key("CachedPlayerRank"), "0");
  const std::optional<std::int64_t> rank = Text::ParseInt64(text);
  // An unreadable rank reads as 0, the same as one never stored.
  if (!rank) MyDebug::LogWarning("Cannot read the cached weekly player rank: {}", text);
  return rank.value_or(0);
}

void SetCachedWeeklyPlayerRank(std::int64_t rank) { Prefs::SetString(Key("CachedPlayerRank"), std::to_string(rank)); }

std::optional<std::int64_t> CachedServerNextReset(bool relativeFirst) {
  // Tries the preferred page, then the other. A reset already past is returned too, as only values
  // below 1 are skipped; callers compare it with the clock.
  for (const bool relative : {relativeFirst, !relativeFirst}) {
    const std::optional<std::int64_t> reset = CachedNextReset(relative);
    if (reset && *reset >= 1) return reset;
  }
  return std::nullopt;
}

}  // namespace WeeklyLeaderboardPrefs
}  // namespace Brackenhold::Social::Leaderboards::Library
