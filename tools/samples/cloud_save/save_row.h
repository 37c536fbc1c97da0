// One cloud save of the sample's list: its key and its value.
#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::CloudSave::Demo {

class SaveRow final : public Component {
 public:
  struct Wiring {
    Label& keyText;
    Label& valueText;
  };

  explicit SaveRow(const Wiring& wiring) : _wiring(wiring) {}

  void SetData(std::string_view key, std::string_view value) {
    _wiring.keyText.SetText(key);
    _wiring.valueText.SetText(value);
  }

 private:
  Wiring _wiring;
};

SaveRow& BuildSaveRow(Node& parent);

}  // namespace Brackenhold::Pelm::CloudSave::Demo
