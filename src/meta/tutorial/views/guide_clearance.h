// Where the guide and its bubble stand so that the player can read what a lesson is about: the rule, on rectangles.
#pragma once

#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace Brackenhold::Meta::Tutorial {

/// Where the guide goes: how far up (down when negative) from where its placement puts it, and whether it leaves
/// everything readable there.
struct Clearing {
  float shift = 0;
  bool clear = false;
};

/// Where the guide, as the rectangle `guide`, covers none of `keepClear` and stays inside `room`, `gap` away from
/// what it clears. Where it `stands` now wins while that place covers nothing, so that the guide never moves under a
/// waiting finger without a reason; else the nearest such place; where there is none, the place inside `room` that
/// covers the least of them, gaps included, then the nearest. A guide taller than its room stays where it is.
Clearing ClearingShift(const Rect& guide, std::span<const Rect> keepClear, const Rect& room, float gap,
                       std::optional<float> stands = std::nullopt);

/// The node's rectangle in the world where its layout puts it, without its own scale (a pop or a pulse), which would
/// move the guide with every beat, but mirrored as it is drawn.
Rect RestBounds(const Node& node);

}  // namespace Brackenhold::Meta::Tutorial
