// Runs a started game in its window until it quits.
#pragma once

#include <functional>

#include "engine/runtime.h"

namespace Brackenhold::Platform::Desktop {

class LinkInbox;
class Window;

/// Frames come at the screen's target rate while anything moves, when input or a timer needs one while nothing does,
/// and not at all while the window is minimised. `afterEachFrame` lets a benchmark look at each one.
void RunMainLoop(Runtime& runtime, Window& window, LinkInbox& links, const std::function<void()>& afterEachFrame = {});

}  // namespace Brackenhold::Platform::Desktop
