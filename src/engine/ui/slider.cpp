/*
 * Keeps a value within its range and shows it by setting the anchors of the fill and the handle.
 * Set clamps, rounds, shows and then reports; SetRange, drags and creation go through it too.
 * AlongAxis maps between the value's fraction and the place on the track, so the other methods
 * needn't treat reversed directions apart.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {
namespace {

void Span(Node& node, Axis axis, float from, float to) {
  Vec2 min(0);
  Vec2 max(1);
  min[axis] = std::min(from, to);
  max[axis] = std::max(from, to);
  node.SetAnchors(min, max);
}

}  // namespace

/// A component of its own, so that only a draggable slider takes drags.
class Slider::Grip final : public Component, public DragHandler {
 public:
  explicit Grip(Slider& slider) : _slider(slider) {}

  void OnPotentialDrag(const PointerEvent& event) override { _slider.SlideTo(event.position); }
  void OnDragMove(const PointerEvent& event) override { _slider.SlideTo(event.position); }

 private:
  Slider& _slider;
};

Slider::Slider(const Wiring& wiring)
    : _fill(wiring.fill),
      _handle(wiring.handle),
      _minValue(wiring.minValue),
      _maxValue(wiring.maxValue),
      _value(wiring.value),
      _wholeNumbers(wiring.wholeNumbers),
      _direction(wiring.direction),
      _draggable(wiring.draggable) {}

void Slider::SetRange(float minValue, float maxValue) {
  _minValue = minValue;
  _maxValue = maxValue;
  // Going from 0..10 to 0..5 with a value of 8 gives 5 and raises onValueChanged.
  SetValue(_value);
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  ShowValue();
}

void Slider::Set(float input, bool sendCallback) {
  float value = std::isnan(input) ? _minValue : std::max(_minValue, std::min(input, _maxValue));
  if (_wholeNumbers) value = std::nearbyint(value);
  const bool changed = std::exchange(_value, value) != value;
  // Shown even when the value is unchanged, as a new range moves its place on the track.
  ShowValue();
  if (changed && sendCallback) onValueChanged.Raise(value);
}

void Slider::OnCreated() {
  if (_draggable) GetNode().Add<Grip>(*this);
  SetValueSilently(_value);
}

Axis Slider::SlideAxis() const {
  return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? kHorizontal : kVertical;
}

float Slider::AlongAxis(float fraction) const {
  // Its own inverse: right to left, 0.25 becomes 0.75, and the fill spans 0.75 to 1.
  return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom ? 1 - fraction : fraction;
}

void Slider::ShowValue() const {
  const float end = AlongAxis(NormalizedValue());
  if (_fill) Span(*_fill, SlideAxis(), AlongAxis(0), end);
  if (_handle) Span(*_handle, SlideAxis(), end, end);
}

void Slider::SlideTo(Vec2 worldPoint) {
  if (!IsUsable()) return;
  // The handle's anchors are fractions of its parent, so the pointer is measured there too. A
  // handle therefore needs a parent.
  const Node& track = _handle ? *_handle->Parent() : GetNode();
  const Axis axis = SlideAxis();
  const Rect rect = track.LocalRect();
  const float fraction = InverseLerp(rect.min[axis], rect.max[axis], track.WorldToLocal(worldPoint)[axis]);
  SetValue(Lerp(_minValue, _maxValue, AlongAxis(fraction)));
}

}  // namespace Brackenhold::inline Engine
