// For the runtime: a frame that has no room for work that waits for room, whatever its time so far.
#pragma once

namespace Brackenhold::inline Engine {

/// This frame took finished work or the network's answers: a step that waits for room waits on, however little those
/// took so far, since what they resumed goes on in the frame. It is not passed over.
void NoRoomInThisFrame();

}  // namespace Brackenhold::inline Engine
