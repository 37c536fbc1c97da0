#include "platform/desktop/main_loop.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "engine/scene/lifecycle.h"
#include "engine/ui/renderer.h"
#include "platform/desktop/heap_trimmer.h"
#include "platform/desktop/link_inbox.h"
#include "platform/desktop/window.h"
#include "platform/desktop/window_events.h"

namespace Brackenhold::Platform::Desktop {
namespace {

using Clock = std::chrono::steady_clock;

/// Buffers from this size on, such as a picture's pixels on their way to the screen, are mapped on their own: from
/// about 64 kB, that of a picture of 128 by 128 pixels, as the many painted and let go between screens otherwise
/// leave the heap a megabyte or two larger than it was. The software driver keeps what a frame draws in blocks of
/// 64 kB and a few bytes, and lets them go when the frame is drawn: just below this bound, they come back from the
/// heap at the next frame, where mapped on their own every frame's would cost a mapping and the zeroing of its pages.
constexpr int kOwnMappingBytes = (64 << 10) + 1024;
/// How often the heap's free pages are handed back, which takes a fraction of a millisecond of another thread.
constexpr double kSecondsBetweenTrims = 1;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double SecondsSince(Clock::time_point time) { return std::chrono::duration<double>(Clock::now() - time).count(); }

/// Screens that come and go free many small things between those that stay; the whole pages among them go back
/// while the main thread waits for its next frame. Only after frames that drew: a screen that shows nothing new frees
/// next to nothing.
class TrimsAfterDrawing {
 public:
  void AfterFrame() {
    if (SecondsUntilDue() <= 0) Trim();
  }

  void Trim() {
    _trimmer.Request();
    _lastTrim = Clock::now();
    _drawnAtLastTrim = Renderer::FramesDrawn();
  }

  /// What frames drew goes back within a second of them, whether or not another frame follows.
  double SecondsUntilDue() const {
    if (Renderer::FramesDrawn() == _drawnAtLastTrim) return std::numeric_limits<double>::infinity();
    return kSecondsBetweenTrims - SecondsSince(_lastTrim);
  }

 private:
  HeapTrimmer _trimmer;
  Clock::time_point _lastTrim = Clock::now();
  std::int64_t _drawnAtLastTrim = Renderer::FramesDrawn();
};

/// Until the next frame is due, or input, posted work, a link, a set clock or the window's end comes. A trim that falls
/// due meanwhile is asked for without ending the wait: it needs no frame, and one run for it on a screen that breathes
/// came between two breaths and drew nothing.
void WaitForTheNextFrame(Runtime& runtime, TrimsAfterDrawing& trims) {
  double wait = runtime.LoopWaitSeconds();
  for (double trimDue = trims.SecondsUntilDue(); trimDue < wait; trimDue = trims.SecondsUntilDue()) {
    const Clock::time_point waited = Clock::now();
    if (WaitForWindowEvents(trimDue)) return;
    trims.Trim();
    wait -= SecondsSince(waited);
  }
  WaitForWindowEvents(wait);
}

}  // namespace

void RunMainLoop(Runtime& runtime, Window& window, LinkInbox& links, const std::function<void()>& afterEachFrame) {
  // A buffer mapped on its own goes back to the system when freed. Left to itself, the allocator raises that bound
  // to the largest buffer freed so far; the large pictures painted after that then leave holes in the heap that the
  // process keeps for as long as it runs.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  const WakeOnPostedWork wake;
  const WakeOnQuitSignals quitSignals;
  const WakeOnClockSet clockSet;
  TrimsAfterDrawing trims;
  while (!Lifecycle::IsQuitRequested()) {
    const Clock::time_point started = Clock::now();
    const bool wasPaused = Lifecycle::IsPaused();
    ForwardWindowEvents(window);
    if (links.DeliverLinks()) window.Raise();
    if (Runtime::RunsAFrame(wasPaused)) runtime.RunFrame();
    if (afterEachFrame) afterEachFrame();
    trims.AfterFrame();
    // The wait below may have no end: a quit asked for, by the window's close or a signal, ends the loop first.
    if (Lifecycle::IsQuitRequested()) break;

    // Never faster than the screen's rate; slower while nothing moves, until input, posted work or a timer is due.
    // A late frame is not made up for. While paused no frame runs, and what ends the pause or the game, the window
    // restored or closed, or a link handed on, comes as an event.
    std::this_thread::sleep_until(started + Seconds(runtime.ShortestFrameSeconds()));
    WaitForTheNextFrame(runtime, trims);
  }
}

}  // namespace Brackenhold::Platform::Desktop
