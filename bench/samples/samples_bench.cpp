// The analytics sample's mirror of the log, which only grows: a frame that appends one more line to thousands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "samples/sample_scenes.h"
#include "support/virtual_run.h"

namespace Brackenhold::Samples {
namespace {

constexpr int kLinesBefore = 5000;

/// Update, layout and draw list of a frame in which one line is logged, after 5,000 mirrored ones. The aim is 4 ms.
void AppendingToALongMirroredLog(benchmark::State& state) {
  Bench::VirtualRun run("samples");
  Log::SetEcho(false);
  run.Start("Analytics", &BuildAnalyticsScene);
  run.RunFrames(10);
  for (int line = 0; line < kLinesBefore; ++line) Log::Info("Line {} of the mirrored log, as a module writes it", line);
  run.RunFrames(2);
  std::vector<double> frames;
  int line = kLinesBefore;
  for ([[maybe_unused]] auto _ : state) {
    Log::Info("Line {} of the mirrored log, as a module writes it", line++);
    frames.push_back(run.RunTimedFrame());
  }
  std::ranges::sort(frames);
  const double worst = frames.empty() ? 0 : frames.back();
  state.counters["maxMs"] = worst;
  state.counters["p50Ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  if (worst > 4) state.SkipWithError("A frame that appends one line to the long log took more than 4 ms");
}
BENCHMARK(AppendingToALongMirroredLog)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace Brackenhold::Samples
