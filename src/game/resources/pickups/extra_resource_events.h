// The coins and XP that appear on the board during a level. They are only a show: no balance changes here.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "foundation/variables/variable.h"
#include "game/resources/pickups/extra_resource_object.h"

namespace Brackenhold::Game {

using ExtraResourceObjects = std::vector<Handle<ExtraResourceObject>>;

struct AddExtraResourceModel {
  /// `Coin` or `XP`.
  ResourceType type = ResourceType::Coin;
  /// Where the pickup pops in.
  Handle<Node> transform;
};

struct ExtraResourceModel {
  /// In the order they appeared. The win views take them and empty the list.
  ExtraResourceObjects extraResourceObjects;
};

struct TakeExtraResourceModel {
  ResourceType type = ResourceType::Coin;
  Delegate<ExtraResourceObjects> callback;
};

using RequestExtraResourceGameEvent = GameEventGeneric<TakeExtraResourceModel>;
using RequestExtraResourceGameEventListener = GameEventListenerOf<TakeExtraResourceModel>;
using AddExtraResourceGameEvent = GameEventGeneric<AddExtraResourceModel>;
using AddExtraResourceGameEventListener = GameEventListenerOf<AddExtraResourceModel>;
using ExtraResourceVariable = VariableGeneric<ExtraResourceModel>;

inline PerRun<AddExtraResourceGameEvent> addExtraResourceGameEvent;
inline PerRun<ExtraResourceVariable> extraResourceVariable;

}  // namespace Brackenhold::Game
