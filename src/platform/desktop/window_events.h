// Makes a desktop look like a phone: the mouse is a finger, Escape is the back key, and a minimised window is an app
// in the background.
#pragma once

#include <thread>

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
  std::thread _listener;
};

}  // namespace Brackenhold::Platform::Desktop
