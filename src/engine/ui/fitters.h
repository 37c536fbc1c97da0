// Components that size their own node: to its content, or to a ratio.
#pragma once

#include <cstdint>

#include "engine/ui/layout.h"

namespace Brackenhold::inline Engine {

/// Gives the node the size that its label or group prefers; it grows around its pivot. Where the parent's group sets
/// the size, the group wins.
///
///   card.Add<SizeFitter>({.height = true});
class SizeFitter final : public LayoutController {
 public:
  static constexpr ComponentRole kRole = ComponentRole::SizeFitter;
  ComponentRole Role() const override { return kRole; }

  struct Wiring {
    bool width = false;
    bool height = false;
    /// Above 0, the node grows no wider than this, and its label shrinks instead.
    float maxWidth = 0;
  };

  explicit SizeFitter(const Wiring& wiring) : _fits(wiring) {}

  void NoteWishesChanged() { MarkDirty(); }

 private:
  void Arrange() override;

  Wiring _fits;
};

/// Gives another node, anywhere below this one, this node's height as the layout sets it. Content that a growing clip
/// uncovers keeps its full height so from the first frame, where the clip alone would squeeze it.
///
///   picker.Add<HeightCopier>({.follower = column});
class HeightCopier final : public LayoutController {
 public:
  struct Wiring {
    Node& follower;
  };

  explicit HeightCopier(const Wiring& wiring) : _follower(wiring.follower) {}

 private:
  void Arrange() override;

  Node& _follower;
};

enum class AspectFit : std::uint8_t { HeightFromWidth, WidthFromHeight, InsideParent, CoverParent };

/// Holds the node's width to `ratio` times its height.
class AspectFitter final : public LayoutController {
 public:
  struct Wiring {
    AspectFit mode = AspectFit::InsideParent;
    float ratio = 1;
  };

  explicit AspectFitter(const Wiring& wiring) : _mode(wiring.mode), _ratio(wiring.ratio) {}

  float Ratio() const { return _ratio; }
  void SetRatio(float ratio);

 private:
  void Arrange() override;
  void FitToParent();

  AspectFit _mode;
  float _ratio;
};

}  // namespace Brackenhold::inline Engine
