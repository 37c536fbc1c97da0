// Lets a screen that covers the counters say so, and gains behind it are then shown without a flight.
#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game::ResourceDisplayVisibility {

/// Each call adds a type; without one the blocker covers every kind.
void RegisterForegroundBlocker(Node& blocker, std::optional<ResourceType> type = {});
void UnregisterForegroundBlocker(const Node& blocker);

/// Whether an active blocker of that kind is drawn in front of `target`. One that holds `target` never is.
bool IsBlocked(const Node& target, std::optional<ResourceType> type);

}  // namespace Brackenhold::Game::ResourceDisplayVisibility
