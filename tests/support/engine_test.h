// The fixture for anything that needs the engine: a fresh run in a fresh folder, on a virtual clock.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/runtime.h"
#include "engine/scene/node.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Testing {

/// It is an `Object`, so a test can own delegates: `{this, [&] {...}}`. A test fails if the engine contained an
/// exception that the test did not announce; a failing test prints its log.
class EngineTest : public testing::Test, public Object {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  /// The root of the running scene, at first an empty one.
  static Node& Root();

  void RunFrames(int count = 1);
  void RunFor(double seconds, double frameSeconds = kFrameSeconds);
  /// Whether `condition` came true in time.
  bool RunUntil(const std::function<bool()>& condition, double seconds = 30);

  /// Runs frames until the task is done, and gives its result or throws its exception.
  template <class T>
  T Await(Task<T> task, double seconds = 120) {
    RunUntil([&] { return task.IsDone(); }, seconds);
    return task.Result();
  }

  /// Quits and starts a new run on the same folder and clock.
  void Restart();
  /// How long the platform could wait for input now.
  double IdleSeconds() const { return _runtime->IdleSeconds(); }
  /// The wait that a loop about to sleep takes, which the next frame's scaled clock moves by.
  double LoopWaitSeconds() { return _runtime->LoopWaitSeconds(); }

  /// How many lines of the log, over all runs of this test, hold `text`.
  int CountLogged(std::string_view text) const;
  void ExpectContainedExceptions(int count) { _expectedExceptions = count; }

  const std::filesystem::path& DataFolder() const { return _folder.Path(); }

  const std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  std::vector<std::string> log;

 protected:
  EngineTest();
  ~EngineTest() override;

  /// Called at the start of every run: the place for a fixture to provide services and build its scene.
  virtual void OnRunStarted() {}

  void SetUp() override { OnRunStarted(); }
  /// Ends the run while the members of a derived fixture still exist.
  void TearDown() override { _runtime.reset(); }

 private:
  void StartRun();

  TempFolder _folder;
  std::unique_ptr<Runtime> _runtime;
  int _expectedExceptions = 0;
};

}  // namespace Brackenhold::Testing
