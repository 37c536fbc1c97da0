// A card that is turned over by scaling it through zero, and shows the face that looks at the player.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {

/// Shows the back while its own node's scale on the axis is below the threshold. Build both faces the right way
/// round: the card mirrors the back, so that it reads properly at a scale of -1.
class TwoSidedCard final : public Component {
 public:
  enum class FlipAxis { X, Y };

  struct Wiring {
    Node& front;
    Node& back;
    FlipAxis axis = FlipAxis::X;
    float threshold = 0;
  };

  explicit TwoSidedCard(const Wiring& wiring);

  Node& Front() const { return _wiring.front; }
  Node& Back() const { return _wiring.back; }
  bool IsBackVisible() const { return _backVisible; }
  /// Turns the card at once, scale and faces, without raising `flipped`.
  void SetBackVisible(bool backVisible);

  /// Raised whenever the scale brings the other face into view.
  Event<> flipped;

 private:
  void LateTick() override;
  void ShowFace(bool back);
  int AxisIndex() const { return static_cast<int>(_wiring.axis); }

  Wiring _wiring;
  bool _backVisible = false;
};

}  // namespace Brackenhold::inline Engine
