/*
 * Serves the weekly board from the stored page or the service, and keeps the own row and rank in
 * step with what the service answers. A request tries the store first, then joins a waiting fetch
 * of its mode, and only then starts one. An answer is stored as page, time and own row before the
 * callers hear of it. The own row's rank and the separately cached rank act together as a
 * freshness check: when they differ, the stored page is not served. The service and the one shared
 * fetch live in per-run state.
 */
#include "social/leaderboards/library/weekly_leaderboard_service_provider.h"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/report_hold.h"
#include "engine/core/per_run.h"
#include "foundation/logging/my_debug.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"

namespace Brackenhold::Social::Leaderboards::Library::WeeklyLeaderboardServiceProvider {
namespace {

namespace Prefs_ = WeeklyLeaderboardPrefs;

// Callers waiting on the shared fetch. Each adds one entry to both lists, and an entry may be an
// empty function.
struct Pending {
  bool relative = false;
  std::vector<OnBoard> onSuccess;
  std::vector<OnFailed> onFailed;
};

struct State {
  std::unique_ptr<LeaderboardService> service = std::make_unique<PelmLeaderboardService>();
  std::optional<Pending> pending;
  bool listening = false;
};

PerRun<State> state;

bool IsTopPlayer(std::int64_t rank) { return rank >= 1 && rank <= TopPlayerThreshold; }

// Ends the shared fetch, with a model for success or null for failure; a fetch must be pending.
// The waiting callers are moved out and the state cleared before any callback runs, so a callback
// that asks for the board again starts a new fetch instead of growing the list being walked.
void Flush(const LeaderboardModel* model, LeaderboardException error) {
  Pending waiting = std::move(*state->pending);
  state->pending.reset();
  if (model) {
    for (const OnBoard& onSuccess : waiting.onSuccess) {
      if (onSuccess) onSuccess(*model);
    }
    return;
  }
  for (const OnFailed& onFailed : waiting.onFailed) {
    if (onFailed) onFailed(error);
  }
}

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

LeaderboardService& Service() { return *state->service; }

const Pelm::Config::LeaderboardSettings& WeeklySettings() {
  return Pelm::Config::LeaderboardConfigPrefs::CurrentInstance().weeklySettings;
}

void Initialize() {
  // The exchange lets only the first call in a run add the handler, so repeated calls do not clear
  // twice.
  if (!std::exchange(state->listening, true)) {
    Pelm::Core::Authentication::AuthenticationManager::OnPlayerChanging->Add(&ClearCaches);
  }
}

void GetLeaderboard(const std::string& leaderboardID, OnBoard onSuccess, OnFailed onFailed) {
  GetLeaderboard(leaderboardID, WeeklySettings().IsRelative(), std::move(onSuccess), std::move(onFailed));
}

void GetLeaderboard(const std::string& leaderboardID, bool relative, OnBoard onSuccess, OnFailed onFailed) {
  if (!WeeklySettings().isEnabled) return;
  if (LeaderboardModel cached; TryGetCachedLeaderboard(relative, cached)) {
    MyDebug::Verbose("Using cached weekly leaderboard (relative={})", Bool(relative));
    if (onSuccess) onSuccess(cached);
    return;
  }
  if (state->pending && state->pending->relative == relative) {
    MyDebug::Verbose("Weekly GetLeaderboard already in-flight, coalescing request");
    state->pending->onSuccess.push_back(std::move(onSuccess));
    state->pending->onFailed.push_back(std::move(onFailed));
    return;
  }
  // There is one shared slot. A request for the other mode goes out alone with its own callbacks,
  // leaving the slot to its fetch, and later callers of that mode cannot join it.
  if (state->pending) {
    MyDebug::Verbose(
        "Weekly leaderboard request in-flight for relative={}; starting independent request for relative={}",
        Bool(state->pending->relative), Bool(relative));
    return FetchLeaderboardDirect(leaderboardID, relative, std::move(onSuccess), std::move(onFailed));
  }
  // Must be set before the fetch starts: a relative fetch without an own score fails at once, and
  // Flush then needs the pending entry.
  state->pending = Pending{relative, {std::move(onSuccess)}, {std::move(onFailed)}};
  FetchLeaderboardDirect(
      leaderboardID, relative, [](const LeaderboardModel& model) { Flush(&model, {}); },
      [](LeaderboardException error) { Flush(nullptr, error); });
}

void FetchLeaderboardDirect(const std::string& leaderboardID, bool relative, OnBoard onSuccess, OnFailed onFailed) {
  // A relative page needs an own score to be placed by, so this fails without a request or any
  // change to the store.
  if (relative && !Prefs_::CurrentWeeklyPlayer().HasScore()) {
    if (onFailed) onFailed(LeaderboardException::ZeroScore);
    return;
  }
  auto answered = [relative, onSuccess](const LeaderboardModel& model) {
    // The page goes in first because saving the own row stamps it with the reset read from the
    // stored pages. The callback comes last and so sees the updated store.
    Prefs_::SetCachedWeeklyLeaderboard(model, relative);
    Prefs_::SetLastWeeklyLeaderboardUpdate(DateTime::UtcNow(), relative);
    UpdateCurrentPlayerFromList(model);
    if (onSuccess) onSuccess(model);
  };
  auto failed = [onFailed](LeaderboardException error) {
    if (onFailed) onFailed(error);
  };
  if (relative) {
    Service().GetRelativeLeaderboard(leaderboardID, answered, failed);
  } else {
    Service().GetLeaderboard(leaderboardID, answered, failed);
  }
}

void UpdateScore(const std::string& leaderboardID, double score, OnDone onSuccess, OnFailed onFailed) {
  if (!WeeklySettings().isEnabled) return;
  // Captures by reference, so it may run only inside this call; the callbacks given to the service
  // copy what they need.
  auto succeed = [&onSuccess] {
    if (onSuccess) onSuccess();
  };
  if (Pelm::CloudSave::ReportsHeldNow()) {
    MyDebug::Verbose("[Leaderboard] Report to {} held", leaderboardID);
    return succeed();
  }
  const PlayerModel stored = Prefs_::CurrentWeeklyPlayer();
  if (score <= 0) {
    if (WeeklySettings().IsRelative()) {
      MyDebug::Verbose("Score is <= 0 and leaderboard is relative, skipping update and returning failure.");
      if (onFailed) onFailed(LeaderboardException::ZeroScore);
      return;
    }
    // On the top board a score of 0 or less is not sent; the own row is just put back to the
    // zero-score fallback.
    Prefs_::SetCurrentWeeklyPlayer(Prefs_::BuildSafeCurrentPlayerFallback());
    return succeed();
  }
  // The tolerance is the smallest positive double, so in effect only an equal score is skipped.
  // With 1500 stored, 1500 is skipped, while 1400 is sent although it is lower. Once the week is
  // over the stored row reads as zero, so the same 1500 is sent again.
  if (!stored.playerId.empty() && stored.scientificScore &&
      std::abs(stored.scientificScore->ToDouble() - score) <= std::numeric_limits<double>::denorm_min()) {
    MyDebug::Verbose("Weekly score unchanged ({}), skipping report", score);
    return succeed();
  }
  Service().UpdateScore(
      leaderboardID, fmt::format("{}", score),
      [onSuccess, score](const PlayerModel& row) {
        MyDebug::Verbose("Weekly leaderboard score updated: {}", score);
        // The cached rank is left alone here. If it was 12 and the new row says 9, the two differ
        // and the next GetLeaderboard fetches a new page.
        Prefs_::SetCurrentWeeklyPlayer(row);
        if (onSuccess) onSuccess();
      },
      [onFailed](LeaderboardException error) {
        MyDebug::Verbose("Failed to update weekly leaderboard score");
        if (onFailed) onFailed(error);
      });
}

void InvalidateCache() {
  // The earliest time makes the page's age exceed either cache duration.
  Prefs_::SetLastWeeklyLeaderboardUpdate(DateTime::Min(), false);
  Prefs_::SetLastWeeklyLeaderboardUpdate(DateTime::Min(), true);
}

void ClearCaches() {
  for (const bool relative : {false, true}) {
    // Emptied before the own row is saved, so that row's stamp is computed from the reset zone and
    // not taken from the previous player's pages.
    Prefs_::SetCachedWeeklyLeaderboard({}, relative);
    Prefs_::SetLastWeeklyLeaderboardUpdate(DateTime::Min(), relative);
  }
  Prefs_::SetCachedWeeklyPlayerRank(0);
  Prefs_::SetCurrentWeeklyPlayer({});
}

Task<> DeleteScore(std::string leaderboardID) {
  if (!WeeklySettings().isEnabled) co_return;
  co_await Service().DeleteScore(std::move(leaderboardID));
}

// Leaves the model untouched when it returns false. An own rank of 1 to 50 shortens the page's
// life from 35 minutes to 5.
bool TryGetCachedLeaderboard(bool isRelative, LeaderboardModel& model) {
  const std::int64_t rank = Prefs_::CachedWeeklyPlayerRank();
  const TimeSpan allowed = IsTopPlayer(rank) ? TopPlayerCacheDuration : DefaultCacheDuration;
  if (DateTime::UtcNow() - Prefs_::LastWeeklyLeaderboardUpdate(isRelative) > allowed) return false;
  if (rank != Prefs_::CurrentWeeklyPlayer().rank) return false;
  LeaderboardModel stored = Prefs_::CachedWeeklyLeaderboard(isRelative);
  if (!stored.players || stored.players->empty()) return false;
  // A reset 90 seconds away, or already past, refuses the page. A page without a reset is judged
  // by age and rank alone.
  if (stored.nextReset && *stored.nextReset > 0 &&
      *stored.nextReset - DateTime::UtcNow().ToUnixSeconds() < ResetMarginSeconds) {
    return false;
  }
  model = std::move(stored);
  return true;
}

void UpdateCurrentPlayerFromList(const LeaderboardModel& model) {
  const std::string& own = Pelm::Core::PelmServices::UserInfo().uuid;
  if (!model.players || own.empty()) return;
  for (const PlayerModel& row : *model.players) {
    if (row.playerId == own) return UpdateCurrentPlayerAndRank(row);
  }
  PlayerModel current = Prefs_::CurrentWeeklyPlayer();
  // The own row is not on the page. Outside the top 50, the cached rank takes the stored row's
  // rank so that the two agree again. A cached rank of 12 means the player has dropped out of
  // view, so both become 0 and the longer duration applies.
  if (!IsTopPlayer(Prefs_::CachedWeeklyPlayerRank())) return Prefs_::SetCachedWeeklyPlayerRank(current.rank);
  current.rank = 0;
  Prefs_::SetCurrentWeeklyPlayer(current);
  Prefs_::SetCachedWeeklyPlayerRank(0);
}

// Writes both ranks together, since TryGetCachedLeaderboard refuses the page when they differ.
void UpdateCurrentPlayerAndRank(const PlayerModel& row) {
  Prefs_::SetCurrentWeeklyPlayer(row);
  Prefs_::SetCachedWeeklyPlayerRank(row.rank);
}

}  // namespace Brackenhold::Social::Leaderboards::Library::WeeklyLeaderboardServiceProvider
