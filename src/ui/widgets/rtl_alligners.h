// Components that turn a hand-made layout round with the language. The kit's rows and grids need neither.
#pragma once

#include "engine/localization/localization.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/line_layout.h"
#include "ui/kit/arrange.h"

namespace Brackenhold::Ui {

/// Starts the grid at its upper right corner in a right-to-left language.
class RtlGridLayoutAlligner final : public Component {
 public:
  explicit RtlGridLayoutAlligner(GridLayout& layoutToAlign) : _layoutToAlign(layoutToAlign) {}

  void OnLanguageChanged() { Align(Localization::IsRightToLeft()); }

 private:
  void OnCreated() override { Kit::FollowDirection(GetNode(), {this, &RtlGridLayoutAlligner::Align}); }
  void Align(bool rightToLeft) { _layoutToAlign.SetStartCorner(rightToLeft ? Anchor::kTopRight : Anchor::kTopLeft); }

  GridLayout& _layoutToAlign;
};

/// For children that were added as they stand, left to right, in Persian: it reverses them for English.
class RtlLayoutAlligner final : public Component {
 public:
  explicit RtlLayoutAlligner(LineLayout& layoutToAlign) : _layoutToAlign(layoutToAlign) {}

  void OnLanguageChanged() { Align(Localization::IsRightToLeft()); }

 private:
  void OnCreated() override { Kit::FollowDirection(GetNode(), {this, &RtlLayoutAlligner::Align}); }
  void Align(bool rightToLeft) { _layoutToAlign.SetReversed(!rightToLeft); }

  LineLayout& _layoutToAlign;
};

}  // namespace Brackenhold::Ui
