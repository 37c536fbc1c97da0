// Rows and columns: groups that place their children one after another.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/layout_group.h"

namespace Brackenhold::inline Engine {

/// Who decides a child's width or height.
enum class ChildSize : std::uint8_t {
  Own,     ///< The child: the group only moves it.
  Wished,  ///< Its label, group or `LayoutHints`. A child with none of them keeps its own size.
  Fill,    ///< As `Wished`, but all children grow to take the room there is.
};

/// What `RowLayout` and `ColumnLayout` share. When room is short, children shrink from their preferred sizes towards
/// their minimum ones; what is left over goes to the flexible ones.
class LineLayout : public LayoutGroup {
 public:
  struct Wiring {
    float spacing = 0;
    Insets padding;
    Vec2 align = Anchor::kCenter;
    ChildSize widths = ChildSize::Wished;
    ChildSize heights = ChildSize::Wished;
    /// The first child stands at the right, or at the bottom.
    bool reversed = false;
    /// Room left over is shared out around the children.
    bool spread = false;
    /// A scaled child takes the room that it is seen to take.
    bool countScale = false;
  };

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Change(_spacing, spacing); }
  bool IsReversed() const { return _reversed; }
  void SetReversed(bool reversed) { Change(_reversed, reversed); }

 protected:
  LineLayout(Axis axis, const Wiring& wiring);

 private:
  /// A stretch of one axis, measured from the left or the top.
  struct Span {
    float start = 0;
    float size = 0;
  };

  SizeWish MeasureWidth() const override;
  SizeWish MeasureHeight(float width) const override;
  void PlaceChildren(Vec2 room) override;
  bool SetsChildSize(Axis axis) const override { return _childSize[axis] != ChildSize::Own; }
  void OnChildScaled() override;

  Vec2 ScaleOf(const Node& child) const;
  SizeWish WishOf(Node& child, Axis axis, float width) const;
  std::vector<SizeWish> WidthWishes(std::span<Node* const> children) const;
  std::vector<SizeWish> HeightWishes(std::span<Node* const> children, std::span<const Span> columns) const;
  SizeWish Total(Axis axis, std::span<const SizeWish> wishes) const;
  std::vector<Span> Share(Axis axis, std::span<const SizeWish> wishes, float room) const;
  std::vector<Span> ShareAlong(std::span<const SizeWish> wishes, float room) const;

  Axis _axis;
  float _spacing;
  std::array<ChildSize, 2> _childSize;
  bool _reversed;
  bool _spread;
  bool _countScale;
};

///   node.Add<RowLayout>({.spacing = 24, .align = Anchor::kLeft});
class RowLayout final : public LineLayout {
 public:
  explicit RowLayout(const Wiring& wiring = {}) : LineLayout(kHorizontal, wiring) {}
};

///   node.Add<ColumnLayout>({.padding = Insets::All(48), .align = Anchor::kTop, .widths = ChildSize::Fill});
class ColumnLayout final : public LineLayout {
 public:
  explicit ColumnLayout(const Wiring& wiring = {}) : LineLayout(kVertical, wiring) {}
};

}  // namespace Brackenhold::inline Engine
