// The prize wheel's panel with its 24 lamps, spinning one spin after another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "meta/shop/services/wheel/prize_spinner_controller.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Shop {
namespace {

class SpinningWheel {
 public:
  SpinningWheel() {
    _runtime.emplace(Runtime::Options{.dataFolder = _folder, .clock = _clock, .seed = 1});
    Scenes::Register("Wheel", [](Node& root) { Ui::BuildPanelManager(root, GameScreens()); });
    _runtime->Start({.firstScene = "Wheel"});
    RunFrames(10);
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SPINNERVIEW});
    RunFrames(60);
    _controller = Scenes::Find<PrizeSpinnerController>();
  }
  SpinningWheel(const SpinningWheel&) = delete;
  SpinningWheel& operator=(const SpinningWheel&) = delete;

  ~SpinningWheel() {
    _runtime.reset();
    std::filesystem::remove_all(_folder);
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

  void RunFrames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) {
      _clock->Advance(1.0 / 60);
      _runtime->RunFrame();
    }
  }

 private:
  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("lurbin-wheel-bench-" + std::to_string(getpid()));
  std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>();
  std::optional<Runtime> _runtime;
  PrizeSpinnerController* _controller = nullptr;
};

/// Processor time, as the driver counts frames: a machine busy with other work does not lengthen it.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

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
    const double start = ThreadMilliseconds();
    wheel.RunFrames();
    frames.push_back(ThreadMilliseconds() - start);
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
