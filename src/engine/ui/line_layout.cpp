/*
 * Turns the wishes of the children into spans along both axes, and these into rectangles. Widths
 * are shared out first, because a child's height is asked for at the width it will get. Measuring
 * a height goes through the same width steps as placing, so both see the same columns. Wishes and
 * spans hold sizes as seen, with the child's scale in them; it is divided out again where a child
 * is asked for its height or given its size.
 */
#include "engine/ui/line_layout.h"

#include <algorithm>

namespace Brackenhold::inline Engine {

LineLayout::LineLayout(Axis axis, const Wiring& wiring)
    : LayoutGroup(wiring.padding, wiring.align),
      _axis(axis),
      _spacing(wiring.spacing),
      _childSize{wiring.widths, wiring.heights},
      _reversed(wiring.reversed),
      _spread(wiring.spread),
      _countScale(wiring.countScale) {}

SizeWish LineLayout::MeasureWidth() const { return Total(kHorizontal, WidthWishes(Members())); }

SizeWish LineLayout::MeasureHeight(float width) const {
  const std::vector<Node*> children = Members();
  return Total(kVertical, HeightWishes(children, Share(kHorizontal, WidthWishes(children), width)));
}

void LineLayout::PlaceChildren(Vec2 room) {
  std::vector<Node*> children = Members();
  // Reversed before anything is measured, so that one index fits the child, its wishes and its
  // spans. Measuring needs no such step, as sums and maxima do not depend on the order.
  if (_reversed) std::ranges::reverse(children);
  const std::vector<Span> xs = Share(kHorizontal, WidthWishes(children), room.x);
  const std::vector<Span> ys = Share(kVertical, HeightWishes(children, xs), room.y);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Node& child = *children[i];
    const Vec2 scale = ScaleOf(child);
    const Vec2 seen(xs[i].size, ys[i].size);
    // Dividing the scale out again would let rounding errors creep into a size that is to stay.
    const auto unscaled = [&](Axis axis) {
      return seen[axis] == child.Size()[axis] * scale[axis] ? child.Size()[axis] : seen[axis] / scale[axis];
    };
    PlaceChild(child, {xs[i].start, ys[i].start}, {unscaled(kHorizontal), unscaled(kVertical)}, scale);
  }
}

void LineLayout::OnChildScaled() {
  if (_countScale) Invalidate();
}

Vec2 LineLayout::ScaleOf(const Node& child) const {
  constexpr float kSmallestScale = 0.001f;
  // A mirrored child takes as much room as an unmirrored one, and the lower bound keeps the later
  // divisions by the scale from meeting zero.
  return _countScale ? glm::max(glm::abs(child.Scale()), kSmallestScale) : Vec2(1);
}

SizeWish LineLayout::WishOf(Node& child, Axis axis, float width) const {
  const ChildSize rule = _childSize[axis];
  SizeWish wish;
  if (rule != ChildSize::Own) {
    wish = axis == kHorizontal ? Layout::WishedWidth(child) : Layout::WishedHeight(child, width);
  }
  // A weight that was told stays, so a hint of 0 keeps a child from growing even under `Fill`.
  if (rule == ChildSize::Fill && wish.flexible < 0) wish.flexible = 1;
  // Without a preferred size or a weight, as under `Own`, the present size stands in. A spacer
  // with only a weight skips this and starts from 0.
  if (wish.preferred < 0 && wish.flexible <= 0) wish.min = wish.preferred = child.Size()[axis];
  const float scale = ScaleOf(child)[axis];
  // What is still `kNoWish` becomes 0 here, so that the sums in `Total` never add a -1.
  return {std::max(wish.min, 0.0f) * scale, std::max(wish.preferred, 0.0f) * scale, std::max(wish.flexible, 0.0f)};
}

std::vector<SizeWish> LineLayout::WidthWishes(std::span<Node* const> children) const {
  std::vector<SizeWish> wishes;
  wishes.reserve(children.size());
  for (Node* child : children) wishes.push_back(WishOf(*child, kHorizontal, 0));
  return wishes;
}

std::vector<SizeWish> LineLayout::HeightWishes(std::span<Node* const> children, std::span<const Span> columns) const {
  std::vector<SizeWish> wishes;
  wishes.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    // The child wraps its text in its own unscaled units: a column seen as 200 wide at scale 0.5
    // gives it 400.
    wishes.push_back(WishOf(*children[i], kVertical, columns[i].size / ScaleOf(*children[i]).x));
  }
  return wishes;
}

// It tells no flexible size: a spacer deep inside a row must not make the row grow in the group around it.
SizeWish LineLayout::Total(Axis axis, std::span<const SizeWish> wishes) const {
  const bool along = axis == _axis;
  // The check for an empty list matters, as the unsigned size less one would wrap round to a huge
  // count. Three children of 100 with a spacing of 10 make 320 along the line and 100 across it.
  const float gaps = along && !wishes.empty() ? _spacing * static_cast<float>(wishes.size() - 1) : 0;
  SizeWish total{.min = gaps, .preferred = gaps};
  for (const SizeWish& wish : wishes) {
    total.min = along ? total.min + wish.min : std::max(total.min, wish.min);
    total.preferred = along ? total.preferred + wish.preferred : std::max(total.preferred, wish.preferred);
  }
  return total;
}

std::vector<LineLayout::Span> LineLayout::Share(Axis axis, std::span<const SizeWish> wishes, float room) const {
  if (axis == _axis) return ShareAlong(wishes, room);
  std::vector<Span> spans;
  spans.reserve(wishes.size());
  for (const SizeWish& wish : wishes) {
    // Across the line each child has the whole room to itself. The minimum wins even over the
    // room, and the start then turns negative unless the alignment is left or top.
    const float size = std::max(wish.min, wish.flexible > 0 ? room : std::min(room, wish.preferred));
    spans.push_back({AlignedStart(axis, room - size), size});
  }
  return spans;
}

std::vector<LineLayout::Span> LineLayout::ShareAlong(std::span<const SizeWish> wishes, float room) const {
  // A fitted group gets its preferred size back only to within rounding, which must not wrap a label.
  constexpr float kSlack = 0.01f;
  const SizeWish total = Total(_axis, wishes);
  // This is how far the children get from minimum to preferred. Two that want 50 to 100 with a
  // spacing of 10 total 110 to 210, so a room of 160 gives 0.5 and 75 each.
  const float fulfilled = room + kSlack >= total.preferred ? 1 : InverseLerp(total.min, total.preferred, room);
  float spare = room - Lerp(total.min, total.preferred, fulfilled);

  float weights = 0;
  for (const SizeWish& wish : wishes) weights += wish.flexible;
  // Spare room is spent once: on the weights if there are any, else on the spread, and only what
  // remains moves the whole line by its alignment.
  const float perWeight = spare > 0 && weights > 0 ? std::exchange(spare, 0) / weights : 0;
  const float perChild = spare > 0 && _spread ? std::exchange(spare, 0) / static_cast<float>(wishes.size()) : 0;

  std::vector<Span> spans;
  spans.reserve(wishes.size());
  // With `_spread`, part of one child's share goes before the first: 60 to spare among three gives
  // 20 each, and a centred row starts at 10.
  float start = AlignedStart(_axis, spare) + AlignedStart(_axis, perChild);
  for (const SizeWish& wish : wishes) {
    // Blending from the preferred size means that a full room applies a factor of 0, which leaves
    // that size free of rounding.
    const float size = Lerp(wish.preferred, wish.min, 1 - fulfilled) + wish.flexible * perWeight;
    spans.push_back({start, size});
    start += size + perChild + _spacing;
  }
  return spans;
}

}  // namespace Brackenhold::inline Engine
