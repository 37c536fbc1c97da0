/*
 * Serves friends pages from a map of boards, each holding its cached rows, their expiry and the
 * callers waiting for them. Get answers from the cache or queues the caller, and starts Fetch
 * unless one is running for that board. Fetch loads the page, stores it and lets Answer empty the
 * queue. Failures of the main page reach the callers as Unknown, after a warning in the log.
 */
#include "social/leaderboards/screens/manager/friends_leaderboard_service.h"

#include <algorithm>
#include <map>
#include <optional>

#include "backend/core/pelm_services.h"
#include "backend/socialization/socialization.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "foundation/logging/my_debug.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Social::Leaderboards::FriendsLeaderboardService {
namespace {

using Library::LeaderboardException;
using Library::PlayerModel;

struct Waiter {
  OnRows onSuccess;
  OnFailure onFailure;
};

struct Board {
  std::optional<std::vector<PlayerModel>> rows;
  double expiresAt = 0;
  bool running = false;
  std::vector<Waiter> waiting;
};

struct State {
  std::map<std::string, Board, std::less<>> boards;
  std::string account;
  bool subscribed = false;
};

PerRun<State> state;

const std::string& OwnId() { return Pelm::Core::PelmServices::UserInfo().uuid; }

/// The player's row when a full page of friends leaves it out; any failure leaves the page as it is.
Task<> AddOwnRowBeyondThePage(std::string id, std::vector<PlayerModel>* rows) {
  const std::string own = OwnId();
  // A page shorter than Count was not cut off, so a second request is made only for a full one.
  if (rows->size() < static_cast<std::size_t>(Count) || own.empty() ||
      std::ranges::any_of(*rows, [&own](const PlayerModel& row) { return row.playerId == own; })) {
    co_return;
  }
  try {
    const Pelm::Leaderboard::LeaderboardResponse around =
        co_await Pelm::Socialization::Socialization::GetFriendsLeaderboard(id, 3, true);
    // Only the own row is taken from this second page and goes last, so 100 rows become 101 and
    // the list need not be in step with its ranks.
    for (const PlayerModel& row : ToPlayers(around.user_scores)) {
      if (row.playerId == own) rows->push_back(row);
    }
  } catch (const std::exception& error) {
    MyDebug::Verbose("[FriendsLeaderboard] No own row on '{}': {}", id, error.what());
  }
}

void Answer(const std::string& id, const std::optional<std::vector<PlayerModel>>& rows) {
  Board& board = state->boards[id];
  // The queue is swapped out before any callback runs, so a callback may call Get again without
  // changing the list being walked.
  for (const Waiter& waiter : std::exchange(board.waiting, {})) {
    if (rows && waiter.onSuccess) waiter.onSuccess(*rows);
    if (!rows && waiter.onFailure) waiter.onFailure(LeaderboardException::Unknown);
  }
}

Task<> Fetch(std::string id) {
  std::optional<std::vector<PlayerModel>> rows;
  try {
    const Pelm::Leaderboard::LeaderboardResponse page =
        co_await Pelm::Socialization::Socialization::GetFriendsLeaderboard(id, Count, false);
    std::vector<PlayerModel> players = ToPlayers(page.user_scores);
    co_await AddOwnRowBeyondThePage(id, &players);
    rows = std::move(players);
  } catch (const std::exception& error) {
    Log::Warning("[FriendsLeaderboard] '{}' failed: {}", id, error.what());
  }
  // Looked up after the awaits, since Get may clear the map meanwhile and leave an earlier
  // reference dangling.
  Board& board = state->boards[id];
  // Cleared before Answer, so that a callback asking again can start a new fetch instead of
  // queueing behind a finished one.
  board.running = false;
  if (rows) {
    board.rows = rows;
    board.expiresAt = Time::RealtimeSinceStartup() + CacheSeconds;
  }
  Answer(id, rows);
}

}  // namespace

std::vector<PlayerModel> ToPlayers(const std::optional<std::vector<Pelm::Leaderboard::UserScore>>& scores) {
  std::vector<PlayerModel> players;
  if (!scores) return players;
  for (const Pelm::Leaderboard::UserScore& score : *scores) {
    if (score.uuid.empty()) continue;
    // The 64-bit rank is clamped, not cut: 3000000000 becomes 2147483647 and does not wrap to a
    // negative rank.
    players.push_back({.playerId = score.uuid,
                       .rank = static_cast<int>(std::clamp<std::int64_t>(score.rank, INT32_MIN, INT32_MAX)),
                       .name = score.name,
                       .scientificScore = score.score_scientific,
                       .avatarUrl = score.avatar_asset});
  }
  return players;
}

void Invalidate() {
  for (auto& [id, board] : state->boards) board.rows.reset();
}

void Get(const std::string& id, OnRows onSuccess, OnFailure onFailure) {
  if (id.empty() || !Friends::FriendsService::Ready()) {
    if (onFailure) onFailure(LeaderboardException::NotInitialized);
    return;
  }
  if (!std::exchange(state->subscribed, true)) Friends::FriendsService::Changed().Add(&Invalidate);
  // Boards are keyed by id alone, so rows of another account must go before the lookup below.
  if (OwnId() != state->account) {
    state->boards.clear();
    state->account = OwnId();
  }
  Board& board = state->boards[id];
  if (board.rows && Time::RealtimeSinceStartup() < board.expiresAt) {
    if (onSuccess) onSuccess(*board.rows);
    return;
  }
  // Queued before the fetch starts, so even one that finishes at once finds this caller.
  board.waiting.push_back({std::move(onSuccess), std::move(onFailure)});
  if (std::exchange(board.running, true)) return;
  Fetch(id).Forget();
}

}  // namespace Brackenhold::Social::Leaderboards::FriendsLeaderboardService
