// The player's record: words solved, win rate, average guesses and a chart of wins by guess count. Until the feature
// opens, a shade and a lock with the opening level cover it; when it opens the lock shakes, drops and fades.
#pragma once

#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "game/board/stats/chart_bar.h"
#include "game/content/lock_cover.h"
#include "game/content/unlockable.h"
#include "game/statistics/stats_data_variable.h"

namespace Brackenhold::Game {
class UnlockableContent;
}  // namespace Brackenhold::Game

namespace Brackenhold::Game::Board {

class StatsDisplay final : public Component, public IUnlockable {
 public:
  struct Wiring {
    StatsDataVariable& statsDataReference;
    /// The first for a win in one guess; the last also takes every longer win.
    std::vector<ChartBar*> chartBars;
    LocalizedLabel* totalGuessesParam = nullptr;
    LocalizedLabel* winRateParam = nullptr;
    LocalizedLabel* averageGuessesParam = nullptr;
    Node& contentContainer;
    LockCover lock;
  };

  explicit StatsDisplay(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// Wins counted by their number of guesses, one count per bar.
  static std::vector<int> WinsByGuessCount(const StatsSaveDataModel& stats, int bars);

  void InitializeStats();
  void UnlockContent() override { UnlockAnimation(); }
  void UnlockAnimation();

 private:
  void OnCreated() override;
  void OnStarted() override { InitializeStats(); }

  Wiring _wiring;
  UnlockableContent* _unlockableContent = nullptr;
};

/// The whole block, behind the lock of the statistics feature.
StatsDisplay& BuildStatsDisplay(Node& parent);

}  // namespace Brackenhold::Game::Board
