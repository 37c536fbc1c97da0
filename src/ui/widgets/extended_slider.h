// A slider that also writes its value, and shows a marker when it is full.
#pragma once

#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace Brackenhold::Ui {

class ExtendedSlider final : public Slider {
 public:
  struct Wiring {
    Slider::Wiring slider;
    Label* valueText = nullptr;
    Node* completeFill = nullptr;
    bool showPercentageInValueText = false;
  };

  explicit ExtendedSlider(const Wiring& wiring) : Slider(wiring.slider), _wiring(wiring) {}

 private:
  void Set(float input, bool sendCallback) override;
  std::string ValueText() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
