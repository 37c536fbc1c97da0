// One lamp of the ring around the wheel: an unlit bulb, its lit image over it and a glow, drawn at an intensity.
#pragma once

#include "engine/ui/picture.h"

namespace Brackenhold::Meta::Shop {

class PrizeSpinnerLampView {
 public:
  Picture* offImage = nullptr;
  Picture* onImage = nullptr;
  Picture* glowImage = nullptr;

  bool IsConfigured() const { return offImage && onImage; }

  /// Takes the images' colours and the glow's scale as those of full light.
  void Initialize(float intensity, float inactiveOnAlpha, float glowScale);
  /// Clamps, and draws at once.
  void SetImmediate(float intensity, float inactiveOnAlpha, float glowScale);
  /// Moves towards `target` by at most `maxStep`.
  void Tick(float target, float maxStep, float inactiveOnAlpha, float glowScale);
  float Intensity() const { return _intensity; }

 private:
  void Draw(float inactiveOnAlpha, float glowScale) const;

  Color _offColor;
  Color _onColor;
  Color _glowColor;
  Vec2 _glowScale{1};
  float _intensity = 0;
};

}  // namespace Brackenhold::Meta::Shop
