/*
 * Copies the configured base cost of three abilities into their resource definitions, once on
 * creation and again each time remote configuration reports its data filled.
 */
#include "game/resources/ability_handler.h"

#include <algorithm>

#include "backend/data/config/ability_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "game/resources/resource_definitions.h"

namespace Brackenhold::Game {

void AbilityHandler::SetAbilitiesCost() {
  for (const ResourceType type : {ResourceType::Hint, ResourceType::RemoveLetter, ResourceType::SkipLevel}) {
    const auto& abilities = Pelm::Config::AbilityConfigPrefs::CurrentInstance().abilities;
    const auto ability = std::ranges::find(abilities, type, &Pelm::Config::AbilityModel::abilityType);
    if (ability == abilities.end()) continue;
    DefinitionOf(type).cost = ability->baseCost;
    // Raised after the new cost is in place, so a listener that reads the definition sees the new
    // price.
    DefinitionOf(type).RaiseOnDataChanged();
  }
}

void AbilityHandler::OnCreated() {
  SetAbilitiesCost();
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &SetAbilitiesCost});
}

}  // namespace Brackenhold::Game
