#include "backend/data/config/remote_config_controller.h"
#include "game/language/language_manager.h"
#include "game/resources/ability_handler.h"
#include "game/resources/resource_manager.h"
#include "scenes/game_scenes.h"
#include "scenes/remote_config_properties.h"

namespace Brackenhold {

// The order counts: language, then resources, then statistics.
void BuildPersistentRoot(Node& root) {
  root.AddChild("Language").Add<Game::LanguageManager>();

  Node& resources = root.AddChild("Resources");
  resources.Add<Game::ResourceManager>();
  resources.Add<Game::AbilityHandler>();

  root.AddChild("RemoteConfig").Add<Config::RemoteConfigController>({.customProperties = RemoteConfigProperties});
}

}  // namespace Brackenhold
