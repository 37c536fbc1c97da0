// The definitions of this run, one for each kind of resource, with the kit's pictures of them.
#pragma once

#include "game/records/resource_definition.h"

namespace Brackenhold::Game {

/// This run's definition. Throws `std::out_of_range` for a number that is no `ResourceType`.
ResourceDefinition& DefinitionOf(ResourceType type);

}  // namespace Brackenhold::Game
