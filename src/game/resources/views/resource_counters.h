// Ready-made counters for any screen. Gains fly to them from the middle of the screen, in front of everything.
//
//   Node& bar = Ui::Kit::AddRow(top, "Counters");
//   BuildHeartCounter(bar);
//   BuildCoinCounter(bar);
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "game/resources/animations/ability_resource_receiver.h"
#include "game/resources/views/resource_display.h"

namespace Brackenhold::Game {

/// Each is a pill of a fixed size, for a row or for `Ui::Kit::Pin`.
ResourceDisplay& BuildCoinCounter(Node& parent);
/// Its timer slides out below the pill, and needs 50 units of room there.
ResourceDisplay& BuildHeartCounter(Node& parent);
ResourceDisplay& BuildXpCounter(Node& parent);

/// Has `stock` follow the resource, with a token that flies into `button` for each gain. With `writesStock`, where
/// nothing else writes the stock, it shows the stock as it stands from the start as well.
AbilityResourceReceiver& AddAbilityReceiver(Node& button, Label& stock, ResourceType type, bool writesStock = false);

}  // namespace Brackenhold::Game
