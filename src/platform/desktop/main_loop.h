// Runs a started game in its window until it quits.
#pragma once

#include "engine/runtime.h"

namespace Brackenhold::Platform::Desktop {

class LinkInbox;
class Window;

/// Frames come at the screen's target rate, and not at all while the window is minimised.
void RunMainLoop(Runtime& runtime, Window& window, LinkInbox& links);

}  // namespace Brackenhold::Platform::Desktop
