// What a rank-up check answers: the board, its ranks before and after, and the steps between them.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "social/leaderboards/boards/leaderboard_model.h"
#include "social/leaderboards/rank/rank_snapshot.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardRankupFetchResult {
 public:
  LeaderboardRankupFetchResult(std::optional<LeaderboardModel> leaderboard,
                               std::optional<LeaderboardRankSnapshot> previousSnapshot,
                               std::optional<LeaderboardRankSnapshot> currentSnapshot,
                               std::vector<LeaderboardRankSwapStep> swapSteps,
                               std::function<void()> consumePendingTransition)
      : Leaderboard(std::move(leaderboard)),
        PreviousSnapshot(std::move(previousSnapshot)),
        CurrentSnapshot(std::move(currentSnapshot)),
        SwapSteps(std::move(swapSteps)),
        _consumePendingTransition(std::move(consumePendingTransition)) {}

  /// A worse rank counts too.
  bool HasRankChange() const { return !SwapSteps.empty(); }

  /// Marks the new ranks as seen; only the first call does anything.
  void ConsumePendingTransition() {
    if (std::exchange(_pendingTransitionConsumed, true)) return;
    if (_consumePendingTransition) _consumePendingTransition();
  }

  std::optional<LeaderboardModel> Leaderboard;
  std::optional<LeaderboardRankSnapshot> PreviousSnapshot;
  std::optional<LeaderboardRankSnapshot> CurrentSnapshot;
  std::vector<LeaderboardRankSwapStep> SwapSteps;

 private:
  std::function<void()> _consumePendingTransition;
  bool _pendingTransitionConsumed = false;
};

}  // namespace Brackenhold::Social::Leaderboards
