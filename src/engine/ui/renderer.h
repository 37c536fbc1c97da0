// Turns the tree into frames. They go to the `RenderBackend` service; a run without one draws nothing until a
// screenshot is wanted.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/scene/routine.h"

namespace Brackenhold::inline Engine {
class Node;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::inline Engine::Renderer {

/// For the runtime: builds a frame if anything asked for one, and presents it unless it looks like the last.
void DrawIfRequested();

/// For the runtime: real seconds from now until an animated material that rests on screen moves again, when the
/// frame that draws it is due; infinite when none rests.
double SecondsUntilAnimatedMoves();

/// For the runtime, at the end of a frame: lets the screen use the time the frame has left.
void UseSpareTime();

/// For the runtime, while a new scene readies unseen: makes the picture it would show, without showing it, and paints
/// the textures of that picture that no back end has painted, a few a frame, in frames that have room. True once all
/// are painted, and at once for a back end that draws nothing.
bool PaintAhead();

/// For a screen readied unseen under `top`, which draws nothing of it: paints the textures of the picture that the
/// subtree would make if it were shown whole, that no back end has painted, from the next frame on, at least a band
/// of one a frame and more while the frame is early, so that the screen behind goes on with the rest of its own.
/// Ends at once for a back end that draws nothing.
Routine PaintAheadUnder(const Node& top);

/// The whole window as it would be drawn now.
Image Screenshot();

/// How many frames have been built in this run.
std::int64_t FramesDrawn();
/// How many of them were made by drawing only what moved or changed into the frame before.
std::int64_t FramesPatched();
const DrawList& LastFrame();
/// The textures of labels and pictures: those in use and a bounded number of spare ones.
int TextureCount();
/// The textures that labels and pictures hold now.
int TexturesInUse();

}  // namespace Brackenhold::inline Engine::Renderer
