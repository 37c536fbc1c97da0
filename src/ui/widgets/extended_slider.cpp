/*
 * Lets the base slider settle the value first, then writes and marks the value it holds, not the
 * raw input.
 */
#include "ui/widgets/extended_slider.h"

#include "engine/core/format.h"
#include "engine/scene/node.h"

namespace Brackenhold::Ui {

void ExtendedSlider::Set(float input, bool sendCallback) {
  Slider::Set(input, sendCallback);
  if (_wiring.valueText) _wiring.valueText->SetText(ValueText());
  if (_wiring.completeFill) _wiring.completeFill->SetActive(Value() >= MaxValue());
}

// The percentage goes before whole numbers: from a minimum of zero, 3 of 8 reads 37.5%, or else
// 3/8. Any other slider drops the fraction, so 3.9 reads 3.
std::string ExtendedSlider::ValueText() const {
  if (_wiring.showPercentageInValueText) return Format("{0:0.0}%", NormalizedValue() * 100);
  if (WholeNumbers()) return Format("{0}/{1}", Value(), MaxValue());
  return Format("{0}", static_cast<int>(Value()));
}

}  // namespace Brackenhold::Ui
