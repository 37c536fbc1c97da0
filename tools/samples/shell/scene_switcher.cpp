#include "samples/shell/scene_switcher.h"

#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::Pelm::Demo {

void SceneSwitcher::OnCreated() {
  Scenes::KeepAcrossLoads(GetNode());
  _featureButtons = GetNode().GetAllInChildren<FeatureButton>();
}

void SceneSwitcher::OnStarted() {
  for (FeatureButton* feature : _featureButtons) {
    // The name is read at the click, from the button's own record.
    feature->button.onClick.Add({feature, [feature] { SwitchScene(feature->sceneName); }});
  }
}

void SceneSwitcher::SwitchScene(std::string_view sceneName) {
  if (Scenes::Active().name == sceneName) return;
  Scenes::Load(sceneName);
}

}  // namespace Brackenhold::Pelm::Demo
