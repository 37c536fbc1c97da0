// What components may do every frame: read a saved record, and write a log line that nobody wants.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/logging/my_debug.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold {
namespace {

/// It must not grow with the record.
void ReadUnchangedSavedList(benchmark::State& state) {
  SavedVariable<std::vector<int>> variable("List");
  variable.SetValue(std::vector<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(variable.Value().size());
  PerRunSlot::ClearAll();
}
BENCHMARK(ReadUnchangedSavedList)->Arg(1)->Arg(5000);

void SuppressedLogLine(benchmark::State& state) {
  for (auto _ : state) MyDebug::Verbose("Sold {} for {}", "a lamp", 150);
  PerRunSlot::ClearAll();
}
BENCHMARK(SuppressedLogLine);

}  // namespace
}  // namespace Brackenhold
