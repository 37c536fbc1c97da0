// Components that turn a hand-made layout round with the language. The kit's rows and grids need neither.
#pragma once

#include "engine/localization/localization.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/line_layout.h"

namespace Brackenhold::Ui {

/// Starts the grid at its upper right corner in a right-to-left language.
class RtlGridLayoutAlligner final : public Component {
 public:
  explicit RtlGridLayoutAlligner(GridLayout& layoutToAlign) : _layoutToAlign(layoutToAlign) {
    Localization::Changed().Add({this, &RtlGridLayoutAlligner::OnLanguageChanged});
  }

  void OnLanguageChanged() {
    _layoutToAlign.SetStartCorner(Localization::IsRightToLeft() ? Anchor::kTopRight : Anchor::kTopLeft);
  }

 private:
  void OnActivated() override { OnLanguageChanged(); }

  GridLayout& _layoutToAlign;
};

/// For children that were added as they stand, left to right, in Persian: it reverses them for English.
class RtlLayoutAlligner final : public Component {
 public:
  explicit RtlLayoutAlligner(LineLayout& layoutToAlign) : _layoutToAlign(layoutToAlign) {
    Localization::Changed().Add({this, &RtlLayoutAlligner::OnLanguageChanged});
  }

  void OnLanguageChanged() { _layoutToAlign.SetReversed(!Localization::IsRightToLeft()); }

 private:
  void OnActivated() override { OnLanguageChanged(); }

  LineLayout& _layoutToAlign;
};

}  // namespace Brackenhold::Ui
