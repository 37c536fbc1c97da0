/*
 * Draws a lamp by fading and scaling its images from the full-light look that Initialize records;
 * each image is optional.
 */
#include "meta/shop/services/wheel/prize_spinner_lamp_view.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace Brackenhold::Meta::Shop {

void PrizeSpinnerLampView::Initialize(float intensity, float inactiveOnAlpha, float glowScale) {
  // Must run before anything is drawn: Draw writes to these same images, so a later reading would
  // take dimmed colours for full light.
  if (offImage) _offColor = offImage->GetColor();
  if (onImage) _onColor = onImage->GetColor();
  if (glowImage) {
    _glowColor = glowImage->GetColor();
    _glowScale = glowImage->GetNode().Scale();
  }
  SetImmediate(intensity, inactiveOnAlpha, glowScale);
}

void PrizeSpinnerLampView::SetImmediate(float intensity, float inactiveOnAlpha, float glowScale) {
  _intensity = std::clamp(intensity, 0.f, 1.f);
  Draw(inactiveOnAlpha, glowScale);
}

void PrizeSpinnerLampView::Tick(float target, float maxStep, float inactiveOnAlpha, float glowScale) {
  const float next = _intensity + std::clamp(target - _intensity, -maxStep, maxStep);
  // A lamp at its target is not redrawn, so a new alpha or glow scale alone does not show.
  // `maxStep` must not be negative.
  if (next == _intensity) return;
  _intensity = std::clamp(next, 0.f, 1.f);
  Draw(inactiveOnAlpha, glowScale);
}

void PrizeSpinnerLampView::Draw(float inactiveOnAlpha, float glowScale) const {
  if (offImage) offImage->SetColor(_offColor);
  // With an inactive alpha of 0.08, half intensity gives 0.08 + 0.92 * 0.5 = 0.54 of the full
  // alpha.
  if (onImage)
    onImage->SetColor(_onColor.WithAlpha(_onColor.a * (inactiveOnAlpha + (1 - inactiveOnAlpha) * _intensity)));
  if (glowImage) {
    glowImage->SetColor(_glowColor.WithAlpha(_glowColor.a * _intensity));
    glowImage->GetNode().SetScale(_glowScale * (1 + (glowScale - 1) * _intensity));
  }
}

}  // namespace Brackenhold::Meta::Shop
