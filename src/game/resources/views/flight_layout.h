// The look of what flies to a counter.
#pragma once

#include <string_view>

#include "engine/ui/group.h"
#include "game/resources/animations/single_resource_animation_object.h"

namespace Brackenhold::Game {

/// An empty node below `owner` that stays in the middle of the screen and draws in front of the panels.
Node& BuildFlightRoot(Node& owner);

Node& BuildFlyingIcon(Node& root, const Sprite& icon);
Group& BuildAmountPopup(Node& root, int amount);
SingleResourceAnimationObject BuildFlyingToken(Node& root, const Sprite& icon, std::string_view amount);

}  // namespace Brackenhold::Game
