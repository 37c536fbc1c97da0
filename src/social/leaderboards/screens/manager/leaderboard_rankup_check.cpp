/*
 * Answers a request for a board with its ranks before and after: it saves the earlier ranks, sends
 * the score, fetches the board and builds the swap steps between the two snapshots. Each request
 * takes a version number that travels with its callbacks, and an answer whose number is no longer
 * current does nothing. The earlier ranks have to be captured before the caches are invalidated,
 * because they may be built from those caches. The history is optional: without it there is no
 * previous snapshot, and the answer still goes out.
 */
#include "social/leaderboards/screens/manager/leaderboard_rankup_check.h"

#include "social/leaderboards/library/leaderboard_prefs.h"
#include "social/leaderboards/library/leaderboard_service_provider.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"
#include "social/leaderboards/library/weekly_leaderboard_service_provider.h"
#include "social/leaderboards/screens/manager/guarded.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

namespace AllTime = Library::LeaderboardServiceProvider;
namespace Weekly = Library::WeeklyLeaderboardServiceProvider;
using Library::LeaderboardException;
using Library::PlayerModel;

}  // namespace

// Either the flag or the Relative type is enough.
bool LeaderboardRankupCheck::ShouldFetchRelative(const LeaderboardFetchModel& request) {
  return request.shouldFetchRelative || request.type == LeaderboardType::Relative;
}

void LeaderboardRankupCheck::FetchRankUpRequestedLeaderboard(const LeaderboardFetchModel& request) {
  // Raising the version first makes any answer to the earlier request stale before its callbacks
  // are replaced below.
  const int version = ++_rankupRequestVersion;
  _rankupRequestedType = request.type;
  _onRankupRequestedSuccess = request.onSuccess;
  _onRankupRequestedFailed = request.onFailed;
  CaptureRankupPreviousSnapshot(request);

  // The report, the fetch and the early returns share this one failure path, so they all end in
  // the same version check.
  auto failed = Guarded<LeaderboardException>(&_context.host, [this, version](LeaderboardException error) {
    OnRankupRequestedLeaderboardFailed(version, error);
  });
  auto answered = [this, version](const LeaderboardModel& model) { CompleteRankupLeaderboardSuccess(version, model); };

  if (request.type != LeaderboardType::Weekly) {
    AllTime::InvalidateCache();
    if (!LeaderboardBoards::IsMarathonAvailable()) return failed(LeaderboardException::ZeroScore);
    const bool relative = ShouldFetchRelative(request);
    const LeaderboardType type = request.type;
    // The fetch is the report's success callback, so the board is asked for after the score has
    // been sent; a failed report goes straight to the failure path.
    _reports.ReportGlobal(
        Guarded<>(&_context.host, [this, type, relative, answered,
                                   failed] { _boards.FetchMarathon(type, relative, answered, failed); }),
        failed);
    return;
  }
  Weekly::InvalidateCache();
  if (!Weekly::WeeklySettings().isEnabled) return failed(LeaderboardException::NotInitialized);
  // The flag alone decides here, since a Weekly request cannot have the Relative type.
  const bool relative = request.shouldFetchRelative;
  _reports.ReportWeekly(Guarded<>(&_context.host, [this, relative, answered,
                                                   failed] { _boards.FetchWeekly(relative, answered, failed); }),
                        failed);
}

void LeaderboardRankupCheck::CaptureRankupPreviousSnapshot(const LeaderboardFetchModel& request) {
  LeaderboardSnapshotHistoryVariable* history = _context.history;
  if (!history) return;
  const LeaderboardType type = request.type;
  // The history's own snapshots come first, then the published board if it is of this type. The
  // stored rows below are read when neither gave a snapshot.
  history->CaptureBeforeUpdate(type, &_context.leaderboardVariable.Value());
  if (history->GetPreviousSnapshot(type)) return;

  if (type != LeaderboardType::Weekly) {
    std::vector<PlayerModel> rows;
    if (!AllTime::TryGetCachedLeaderboard(ShouldFetchRelative(request), rows)) return;
    const PlayerModel player = Library::LeaderboardPrefs::CurrentPlayer();
    int rank = player.rank;
    std::vector<LeaderboardRankSnapshotEntry> entries;
    for (const PlayerModel& row : rows) {
      // The rank in the stored rows wins over the one saved with the player: with 12 saved and 9
      // in the row, the snapshot gets 9. Without a row of the player's it stays 12.
      if (row.playerId == player.playerId) rank = row.rank;
      entries.push_back({row.playerId, row.rank});
    }
    history->CaptureBeforeUpdate(type, LeaderboardRankSnapshot(player.playerId, rank, entries));
    return;
  }
  namespace WeeklyPrefs = Library::WeeklyLeaderboardPrefs;
  std::vector<PlayerModel> rows =
      WeeklyPrefs::CachedWeeklyLeaderboard(request.shouldFetchRelative).players.value_or(std::vector<PlayerModel>());
  // An empty relative page falls back to the full weekly page; if that is empty too, nothing is
  // captured.
  if (rows.empty() && request.shouldFetchRelative) {
    rows = WeeklyPrefs::CachedWeeklyLeaderboard(false).players.value_or(std::vector<PlayerModel>());
  }
  if (rows.empty()) return;
  const LeaderboardModel model =
      _boards.CreateLeaderboardModel(rows, WeeklyPrefs::GetValidCurrentWeeklyPlayer(), LeaderboardType::Weekly, true);
  history->CaptureBeforeUpdate(type, LeaderboardRankSnapshot::FromModel(&model));
}

void LeaderboardRankupCheck::CompleteRankupLeaderboardSuccess(int version, const LeaderboardModel& model) {
  if (version != _rankupRequestVersion) return;
  std::optional<LeaderboardRankSnapshot> current = LeaderboardRankSnapshot::FromModel(&model);
  LeaderboardSnapshotHistoryVariable* history = _context.history;
  // Read before the current snapshot is updated. With nothing pending, the history answers with
  // its latest snapshot, which would then be the board just fetched, and no climb would be left to
  // show.
  std::optional<LeaderboardRankSnapshot> previous =
      history ? history->GetPreviousSnapshot(_rankupRequestedType) : std::nullopt;
  std::vector<LeaderboardRankSwapStep> steps =
      LeaderboardRankChangeLogic::BuildSwapSteps(previous ? &*previous : nullptr, current ? &*current : nullptr);
  if (history) history->UpdateCurrentSnapshot(_rankupRequestedType, model);

  const LeaderboardType type = _rankupRequestedType;
  // The type and model are captured by value because a later request may change the member. Until
  // the receiver runs this, the earlier ranks stay pending and the next request compares against
  // them again.
  auto consume = [history, type, model] {
    if (history) history->ConsumeRankupTransition(type, model);
  };
  auto result = std::make_shared<LeaderboardRankupFetchResult>(model, std::move(previous), std::move(current),
                                                               std::move(steps), consume);
  // Both callbacks are emptied before the call, so a receiver that starts a new request from
  // inside it keeps the callbacks it has just set.
  const auto onSuccess = std::exchange(_onRankupRequestedSuccess, {});
  _onRankupRequestedFailed = {};
  if (onSuccess) onSuccess(result);
}

// The history is left as it was, so a later request still compares against the ranks captured for
// this one.
void LeaderboardRankupCheck::OnRankupRequestedLeaderboardFailed(int version, LeaderboardException error) {
  if (version != _rankupRequestVersion) return;
  const auto onFailed = std::exchange(_onRankupRequestedFailed, {});
  _onRankupRequestedSuccess = {};
  if (onFailed) onFailed(LeaderboardBoards::ConvertLeaderboardException(error, _rankupRequestedType));
}

void LeaderboardRankupCheck::ClearRankupCallbacks() {
  _onRankupRequestedSuccess = {};
  _onRankupRequestedFailed = {};
  // Clearing the callbacks alone would still let a late answer update the history; the new version
  // stops it at the door.
  ++_rankupRequestVersion;
}

}  // namespace Brackenhold::Social::Leaderboards
