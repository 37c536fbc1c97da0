// The home's button for the special offer: shown, and drawing the eye with a looping wiggle, while an offer is
// available; a tap presents it.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Shop {

class SpecialOfferHomeButton final : public Component {
 public:
  struct Wiring {
    Button* button = nullptr;
    /// Shown only while an offer is available.
    Node* visualBlock = nullptr;
    Node* iconBlock = nullptr;
    float pulseScale = 1.08f;
    /// Seconds of each half of the simple pulse.
    float pulseDuration = 0.45f;
    float pulseInterval = 1.4f;
    /// Wiggles in the attention cycle; without it the icon pulses simply.
    Node* offerTag = nullptr;
    /// Sweeps over the tag.
    Graphic* tagHighlight = nullptr;
    /// Seconds of one attention cycle.
    float attentionInterval = 6;
    float initialDelay = 1.2f;
    /// Asks the home to place its corner buttons again.
    Callback requestLayout;
  };

  explicit SpecialOfferHomeButton(Wiring wiring) : _wiring(std::move(wiring)) {}

  bool IsVisible() const { return _isVisible; }
  void SetAvailability(bool isAvailable);
  void OpenSpecialOffer();
  void StartPulse();
  void StopPulse();

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void LateTick() override { _stillBehindPanels.Hold(_attentionSequence); }
  void OnDestroyed() override;

  Tween SimplePulse();
  Tween AttentionCycle();

  Wiring _wiring;
  bool _isVisible = false;
  Vec2 _originalIconScale{1, 1};
  Vec2 _originalIconPosition{0};
  float _originalTagEuler = 0;
  Vec2 _originalHighlightPosition{0};
  Tween _attentionSequence;
  Ui::StillBehindPanels _stillBehindPanels;
};

/// The button, named "SpecialOfferButton", under the home's centre.
SpecialOfferHomeButton& BuildSpecialOfferHomeButton(Node& parent, Callback requestLayout);

}  // namespace Brackenhold::Meta::Shop
