/*
 * Drives the engine frame by frame on a clock that moves only when told to, and measures what the
 * frames cost. The constructor sets the clock and makes the runtime, `Start` registers the scene
 * and enters it, and only then can frames run.
 */
#include "support/virtual_run.h"

#include <ctime>
#include <fstream>

#include "engine/scene/scenes.h"

namespace Brackenhold::Bench {

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // 2 s and 500,000 ns give 2000.5.
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double WallMillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double LoadAverage() {
  double load = 0;
  // The file's first number; an unreadable file leaves 0.
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

VirtualRun::VirtualRun(const std::string& name, std::int64_t utcTicks) : _folder(name + "-bench") {
  _clock->SetUtcTicks(utcTicks);
  _runtime.emplace(Runtime::Options{.dataFolder = _folder.Path(), .clock = _clock, .seed = 1});
}

VirtualRun::~VirtualRun() = default;

void VirtualRun::Start(const std::string& scene, Delegate<Node&> build) {
  Scenes::Register(scene, std::move(build));
  _runtime->Start({.firstScene = scene});
}

void VirtualRun::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    // Time moves before the frame that sees it, so 60 frames make one virtual second.
    _clock->Advance(1.0 / 60);
    _runtime->RunFrame();
  }
}

double VirtualRun::RunTimedFrame() {
  const double start = ThreadMilliseconds();
  RunFrames(1);
  return ThreadMilliseconds() - start;
}

}  // namespace Brackenhold::Bench
