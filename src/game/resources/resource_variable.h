// The saved state of each resource, for reading and following. Only the resource manager changes it.
//
//   int coins = VariableOf(ResourceType::Coin).Value().currentValue;
//   Listen(this, VariableOf(ResourceType::Coin).changed, &View::OnCoinsChanged);
#pragma once

#include <cstdint>

#include "engine/core/json.h"
#include "foundation/variables/saved_variable.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

/// The times are UTC ticks; 0 and -1 both mean none.
struct ResourceVariableModel {
  int currentValue = 0;
  /// The balance before the last change that moved it.
  int oldValue = 0;
  std::int64_t unlimitedEndTime = -1;
  /// When the next unit comes back.
  std::int64_t regenerateEndTime = -1;

  bool IsUnlimited() const;
  bool IsRegenerating() const;

  LURBIN_JSON(currentValue, oldValue, unlimitedEndTime, regenerateEndTime)
};

class ResourceVariable;
using GameEventResource = GameEventGeneric<ResourceVariable*>;
using GameEventListenerResource = GameEventListenerOf<ResourceVariable*>;

class ResourceVariable final : public SavedVariable<ResourceVariableModel> {
 public:
  using SavedVariable::SavedVariable;

  /// Raised with this variable after its balance or one of its times has changed.
  GameEventResource changed;
};

/// False for the random shard, which is rolled into the other kinds and never held.
bool HasVariable(ResourceType type);
/// Throws `std::out_of_range` for a type without one.
ResourceVariable& VariableOf(ResourceType type);

}  // namespace Brackenhold::Game
