/*
 * Works out a node's size from its content, another node's height or a ratio, and applies it along
 * one axis with `Resize` or, for the modes that follow the parent, with `FitToParent`.
 */
#include "engine/ui/fitters.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/layout_group.h"

namespace Brackenhold::inline Engine {
namespace {

/// Between stretched anchors a size does not read back exactly, and setting it again and again would never settle.
void Resize(Node& node, Axis axis, float size) {
  constexpr float kTolerance = 0.001f;
  Vec2 delta = node.SizeDelta();
  const float change = size - node.Size()[axis];
  if (std::abs(change) < kTolerance) return;
  // Where the anchors meet, the delta is the size itself. Between stretched anchors it is the
  // difference from their span: with a span of 300 and a delta of -20 the size is 280, and a wish
  // for 250 moves the delta by -30 to -50.
  delta[axis] = node.AnchorMin()[axis] == node.AnchorMax()[axis] ? size : delta[axis] + change;
  node.SetSizeDelta(delta);
}

}  // namespace

void SizeFitter::Arrange() {
  Node& node = GetNode();
  // Width goes first, because the preferred height can depend on it.
  if (_fits.width && !LayoutGroup::SetsSizeOf(node, kHorizontal)) {
    const float wished = Layout::PreferredWidth(node);
    Resize(node, kHorizontal, _fits.maxWidth > 0 ? std::min(wished, _fits.maxWidth) : wished);
  }
  if (_fits.height && !LayoutGroup::SetsSizeOf(node, kVertical)) Resize(node, kVertical, Layout::PreferredHeight(node));
}

void HeightCopier::Arrange() { Resize(_follower, kVertical, GetNode().Size().y); }

void AspectFitter::SetRatio(float ratio) {
  if (std::exchange(_ratio, ratio) != ratio) MarkDirty();
}

void AspectFitter::Arrange() {
  // The ratio is a divisor below; with an unusable one the node keeps its size.
  if (!std::isfinite(_ratio) || _ratio <= 0) return;
  Node& node = GetNode();
  switch (_mode) {
    case AspectFit::HeightFromWidth: return Resize(node, kVertical, node.Size().x / _ratio);
    case AspectFit::WidthFromHeight: return Resize(node, kHorizontal, node.Size().y * _ratio);
    case AspectFit::InsideParent:
    case AspectFit::CoverParent: return FitToParent();
  }
}

// Stretched anchors make the node hear of every change of its parent's size.
void AspectFitter::FitToParent() {
  Node& node = GetNode().SetAnchors(Anchor::kBottomLeft, Anchor::kTopRight).SetPosition(Vec2(0));
  const Vec2 room = node.Parent()->Size();
  // Two candidate widths: in a room of 400 by 300 with ratio 2 they are 400 and 600, which gives
  // 400 by 200 inside and 600 by 300 to cover.
  const auto [inside, cover] = std::minmax({room.x, room.y * _ratio});
  const float width = _mode == AspectFit::InsideParent ? inside : cover;
  node.SetSize({width, width / _ratio});
}

}  // namespace Brackenhold::inline Engine
