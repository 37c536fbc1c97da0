/*
 * Drives the engine run after run on a virtual clock that these methods move, so a test decides
 * how much time each frame sees. The folder, the clock and the log outlast a restart.
 */
#include "support/engine_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/scenes.h"

namespace Brackenhold::Testing {

EngineTest::EngineTest() { StartRun(); }

EngineTest::~EngineTest() {
  // The run ends before the count, so that what is logged while it shuts down counts too.
  _runtime.reset();
  EXPECT_EQ(CountLogged("Contained exception: "), _expectedExceptions);
  if (HasFailure()) fmt::print(stderr, "The log:\n{}\n", fmt::join(log, "\n"));
}

Node& EngineTest::Root() { return *Scenes::Root(); }

void EngineTest::RunFrames(int count) { RunFor(count * kFrameSeconds); }

void EngineTest::RunFor(double seconds, double frameSeconds) {
  // Rounded, since a quotient just under 30 would otherwise lose a frame. Less than half a frame's
  // time runs none.
  for (auto frames = std::lround(seconds / frameSeconds); frames > 0; --frames) {
    clock->Advance(frameSeconds);
    _runtime->RunFrame();
  }
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
  const double end = clock->MonotonicSeconds() + seconds;
  while (!condition()) {
    if (clock->MonotonicSeconds() >= end) return false;
    RunFrames();
  }
  return true;
}

void EngineTest::Restart() {
  // The old run must be gone first: the assignment in StartRun alone would build the new Runtime
  // while the old one still lived.
  _runtime.reset();
  StartRun();
  OnRunStarted();
}

int EngineTest::CountLogged(std::string_view text) const {
  return static_cast<int>(
      std::ranges::count_if(log, [text](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void EngineTest::StartRun() {
  // Another seed for each run, or a restarted game would draw the same ids again.
  const auto seed = static_cast<std::uint64_t>(clock->MonotonicSeconds() / kFrameSeconds) + 1;
  _runtime = std::make_unique<Runtime>(Runtime::Options{.dataFolder = DataFolder(), .clock = clock, .seed = seed});
  Log::SetEcho(false);
  Log::Written().Add({this, [this](LogSeverity, const std::string& line) { log.push_back(line); }});
  Scenes::Register("Empty", [] {});
  _runtime->Start({.firstScene = "Empty"});
}

}  // namespace Brackenhold::Testing
