// The prize wheel's panel with its 24 lamps, spinning one spin after another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "meta/shop/services/wheel/prize_spinner_controller.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "scenes/screens/screen_table.h"
#include "support/virtual_run.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Shop {
namespace {

class SpinningWheel {
 public:
  SpinningWheel() {
    _run.Start("Wheel", [](Node& root) { Ui::BuildPanelManager(root, GameScreens()); });
    RunFrames(10);
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SPINNERVIEW});
    RunFrames(60);
    _controller = Scenes::Find<PrizeSpinnerController>();
  }
  /// A free spin each time: the prize of the last one is claimed first, and the day's limit lifted.
  bool StartSpin() {
    PrizeSpinnerPendingReward::Snapshot won;
    if (PrizeSpinnerPendingReward::TryGet(won)) PrizeSpinnerPendingReward::Remove(won.id);
    Prefs::DeleteKey("PrizeSpinner.NextFreeSpinUtcTicks");
    RunFrames(1);
    return _controller && _controller->TrySpin();
  }

  bool IsSpinning() const {
    return _controller && _controller->IsSpinning() && PrizeSpinnerPendingReward::IsAnimationInProgress();
  }

  void RunFrames(int count = 1) { _run.RunFrames(count); }
  double RunTimedFrame() { return _run.RunTimedFrame(); }

 private:
  Bench::VirtualRun _run{"wheel"};
  PrizeSpinnerController* _controller = nullptr;
};

/// Update, layout and draw list of each frame of a spin, its landing and celebration. The aim is 2 ms at the 99th
/// percentile.
void SpinningWheelWithTwentyFourLamps(benchmark::State& state) {
  SpinningWheel wheel;
  if (!wheel.StartSpin()) return state.SkipWithError("The wheel does not spin");
  std::vector<double> frames;
  for ([[maybe_unused]] auto _ : state) {
    if (!wheel.IsSpinning()) {
      state.PauseTiming();
      wheel.StartSpin();
      state.ResumeTiming();
    }
    frames.push_back(wheel.RunTimedFrame());
  }
  std::ranges::sort(frames);
  const double p99 = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
  state.counters["p99Ms"] = p99;
  state.counters["p50Ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  if (p99 > 2) state.SkipWithError("The spinning wheel's frames took more than 2 ms at the 99th percentile");
}
BENCHMARK(SpinningWheelWithTwentyFourLamps)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
}  // namespace Brackenhold::Meta::Shop
