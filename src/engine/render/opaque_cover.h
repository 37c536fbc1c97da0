// What an opaque quad hides of the quads drawn before it: a surface that draws in software draws them only around it.
#pragma once

#include <optional>

#include "engine/render/draw_list.h"

namespace Brackenhold::inline Engine {

/// The largest upright rectangle within `area` that an upright plain or rounded quad paints opaque, with its vertices'
/// colours and nothing of what is under it: none where it paints no such rectangle there. The quad's batch and clip
/// are the caller's to check.
std::optional<Rect> CoveredPart(const Quad& quad, const Rect& area);

}  // namespace Brackenhold::inline Engine
