// Makes a desktop look like a phone: the mouse is a finger, Escape is the back key, and a minimised window is an app
// in the background.
#pragma once

namespace Brackenhold::Platform::Desktop {

class Window;

/// Hands all that happened to the window since the last call to the engine.
void ForwardWindowEvents(Window& window);

}  // namespace Brackenhold::Platform::Desktop
