// How a component tells the layout what room its node would like.
#pragma once

namespace Brackenhold::inline Engine {

class Node;

/// A size that is left for another component of the node to tell.
inline constexpr float kNoWish = -1;

/// The room wanted along one axis.
struct SizeWish {
  float min = kNoWish;        ///< Never less than this.
  float preferred = kNoWish;  ///< This much when there is room.
  float flexible = kNoWish;   ///< Its share, by weight, of the room left once all have what they prefer.

  bool operator==(const SizeWish&) const = default;
};

/// Implemented by components that have a natural size: labels, pictures, groups. Widths are settled first, then
/// heights.
class LayoutItem {
 public:
  virtual SizeWish WishedWidth() = 0;
  virtual SizeWish WishedHeight(float width) = 0;
  /// Overrides `Component::AsLayoutItem` as well, so that a component that is an item and leaves it out does not
  /// build: each returns itself.
  virtual LayoutItem* AsLayoutItem() = 0;

 protected:
  ~LayoutItem() = default;
};

/// Says that the wishes of `node` changed, or that an item of it was switched on or off. The groups and fitters that
/// depend on it are rebuilt before the frame is drawn. Cheap, and free where no layout depends on the node.
void RequestLayout(Node& node);

}  // namespace Brackenhold::inline Engine
