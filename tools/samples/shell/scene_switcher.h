// A row of buttons, kept across scene loads, each of which opens one sample scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace Brackenhold::Pelm::Demo {

/// One button of the row and the scene it opens.
class FeatureButton final : public Component {
 public:
  struct Wiring {
    Button& button;
    std::string sceneName;
  };

  explicit FeatureButton(const Wiring& wiring) : button(wiring.button), sceneName(wiring.sceneName) {}

  Button& button;
  std::string sceneName;
};

class SceneSwitcher final : public Component {
 public:
  /// Loads that scene in place of every loaded one, unless it is the active one.
  static void SwitchScene(std::string_view sceneName);

 private:
  void OnCreated() override;
  void OnStarted() override;

  std::vector<FeatureButton*> _featureButtons;
};

}  // namespace Brackenhold::Pelm::Demo
