// One balance of the economy sample: the identifier of a currency or an item, and the player's balance of it.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Economy::Demo {

class DemoEconomyItem final : public Component {
 public:
  struct Wiring {
    Label& identifierText;
    Label& balanceText;
  };

  explicit DemoEconomyItem(const Wiring& wiring) : _wiring(wiring) {}

  void Setup(const std::string& identifier, int balance) {
    Identifier = identifier;
    _wiring.identifierText.SetText(identifier);
    _wiring.balanceText.SetNumber(balance);
  }

  std::string Identifier;

 private:
  Wiring _wiring;
};

DemoEconomyItem& BuildDemoEconomyItem(Node& parent);

}  // namespace Brackenhold::Pelm::Economy::Demo
