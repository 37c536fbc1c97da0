// A value between two limits, shown by a fill and a handle: a progress bar, or with `draggable` a control.
#pragma once

#include "engine/ui/control.h"
#include "engine/ui/layout.h"

namespace Brackenhold::inline Engine {

class Slider : public Control {
 public:
  enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  struct Wiring {
    /// Its anchors are made to span the filled part of its parent; its offsets stay.
    Node* fill = nullptr;
    /// Its anchors are moved to the value's place in its parent.
    Node* handle = nullptr;
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Without it, drags pass on to the list or pager around the bar.
    bool draggable = false;
  };

  explicit Slider(const Wiring& wiring);

  float Value() const { return _value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueSilently(float value) { Set(value, false); }
  /// From 0 at the minimum to 1 at the maximum.
  float NormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }

  float MaxValue() const { return _maxValue; }
  void SetRange(float minValue, float maxValue);
  bool WholeNumbers() const { return _wholeNumbers; }

  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction);
  Node* Fill() const { return _fill; }

  Event<float> onValueChanged;

 protected:
  /// Every change of the value or the range ends here.
  virtual void Set(float input, bool sendCallback);

  void OnCreated() override;

 private:
  class Grip;

  Axis SlideAxis() const;
  /// Turns a fraction of the range into one of the rectangle, and back.
  float AlongAxis(float fraction) const;
  void ShowValue() const;
  void SlideTo(Vec2 worldPoint);

  Node* _fill;
  Node* _handle;
  float _minValue;
  float _maxValue;
  float _value;
  bool _wholeNumbers;
  Direction _direction;
  bool _draggable;
};

}  // namespace Brackenhold::inline Engine
