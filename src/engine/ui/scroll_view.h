// A window onto content larger than itself, moved by drags, flings and the wheel.
#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/scene/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace Brackenhold::inline Engine {

/// It only moves the content. The viewport needs a `Mask`, and a graphic (a clear one will do) to catch drags between
/// the rows; a list's content is anchored and pivoted at the top, with a `ColumnLayout` and a `SizeFitter`.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  struct Wiring {
    /// A child of the viewport.
    Node& content;
    /// Without one, the view's own node.
    Node* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    /// The content can be pulled past its ends, and springs back.
    bool elastic = true;
    bool inertia = true;
  };

  /// Drags and coasts come with frames: a coast moves the content, which asks for the next.
  explicit ScrollView(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  Node& Content() const { return _wiring.content; }
  Node& Viewport() const { return _wiring.viewport ? *_wiring.viewport : GetNode(); }
  bool Scrolls(Axis axis) const { return axis == kHorizontal ? _wiring.horizontal : _wiring.vertical; }

  /// 0 shows the content's left or bottom end, 1 its right or top end; pulled past an end, it lies outside that range.
  /// Content that fits is at its left and at its top.
  float NormalizedPosition(Axis axis) const;
  /// It first brings the layout up to date, so rows that were just added count.
  void SetNormalizedPosition(Axis axis, float position);
  /// Also stops the movement.
  void ScrollToTop();

  void StopMovement() { _velocity = Vec2(0); }

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnDragBegin(const PointerEvent& event) override;
  void OnDragMove(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override;
  void OnWheel(float notches) override;

  /// Once in each frame in which the content moved.
  Event<> onScrolled;

 protected:
  void LateTick() override;
  void OnDeactivated() override;

 private:
  /// The content's positions at which it shows its right or top end, and its left or bottom end.
  struct Range {
    float min;
    float max;

    float Clamp(float position) const { return std::clamp(position, min, max); }
  };

  struct Drag {
    /// In the viewport's space.
    Vec2 fingerStart;
    Vec2 contentStart;
  };

  Range RangeOf(Axis axis) const;
  void MoveContent(Axis axis, float position) const;
  void Coast(Axis axis, float seconds);

  Wiring _wiring;
  std::optional<Drag> _drag;
  Vec2 _velocity{0};
  Vec2 _lastPosition{0};
};

}  // namespace Brackenhold::inline Engine
