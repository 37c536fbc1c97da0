/*
 * Shows one reward, and looks its type up among the known ones first, so that an unknown value
 * never reaches `DefinitionOf`.
 */
#include "game/resources/views/reward_amount_row.h"

#include <string>

#include "game/resources/resource_definitions.h"

namespace Brackenhold::Game {
namespace {

const Game::ResourceDefinition* FindResource(Game::ResourceType type) {
  for (const Game::ResourceType known : EnumValues<Game::ResourceType>()) {
    if (known == type) return &Game::DefinitionOf(type);
  }
  return nullptr;
}

}  // namespace

void RewardAmountRow::SetRewardAmountRow(Game::ResourceType type, int amount) {
  if (const Game::ResourceDefinition* resource = FindResource(type)) _wiring.icon.SetSprite(resource->Icon);
  // The amount is written even when the icon had to stay as it was.
  _wiring.amountText.SetNumber(amount);
}

}  // namespace Brackenhold::Game
