/*
 * Turns the wired look and the sink into one BoxPaint and the box it fills. Drawing and masking
 * share that outline, so a mask sinks with the face.
 */
#include "engine/ui/shape.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr Color kLipShade{0.7f, 0.7f, 0.7f, 1};

}  // namespace

void Shape::Draw(Painter& painter) {
  const Color top = _look.hollow ? Color::Clear() : GetColor();
  BoxPaint paint{.top = top,
                 .bottom = _look.bottomColor.value_or(top),
                 .outlineWidth = _look.outlineWidth,
                 .lipDepth = std::max(_look.lip - _sink, 0.0f),
                 .softness = _look.softness};
  if (paint.outlineWidth > 0) paint.outlineColor = _look.hollow ? GetColor() : _look.outlineColor;
  if (paint.lipDepth > 0) paint.lipColor = _look.lipColor.value_or(paint.bottom * kLipShade);
  painter.Box(Outline(), paint);
}

void Shape::ShapeMask(const Painter&, ClipShape& shape) { shape.box = Outline(); }

Graphic& Shape::AddCopy(Node& node) const {
  Shape& copy = node.Add<Shape>(_look);
  copy._sink = _sink;
  return copy;
}

RoundedBox Shape::Outline() const {
  Rect rect = GetNode().LocalRect();
  // The top drops by the sink and the lip loses as much: with a lip of 10 and a sink of 4, 6 of
  // the lip remain and the face keeps its height.
  rect.max.y -= _sink;
  return {rect, _look.corners};
}

}  // namespace Brackenhold::inline Engine
