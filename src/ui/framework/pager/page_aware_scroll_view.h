// The scroll view for lists inside a page: it hands drags along the pager's axis on to the pager.
#pragma once

#include <cstdint>

#include "engine/ui/scroll_view.h"

namespace Brackenhold::Ui {

class PageSwiperController;

/// It serves the nearest pager among its parents; outside one it is a plain scroll view.
class PageAwareScrollView final : public ScrollView {
 public:
  using ScrollView::ScrollView;

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnDragBegin(const PointerEvent& event) override;
  void OnDragMove(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override;

  /// How far a finger goes, in canvas units, before anything moves.
  float decisionThreshold = 12;
  /// A drag is the pager's only when it is more than this many times as long on its axis as across it.
  float axisBias = 1.15f;
  /// A view that scrolls along the pager's axis keeps the drags that it can follow.
  bool handOffSameAxisOnlyAtEdge = true;

 private:
  enum class Route : std::uint8_t { Undecided, Page, Scroll };

  void Decide(const PointerEvent& event);
  bool ShouldRouteToPage(Vec2 delta) const;
  bool IsTryingPastScrollEdge(Vec2 delta, Axis axis) const;

  Handle<PageSwiperController> _pageSwiper;
  Route _route = Route::Undecided;
};

}  // namespace Brackenhold::Ui
