// A run of the game's engine on a virtual clock, in a folder of its own, for the benchmarks that play frames; and the
// timing of those frames as the driver counts them.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/delegate.h"
#include "engine/runtime.h"
#include "engine/scene/node.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Bench {

/// Processor time of this thread: a machine busy with other work does not lengthen it.
double ThreadMilliseconds();
/// The wall time since `start`, in milliseconds: what a player waits, a busy machine's share included.
double WallMillisecondsSince(std::chrono::steady_clock::time_point start);
/// The machine's load over the last minute.
double LoadAverage();

class VirtualRun {
 public:
  /// The clock stands at `utcTicks`. Services are provided between this and `Start`.
  explicit VirtualRun(const std::string& name, std::int64_t utcTicks = VirtualClock::kDefaultStart);
  VirtualRun(const VirtualRun&) = delete;
  VirtualRun& operator=(const VirtualRun&) = delete;
  ~VirtualRun();

  /// Starts with the scene that `build` makes.
  void Start(const std::string& scene, Delegate<Node&> build);
  /// Frames of 1/60 s.
  void RunFrames(int count = 1);
  /// One frame, and the processor time it took in milliseconds.
  double RunTimedFrame();

 private:
  // First, so that it goes after the run's last write.
  TempFolder _folder;
  std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>();
  std::optional<Runtime> _runtime;
};

}  // namespace Brackenhold::Bench
