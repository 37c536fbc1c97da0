/*
 * Serves the all-time board's top and relative pages from the preference store and fetches them
 * when the stored copy will not do. Callers who ask for a page during its fetch share that fetch,
 * and Complete stores the page and answers them together. Storing a page also brings the player's
 * own row and rank into line, and a later report that changes the row's rank makes the stored
 * pages unusable. Initialize hooks the clearing of all this to a change of player.
 */
#include "social/leaderboards/library/leaderboard_service_provider.h"

#include <limits>
#include <memory>
#include <optional>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/report_hold.h"
#include "engine/core/per_run.h"
#include "foundation/logging/my_debug.h"
#include "social/leaderboards/library/leaderboard_prefs.h"

namespace Brackenhold::Social::Leaderboards::Library::LeaderboardServiceProvider {
namespace {

/// The callers waiting for the fetch in flight of one page.
struct Pending {
  std::vector<OnRows> onSuccess;
  std::vector<OnFailed> onFailed;
};

struct State {
  std::unique_ptr<LeaderboardService> service = std::make_unique<PelmLeaderboardService>();
  // Present exactly while a fetch for that page is in flight; background refreshes are not counted
  // here.
  std::optional<Pending> top;
  std::optional<Pending> relative;
  bool listening = false;
};

PerRun<State> state;

std::optional<Pending>& PendingOf(bool relative) { return relative ? state->relative : state->top; }

// Rank 0 means no rank and is not a top one.
bool IsTopPlayer(std::int64_t rank) { return rank >= 1 && rank <= TopPlayerThreshold; }

// A stored page is usable when it has rows, is young enough and was stored under the rank that the
// player's row still has.
bool CanUseCached(bool relative) {
  if (LeaderboardPrefs::CachedLeaderboard(relative).empty()) return false;
  const std::int64_t rank = LeaderboardPrefs::CachedPlayerRank();
  // The allowed age depends on the player's rank, not on the page asked for.
  const TimeSpan allowed = IsTopPlayer(rank) ? TopPlayerCacheDuration : DefaultCacheDuration;
  if (LeaderboardPrefs::LastLeaderboardUpdate(relative) + allowed <= DateTime::UtcNow()) return false;
  // If the cached rank is 40 and a report has since put 35 into the player's row, the page shows
  // outdated places and is fetched again.
  return rank == LeaderboardPrefs::CurrentPlayer().rank;
}

void Store(const std::vector<PlayerModel>& players, bool relative) {
  LeaderboardPrefs::SetCachedLeaderboard(players, relative);
  LeaderboardPrefs::SetLastLeaderboardUpdate(DateTime::UtcNow(), relative);
  // Whichever way this goes, the cached rank ends up equal to the rank in the player's row.
  // CanUseCached demands that, so without this step a fresh page could be turned down.
  UpdateCurrentPlayerFromList(LeaderboardPrefs::CachedLeaderboard(relative));
}

// Drops the page and its time only; the player's row and rank stay.
void Clear(bool relative) {
  LeaderboardPrefs::SetCachedLeaderboard({}, relative);
  LeaderboardPrefs::SetLastLeaderboardUpdate(DateTime::Min(), relative);
}

// A null model means that the fetch failed with the given error; with a model, the error passed in
// is ignored.
void Complete(bool relative, const LeaderboardModel* model, LeaderboardException error) {
  // Taken first, so that a request made inside a callback starts a fetch of its own.
  Pending waiting = std::move(*PendingOf(relative));
  // Moving the value out leaves the optional engaged, so this reset is what marks the page as
  // having no fetch in flight.
  PendingOf(relative).reset();
  if (model && model->players && !model->players->empty()) {
    Store(*model->players, relative);
    for (const OnRows& onSuccess : waiting.onSuccess) {
      // Read again for each caller, so each sees what the store holds after the callbacks before
      // it.
      if (onSuccess) onSuccess(LeaderboardPrefs::CachedLeaderboard(relative));
    }
    return;
  }
  // A failed or empty answer also discards the old page, whereas RefreshLeaderboard keeps it.
  Clear(relative);
  // An empty page is an error of its own: NoPlayers for the top page, Unknown for the relative
  // one.
  if (model) error = relative ? LeaderboardException::Unknown : LeaderboardException::NoPlayers;
  for (const OnFailed& onFailed : waiting.onFailed) {
    if (onFailed) onFailed(error);
  }
}

void Get(const std::string& leaderboardID, bool relative, OnRows onSuccess, OnFailed onFailed) {
  // Comes before the readiness test, so a usable page is served even while the service is not up.
  if (CanUseCached(relative)) {
    MyDebug::Verbose("{}", relative ? "Using cached relative leaderboard" : "Using cached leaderboard");
    if (onSuccess) onSuccess(LeaderboardPrefs::CachedLeaderboard(relative));
    // A top player gets the stored page at once, and a newer one is fetched for the next request;
    // this caller is not called a second time.
    if (IsTopPlayer(LeaderboardPrefs::CachedPlayerRank())) RefreshLeaderboard(leaderboardID, relative);
    return;
  }
  if (!Service().IsInitialized()) {
    if (onFailed) onFailed(LeaderboardException::NotInitialized);
    return;
  }
  // Judged by the stored row, so a player without a stored score is refused without asking the
  // backend.
  if (relative && !LeaderboardPrefs::CurrentPlayer().HasScore()) {
    if (onFailed) onFailed(LeaderboardException::ZeroScore);
    return;
  }
  std::optional<Pending>& pending = PendingOf(relative);
  if (pending) {
    MyDebug::Verbose("{}", relative ? "GetRelativeLeaderboard already in-flight, coalescing request"
                                    : "GetLeaderboard already in-flight, coalescing request");
    pending->onSuccess.push_back(std::move(onSuccess));
    pending->onFailed.push_back(std::move(onFailed));
    return;
  }
  // Must be in place before the service is called: the service may answer before it returns, and
  // Complete reads this entry.
  pending = Pending{{std::move(onSuccess)}, {std::move(onFailed)}};
  auto answered = [relative](const LeaderboardModel& model) { Complete(relative, &model, {}); };
  auto failed = [relative](LeaderboardException error) { Complete(relative, nullptr, error); };
  if (relative) {
    Service().GetRelativeLeaderboard(leaderboardID, answered, failed);
  } else {
    Service().GetLeaderboard(leaderboardID, answered, failed);
  }
}

const std::string& OwnId() { return Pelm::Core::PelmServices::UserInfo().uuid; }

// A row without a score counts as 0, the same as a score of zero.
double ScoreOf(const PlayerModel& row) { return row.scientificScore ? row.scientificScore->ToDouble() : 0; }

}  // namespace

LeaderboardService& Service() { return *state->service; }

void Initialize() {
  // The exchange lets just the first call add the handler, so calling Initialize again does not
  // clear the caches twice per change.
  if (!std::exchange(state->listening, true)) {
    Pelm::Core::Authentication::AuthenticationManager::OnPlayerChanging->Add(&ClearCaches);
  }
  Service().Initialize();
}

void GetLeaderboard(const std::string& leaderboardID, OnRows onSuccess, OnFailed onFailed) {
  Get(leaderboardID, false, std::move(onSuccess), std::move(onFailed));
}

void GetRelativeLeaderboard(const std::string& leaderboardID, OnRows onSuccess, OnFailed onFailed) {
  Get(leaderboardID, true, std::move(onSuccess), std::move(onFailed));
}

void UpdateScore(const std::string& leaderboardID, int score, OnDone onSuccess, OnFailed onFailed, bool force) {
  // Holds onSuccess by reference, so it may be used only before this function returns. The
  // callback given to the service below keeps a copy instead.
  auto succeed = [&onSuccess] {
    if (onSuccess) onSuccess();
  };
  // The caller hears success, although the score is neither sent nor stored.
  if (Pelm::CloudSave::ReportsHeldNow()) {
    MyDebug::Verbose("[Leaderboard] Report to {} held", leaderboardID);
    return succeed();
  }
  const PlayerModel stored = LeaderboardPrefs::CurrentPlayer();
  // Resets the player's row locally, with no rank and a default score, and tells the backend
  // nothing. The cached rank is left alone, so pages stored under a real rank stop being usable.
  if (score <= 0) {
    const Pelm::Core::UserInfo& record = Pelm::Core::PelmServices::UserInfo();
    LeaderboardPrefs::SetCurrentPlayer({.playerId = record.uuid,
                                        .rank = 0,
                                        .name = record.name,
                                        .scientificScore = ScientificScore(),
                                        .avatarUrl = record.avatar_asset});
    return succeed();
  }
  // The margin is the smallest positive float, so for whole scores this asks whether the new one
  // is higher: with 500 stored, 500 is skipped and 501 is sent. Force passes over this comparison,
  // but not over the hold or the test for zero above.
  if (!force && stored.scientificScore &&
      double{static_cast<double>(score)} - ScoreOf(stored) <= std::numeric_limits<float>::denorm_min()) {
    MyDebug::Verbose("Data is the same as the current score");
    return succeed();
  }
  Service().UpdateScore(
      leaderboardID, std::to_string(score),
      [onSuccess](const PlayerModel& row) {
        // The cached rank is deliberately not written with the row here: the difference between
        // them is how CanUseCached notices that the rank has changed.
        LeaderboardPrefs::SetCurrentPlayer(row);
        if (onSuccess) onSuccess();
      },
      std::move(onFailed));
}

// Makes the comparison of an unforced UpdateScore without sending anything. With no stored score,
// any score from 1 up is an improvement.
bool WouldImproveScore(int score) {
  if (score < 1) return false;
  const PlayerModel stored = LeaderboardPrefs::CurrentPlayer();
  return !stored.scientificScore || score - ScoreOf(stored) > std::numeric_limits<float>::denorm_min();
}

// Looks at neither age nor rank, so the page may be outdated. The list is left untouched when
// there is nothing stored.
bool TryGetCachedLeaderboard(bool relative, std::vector<PlayerModel>& list) {
  std::vector<PlayerModel> stored = LeaderboardPrefs::CachedLeaderboard(relative);
  if (stored.empty()) return false;
  list = std::move(stored);
  return true;
}

void InvalidateCache() {
  Clear(false);
  Clear(true);
}

void ClearLeaderboardCache() { Clear(false); }
void ClearRelativeLeaderboardCache() { Clear(true); }

// Runs when the player is changing, so that pages, rank and score of one account are not shown to
// the next.
void ClearCaches() {
  InvalidateCache();
  LeaderboardPrefs::SetCachedPlayerRank(0);
  LeaderboardPrefs::SetCurrentPlayer({});
}

// Only forwards the request; the stored pages, row and rank are not touched here.
Task<> DeleteScore(std::string leaderboardID) { return Service().DeleteScore(std::move(leaderboardID)); }

bool CanUseCachedLeaderboard() { return CanUseCached(false); }
bool CanUseCachedRelativeLeaderboard() { return CanUseCached(true); }

// Runs apart from the pending lists, so it neither joins a fetch in flight nor answers waiting
// callers. A failure or an empty answer leaves the stored page as it is.
void RefreshLeaderboard(const std::string& leaderboardID, bool relative) {
  auto answered = [relative](const LeaderboardModel& model) {
    if (model.players && !model.players->empty()) Store(*model.players, relative);
  };
  auto failed = [relative](LeaderboardException) {
    MyDebug::Verbose("{}", relative ? "Background relative leaderboard refresh failed. Keeping existing cache."
                                    : "Background leaderboard refresh failed. Keeping existing cache.");
  };
  if (relative) {
    Service().GetRelativeLeaderboard(leaderboardID, answered, failed);
  } else {
    Service().GetLeaderboard(leaderboardID, answered, failed);
  }
}

void UpdateCurrentPlayerFromList(const std::vector<PlayerModel>& list) {
  for (const PlayerModel& row : list) {
    // The test for an empty id keeps a row without an id from being taken for a player who has
    // none yet.
    if (row.playerId == OwnId() && !OwnId().empty()) return UpdateCurrentPlayerAndRank(row);
  }
  const std::int64_t rank = LeaderboardPrefs::CachedPlayerRank();
  PlayerModel current = LeaderboardPrefs::CurrentPlayer();
  // For a player outside the top ranks, being absent from the page says nothing, so the row's rank
  // is kept and copied to the cached rank.
  if (!IsTopPlayer(rank)) return LeaderboardPrefs::SetCachedPlayerRank(current.rank);
  // The player has dropped off the page.
  current.rank = 0;
  // Row and rank are both set to 0, so they still agree and the page just stored stays usable.
  LeaderboardPrefs::SetCurrentPlayer(current);
  LeaderboardPrefs::SetCachedPlayerRank(0);
}

// Writes both places together, which keeps the rank check in CanUseCached satisfied.
void UpdateCurrentPlayerAndRank(const PlayerModel& row) {
  LeaderboardPrefs::SetCurrentPlayer(row);
  LeaderboardPrefs::SetCachedPlayerRank(row.rank);
}

// Puts the player's latest name and score into a copy of the stored relative page, so a new score
// can show before the next fetch. Ranks and the order of rows stay as fetched, and nothing is
// written back.
std::vector<PlayerModel> UpdateCachedRelativeWithCurrentPlayer() {
  std::vector<PlayerModel> page = LeaderboardPrefs::CachedLeaderboard(true);
  const PlayerModel current = LeaderboardPrefs::CurrentPlayer();
  for (PlayerModel& row : page) {
    if (row.playerId != current.playerId) continue;
    row.name = current.name;
    row.scientificScore = current.scientificScore;
  }
  return page;
}

}  // namespace Brackenhold::Social::Leaderboards::Library::LeaderboardServiceProvider
