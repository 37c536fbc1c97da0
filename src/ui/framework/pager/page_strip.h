// The strip of pages behind a pager's viewport: where each page lies, which are active, and where the strip stands.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "ui/framework/pager/page_navigation.h"
#include "ui/framework/pager/page_order.h"
#include "ui/framework/pager/page_view.h"

namespace Brackenhold::Ui {

/// Places along it are counted in slots, one to a page. Only pages that can be seen are active, so the rest cost
/// nothing.
class PageStrip {
 public:
  PageStrip(Node& viewport, Node& container, std::vector<PageView*> pages, SwipeDirection direction, bool loopEnabled);

  const std::vector<PageView*>& Pages() const { return _pages; }
  const PageOrder& Order() const { return _order; }
  /// Reads the pages' locks anew.
  void RebuildVisiblePages();
  /// A layout group or fitter on the container would move the pages too.
  void DisableConflictingContainerLayoutComponents() const;

  /// Whether the viewport has a size to lay pages out in.
  bool HasRoom() const;
  bool NeedsLayout() const;
  void MarkLayoutDirty() { _layoutDirty = true; }

  /// The slot that the viewport shows; between two pages it has a fraction.
  float Position() const;
  void SetPosition(float slot) const;
  /// A finger's way in the viewport's units.
  Vec2 ToViewport(Vec2 worldVector) const;
  /// How many slots onward such a way pulls the strip.
  float SlotsPulledBy(Vec2 way) const;

  // These two also put the strip at that page.
  void ActivateOnlyPage(int page);
  void ActivatePagesAroundCurrent(int page);
  /// The two, and the pages that pass by between them. The strip stays where it stands.
  void ActivatePagesForSnap(int from, int to);

 private:
  /// From one slot to the next, inside the container.
  Vec2 Step() const;
  void SetPagePositionImmediate(int page) const;
  void LayOut(int current);
  void ApplyPageActiveStates(const std::vector<int>& active) const;

  Node& _viewport;
  Node& _container;
  std::vector<PageView*> _pages;
  SwipeDirection _direction;
  bool _loopEnabled;
  PageOrder _order;
  bool _layoutDirty = true;
  Vec2 _lastViewportSize{0};
};

}  // namespace Brackenhold::Ui
