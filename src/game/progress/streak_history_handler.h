// Remembers the Marathon streaks that were lost, and offers to buy the last one back when the player comes to the
// Marathon with a streak of 0. The level manager says when a streak is lost and what restoring it does.
#pragma once

#include "engine/core/delegate.h"
#include "engine/scene/component.h"

namespace Brackenhold::Game {

class StreakHistoryHandler final : public Component {
 public:
  /// The level manager's value for no streak.
  static constexpr int kNoStreak = -1;

  /// The streak of the offer made last.
  int StreakToRestore() const { return _streakToRestore; }
  /// Whether the last lost streak is above the current one, which must be 0.
  static bool HasRestore();
  /// Shows the offer when there is one; `onRestore` runs once the player has paid.
  void CheckAndOfferRestore(Callback onRestore);
  void OnStreakAccepted();
  /// Forgets every lost streak, so that a declined offer does not come back for an older one.
  void RemoveStreak();
  /// Ignores `kNoStreak`.
  static void RecordLastLostStreak(int streak);

 private:
  Callback _onRestore;
  int _streakToRestore = 0;
};

}  // namespace Brackenhold::Game
