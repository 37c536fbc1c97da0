// The one description of a reward, whatever grants it.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "game/records/resource_definition.h"

namespace Brackenhold::Meta::Shop {

/// A value: a copy that is handed over keeps its amount whatever happens to the template.
///
///   RewardDefinition prize{.Resource = &Game::DefinitionOf(Game::ResourceType::Coin), .amount = 50};
struct RewardDefinition {
  const Game::ResourceDefinition* Resource = nullptr;
  /// Grants a time without limit instead of an amount.
  bool isUnlimitedPeriod = false;
  int unlimitedPeriodInMinutes = 5;
  int amount = 1;
  std::string analyticsReason;
  std::string analyticSource = "Reward";
  /// For a reward that is rolled into several kinds when granted: the kinds it may become. None allows all.
  std::optional<std::set<Game::ResourceType>> allowedResourceTypes;

  /// For a template: marks with -1 the one of the two numbers that does not count.
  void Validate() { (isUnlimitedPeriod ? amount : unlimitedPeriodInMinutes) = -1; }
};

struct RewardModel {
  const Game::ResourceDefinition* Resource = nullptr;
  int Amount = 0;
};

}  // namespace Brackenhold::Meta::Shop
