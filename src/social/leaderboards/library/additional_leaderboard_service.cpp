/*
 * Holds, for each board, the last accepted score, the player's row and two cached views, and
 * answers callers through callbacks. UpdateScore queues a score and ReportNext sends it, going
 * round again while a higher one waits. Get serves a cached view or starts a fetch that ends in
 * Fetched. The two paths meet in the board's version: an accepted report raises it, so a fetch
 * begun earlier is recognised as outdated and asked again.
 */
#include "social/leaderboards/library/additional_leaderboard_service.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/report_hold.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Social::Leaderboards::Library::AdditionalLeaderboardService {
namespace {

// The stored form of the last accepted report: the score that was sent and the row that the
// backend answered with.
struct SavedScore {
  int score = 0;
  PlayerModel player;

  LURBIN_JSON(score, player)
};

// Get fills the two callback lists in step, so the same index in both belongs to the same caller.
struct View {
  std::optional<std::vector<PlayerModel>> rows;
  // On the clock of Time::RealtimeSinceStartup, so it has no meaning beyond this run and is not
  // stored.
  double expiresAt = 0;
  bool fetching = false;
  std::vector<OnRows> fetchSuccess;
  std::vector<OnFailed> fetchFailure;
};

struct BoardState {
  PlayerModel player;
  int reportedScore = 0;
  // Raised by each accepted report and by DeleteScore. A fetch remembers the value it started
  // with, and Fetched compares the two.
  int version = 0;
  bool loaded = false;
  bool updating = false;
  // The highest score waiting to be sent; 0 when none is.
  int pendingScore = 0;
  std::vector<OnDone> updateSuccess;
  std::vector<OnFailed> updateFailure;
  /// The top of the board, then the rows around the player.
  std::array<View, 2> views;
};

struct State {
  std::unique_ptr<LeaderboardService> service = std::make_unique<PelmLeaderboardService>();
  // A std::map keeps references to its entries valid while others are added, so a callback may
  // touch a new board while this code still holds a BoardState reference.
  std::map<std::string, BoardState, std::less<>> boards;
  std::vector<std::string> registered;
};

PerRun<State> state;

const std::string& OwnId() { return Pelm::Core::PelmServices::UserInfo().uuid; }

/// By the save key, so that each account has its own.
BoardState& StateOf(const std::string& id) { return state->boards[SaveKey(id).empty() ? id : SaveKey(id)]; }

void Load(const std::string& id, BoardState& board) {
  // Marked as loaded before reading, so the store is read once per board state, even when the
  // record is missing or does not parse.
  if (std::exchange(board.loaded, true)) return;
  const std::string key = SaveKey(id);
  if (key.empty()) return;
  const std::optional<SavedScore> saved = TryFromJsonText<SavedScore>(Prefs::GetString(key));
  if (!saved) return;
  board.reportedScore = saved->score;
  board.player = saved->player;
}

// No error means success. Both lists are taken out before a callback runs, so a callback that
// calls UpdateScore adds to fresh lists and not to the one being walked.
void CompleteUpdate(BoardState& board, std::optional<LeaderboardException> error) {
  const std::vector<OnDone> succeeded = std::exchange(board.updateSuccess, {});
  const std::vector<OnFailed> failed = std::exchange(board.updateFailure, {});
  if (error) {
    for (const OnFailed& onFailure : failed) {
      if (onFailure) onFailure(*error);
    }
    return;
  }
  for (const OnDone& onSuccess : succeeded) {
    if (onSuccess) onSuccess();
  }
}

void CompleteFetchFailure(View& view, LeaderboardException error) {
  std::exchange(view.fetchSuccess, {});
  for (const OnFailed& onFailure : std::exchange(view.fetchFailure, {})) {
    if (onFailure) onFailure(error);
  }
}

// Clearing the pending score lets scores that arrive during the flight be told apart from the one
// being sent. With 120 in flight, a 150 and then a 140 leave 150 pending; once 120 is accepted,
// 150 goes out, and the waiting callers are answered after that last report.
void ReportNext(const std::string& id) {
  BoardState& board = StateOf(id);
  const int score = std::exchange(board.pendingScore, 0);
  board.updating = true;
  Service().UpdateScore(
      id, std::to_string(score),
      [id, score](const PlayerModel& row) {
        BoardState& answered = StateOf(id);
        answered.reportedScore = score;
        answered.player = row;
        ++answered.version;
        // The cached rows still show the old score, so both views are dropped and the next Get
        // fetches again.
        for (View& view : answered.views) view.rows.reset();
        if (const std::string key = SaveKey(id); !key.empty()) {
          Prefs::SetString(key, ToJsonText(SavedScore{score, row}));
          Prefs::Flush();
        }
        // The board stays marked as updating and nobody is answered yet. A pending score that is
        // not higher needs no report, as the accepted one already covers it.
        if (answered.pendingScore > score) return ReportNext(id);
        answered.updating = false;
        CompleteUpdate(answered, std::nullopt);
      },
      [id](LeaderboardException error) {
        BoardState& failed = StateOf(id);
        failed.updating = false;
        // The score folded in meanwhile is dropped as well, because its caller is among those who
        // now get the error.
        failed.pendingScore = 0;
        CompleteUpdate(failed, error);
      });
}

void Fetched(const std::string& id, bool relative, int version, const LeaderboardModel* model,
             LeaderboardException error) {
  BoardState& board = StateOf(id);
  View& view = board.views[relative ? 1 : 0];
  view.fetching = false;
  // A null model stands for a failed fetch; the error counts only in that case.
  if (!model) return CompleteFetchFailure(view, error);
  if (board.version != version) {
    // A report changed the board meanwhile: every waiting caller asks again.
    std::vector<OnRows> succeeded = std::exchange(view.fetchSuccess, {});
    std::vector<OnFailed> failed = std::exchange(view.fetchFailure, {});
    // Fetching was switched off above, so the first of these calls can start a new fetch and the
    // others join it.
    for (std::size_t index = 0; index < succeeded.size(); ++index) Get(id, relative, succeeded[index], failed[index]);
    return;
  }
  if (!model->players || model->players->empty()) return CompleteFetchFailure(view, LeaderboardException::NoPlayers);
  view.rows = *model->players;
  view.expiresAt = Time::RealtimeSinceStartup() + CacheSeconds;
  const auto own = std::ranges::find(*view.rows, OwnId(), &PlayerModel::playerId);
  // When the player is not on the page, the row from the last report or from the store is kept.
  if (own != view.rows->end() && !OwnId().empty()) board.player = *own;
  std::exchange(view.fetchFailure, {});
  for (const OnRows& onSuccess : std::exchange(view.fetchSuccess, {})) {
    if (onSuccess) onSuccess(*view.rows, board.player);
  }
}

}  // namespace

bool Ready() { return Service().IsInitialized() && !OwnId().empty(); }

LeaderboardService& Service() { return *state->service; }

void RegisterBoards(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    if (!id.empty() && std::ranges::find(state->registered, id) == state->registered.end()) {
      state->registered.push_back(id);
    }
  }
}

const std::vector<std::string>& RegisteredBoardIds() { return state->registered; }

// Player "p7" and board "b1" give "BH_AdditionalLeaderboard_p7_b1".
std::string SaveKey(const std::string& id) {
  return OwnId().empty() ? std::string() : std::string(SavePrefix) + OwnId() + "_" + id;
}

void UpdateScore(const std::string& id, int score, OnDone onSuccess, OnFailed onFailure) {
  if (id.empty() || !Ready()) {
    if (onFailure) onFailure(LeaderboardException::NotInitialized);
    return;
  }
  // While reports are held, the caller hears success, but the score is neither sent nor remembered
  // here.
  if (Pelm::CloudSave::ReportsHeldNow()) {
    if (onSuccess) onSuccess();
    return;
  }
  BoardState& board = StateOf(id);
  Load(id, board);
  // With 50 accepted and the player's row known, 50 ends here and 51 is sent. While the row is
  // unknown any positive score is sent, since the answer brings the row.
  if (score <= 0 || (score <= board.reportedScore && !board.player.playerId.empty())) {
    if (onSuccess) onSuccess();
    return;
  }
  board.updateSuccess.push_back(std::move(onSuccess));
  board.updateFailure.push_back(std::move(onFailure));
  board.pendingScore = std::max(board.pendingScore, score);
  if (!board.updating) ReportNext(id);
}

void Get(const std::string& id, bool relative, OnRows onSuccess, OnFailed onFailure) {
  if (id.empty() || !Ready()) {
    if (onFailure) onFailure(LeaderboardException::NotInitialized);
    return;
  }
  BoardState& board = StateOf(id);
  Load(id, board);
  // A player without an accepted score is refused here, without asking the backend.
  if (relative && board.reportedScore < 1) {
    if (onFailure) onFailure(LeaderboardException::ZeroScore);
    return;
  }
  View& view = board.views[relative ? 1 : 0];
  if (view.rows && view.expiresAt > Time::RealtimeSinceStartup()) {
    if (onSuccess) onSuccess(*view.rows, board.player);
    return;
  }
  // Empty callbacks are queued too, which keeps the two lists in step for the retry in Fetched.
  view.fetchSuccess.push_back(std::move(onSuccess));
  view.fetchFailure.push_back(std::move(onFailure));
  if (view.fetching) return;
  // Set before the service is called, because the service may answer before it returns.
  view.fetching = true;
  const int version = board.version;
  auto answered = [id, relative, version](const LeaderboardModel& model) {
    Fetched(id, relative, version, &model, {});
  };
  auto failed = [id, relative, version](LeaderboardException error) { Fetched(id, relative, version, nullptr, error); };
  if (relative) {
    Service().GetRelativeLeaderboard(id, answered, failed);
  } else {
    Service().GetLeaderboard(id, answered, failed);
  }
}

// Local state is forgotten only after the backend's delete has succeeded; when that throws,
// everything here stays as it was. The id is taken by value because the coroutine outlives the
// call.
Task<> DeleteScore(std::string id) {
  co_await Service().DeleteScore(id);
  const std::string key = SaveKey(id);
  if (key.empty()) co_return;
  BoardState& board = StateOf(id);
  board.player = {};
  board.reportedScore = 0;
  for (View& view : board.views) view.rows.reset();
  // Makes a fetch that began before the delete count as outdated, so its rows are not cached.
  ++board.version;
  Prefs::DeleteKey(key);
}

}  // namespace Brackenhold::Social::Leaderboards::Library::AdditionalLeaderboardService
