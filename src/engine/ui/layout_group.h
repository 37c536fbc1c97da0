// The base of the components that place the children of their node: rows, columns and grids.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/layout.h"

namespace Brackenhold::inline Engine {

/// Inactive children, and those whose `LayoutHints` say so, take no part. The others get top left anchors and keep
/// their pivots.
class LayoutGroup : public LayoutController, public LayoutItem {
 public:
  static constexpr ComponentRole kRole = ComponentRole::LayoutGroup;
  ComponentRole Role() const final { return kRole; }

  /// The enabled group of the node's parent, if it has one.
  static LayoutGroup* Around(const Node& node);
  /// Whether a group sets the size of `node` along `axis`.
  static bool SetsSizeOf(const Node& node, Axis axis);

  Insets Padding() const { return _padding; }
  void SetPadding(Insets padding) { Change(_padding, padding); }
  /// Where the children stand when there is room to spare: one of the `Anchor` points.
  Vec2 Alignment() const { return _alignment; }
  void SetAlignment(Vec2 alignment) { Change(_alignment, alignment); }

  SizeWish WishedWidth() final;
  SizeWish WishedHeight(float width) final;
  LayoutItem* AsLayoutItem() final { return this; }

  /// Forgets what was measured, here and in the groups around this one. Those were told already when nothing has
  /// read this group's wishes since it last told them.
  void Invalidate();

 protected:
  LayoutGroup(Insets padding, Vec2 alignment) : _padding(padding), _alignment(alignment) {}

  // These three leave the padding out.
  virtual SizeWish MeasureWidth() const = 0;
  virtual SizeWish MeasureHeight(float width) const = 0;
  virtual void PlaceChildren(Vec2 room) = 0;

  virtual bool SetsChildSize(Axis axis) const = 0;

  std::vector<Node*> Members() const;
  /// How far from the left or the top the content starts when `spare` room is left over.
  float AlignedStart(Axis axis, float spare) const;
  /// `corner` is the top left of the child as drawn at `scale`, rightwards and downwards from inside the padding.
  void PlaceChild(Node& child, Vec2 corner, Vec2 size, Vec2 scale = Vec2(1)) const;

  template <class T>
  void Change(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) Invalidate();
  }

 private:
  void Arrange() final;
  // Whether this group's wishes count at all changes with these, so the groups around are told in any case.
  void OnActivated() final { TellAround(); }
  void OnDeactivated() final { TellAround(); }
  void OnChildrenChanged() final { Invalidate(); }
  void OnChildResized() final;

  Vec2 PaddingSize() const { return {_padding.left + _padding.right, _padding.top + _padding.bottom}; }
  void TellAround();

  Insets _padding;
  Vec2 _alignment;
  bool _isPlacing = false;
  std::optional<SizeWish> _width;
  std::optional<SizeWish> _height;
  float _widthOfHeight = 0;
  /// The groups around were told that this one's wishes changed, and nothing has read them since.
  bool _aroundTold = false;
};

}  // namespace Brackenhold::inline Engine
