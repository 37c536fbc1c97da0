// Makes a desktop look like a phone: the mouse is a finger, Escape is the back key, and a minimised window is an app
// in the background.
#pragma once

namespace Brackenhold::Platform::Desktop {

class Window;

/// Hands all that happened to the window since the last call to the engine.
void ForwardWindowEvents(Window& window);

/// Returns when something happens to the window, when work is posted to the main thread, or after `seconds`, which
/// may be infinite.
void WaitForWindowEvents(double seconds);
/// Work posted to the main thread ends the wait, until this goes.
class WakeOnPostedWork {
 public:
  WakeOnPostedWork();
  WakeOnPostedWork(const WakeOnPostedWork&) = delete;
  WakeOnPostedWork& operator=(const WakeOnPostedWork&) = delete;
  ~WakeOnPostedWork();
};

}  // namespace Brackenhold::Platform::Desktop
