// For the runtime: a frame that has no room for work that waits for room, whatever its time so far.
#pragma once

namespace Brackenhold::inline Engine {

/// This frame took finished work or the network's answers, and so has no room (the rule is `NextFrameWithRoom`'s, in
/// waits.h). It is not passed over: `NextFrameNotPassedOver` still ends in it.
void NoRoomInThisFrame();

}  // namespace Brackenhold::inline Engine
