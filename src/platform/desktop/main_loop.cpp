#include "platform/desktop/main_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/lifecycle.h"
#include "engine/scene/screen.h"
#include "platform/desktop/link_inbox.h"
#include "platform/desktop/window.h"
#include "platform/desktop/window_events.h"

namespace Brackenhold::Platform::Desktop {

void RunMainLoop(Runtime& runtime, Window& window, LinkInbox& links) {
  using Clock = std::chrono::steady_clock;
  constexpr int kLooksPerSecondWhilePaused = 10;

  for (Clock::time_point due = Clock::now(); !Lifecycle::IsQuitRequested();) {
    std::this_thread::sleep_until(due);
    const bool wasPaused = Lifecycle::IsPaused();
    ForwardWindowEvents(window);
    if (links.DeliverLinks()) window.Raise();
    // One frame follows the pause, to save and send what its hooks wrote.
    if (!wasPaused || !Lifecycle::IsPaused()) runtime.RunFrame();

    const int rate = Lifecycle::IsPaused() ? kLooksPerSecondWhilePaused : Screen::TargetFrameRate();
    // A late frame is not made up for.
    due = std::max(due + Clock::duration(std::chrono::seconds(1)) / rate, Clock::now());
  }
}

}  // namespace Brackenhold::Platform::Desktop
