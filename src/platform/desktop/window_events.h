// Makes a desktop look like a phone: the mouse is a finger, Escape is the back key, and a minimised window is an app
// in the background.
#pragma once

#include <chrono>
#include <optional>

#include "platform/desktop/descriptor_listener.h"

namespace Brackenhold::Platform::Desktop {

class Window;

/// Hands all that happened to the window since the last call to the engine.
void ForwardWindowEvents(Window& window);

/// Returns when something happens to the window, when work is posted to the main thread, or after `seconds`, which
/// may be infinite: true for the first two, false when the time ran out.
bool WaitForWindowEvents(double seconds);
/// Work posted to the main thread ends the wait, until this goes.
class WakeOnPostedWork {
 public:
  WakeOnPostedWork();
  WakeOnPostedWork(const WakeOnPostedWork&) = delete;
  WakeOnPostedWork& operator=(const WakeOnPostedWork&) = delete;
  ~WakeOnPostedWork();
};

/// SDL takes SIGINT and SIGTERM for a quit, which it finds when it next looks at the window's events; a wait without a
/// limit looks only at the next input. Until this goes, such a signal also ends the wait, as posted work does, after
/// the handler that was there before it, SDL's, has run. Without such a handler it leaves the signals as they are.
class WakeOnQuitSignals {
 public:
  WakeOnQuitSignals();
  WakeOnQuitSignals(const WakeOnQuitSignals&) = delete;
  WakeOnQuitSignals& operator=(const WakeOnQuitSignals&) = delete;
  ~WakeOnQuitSignals();

 private:
  std::optional<DescriptorListener> _listener;
};

/// A phone tells its apps when its clock is set; the loop, which sleeps until its next timer by the clock as it was,
/// would otherwise see the set only at its next frame. Until this goes, a set of the machine's clock ends the wait as
/// posted work does, so that the frame it brings finds the timers due by the new clock: a real-time timer that the
/// kernel cancels when the clock is set tells of it. The timer runs out at `until` as well, which only a test sets.
class WakeOnClockSet {
 public:
  explicit WakeOnClockSet(std::chrono::system_clock::time_point until = std::chrono::system_clock::time_point::max());
  WakeOnClockSet(const WakeOnClockSet&) = delete;
  WakeOnClockSet& operator=(const WakeOnClockSet&) = delete;
  ~WakeOnClockSet();

 private:
  int _timer = -1;
  std::optional<DescriptorListener> _listener;
};

}  // namespace Brackenhold::Platform::Desktop
