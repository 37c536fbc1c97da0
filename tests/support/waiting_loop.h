// Frames as the desktop's loop runs them: each after the wait that the frame before asked for.
#pragma once

#include <algorithm>
#include <functional>

namespace Brackenhold::Testing {

struct WaitingLoop {
  /// How long the frame before asked the loop to wait; infinite for input alone.
  std::function<double()> idleSeconds;
  /// Lets that long pass, then runs a frame.
  std::function<void(double)> runFrameAfter;
  /// The shortest wait, a frame's.
  double frameSeconds = 1.0 / 60;
  /// When given, lets time pass without a frame: the time left at the end, shorter than the wait, then passes
  /// without one, and what shows is what the last frame left.
  std::function<void(double)> letTimePass;

  /// Runs for `seconds` of time, a wait without an end lasting only until the time is up. Calls `afterEachFrame`
  /// after every frame, and gives their number.
  int RunFor(double seconds, const std::function<void()>& afterEachFrame = {}) const {
    int frames = 0;
    Run(seconds, [&] {
      ++frames;
      if (afterEachFrame) afterEachFrame();
      return false;
    });
    return frames;
  }

  /// Runs until `done` holds after a frame, for `seconds` of time at the most; gives the time that passed.
  double RunUntil(const std::function<bool()>& done, double seconds) const { return Run(seconds, done); }

 private:
  double Run(double seconds, const std::function<bool()>& doneAfterFrame) const {
    double waited = 0;
    while (waited < seconds) {
      if (letTimePass && std::max(idleSeconds(), frameSeconds) > seconds - waited) {
        letTimePass(seconds - waited);
        return seconds;
      }
      const double wait = std::clamp(idleSeconds(), frameSeconds, std::max(seconds - waited, frameSeconds));
      runFrameAfter(wait);
      waited += wait;
      if (doneAfterFrame()) break;
    }
    return waited;
  }
};

}  // namespace Brackenhold::Testing
