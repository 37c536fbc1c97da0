// The rules of one resource's balance: its cap, its unlimited periods, and the units that come back over time.
#pragma once

#include <cstdint>
#include <optional>

#include "game/records/resource_definition.h"
#include "game/resources/resource_variable.h"

namespace Brackenhold::Game {

/// Every change is saved and then announced on the variable's `changed`. The device's clock is trusted.
class ResourceReference {
 public:
  struct Regenerated {
    int requested = 0;
    int applied = 0;
    int balanceBefore = 0;
    bool isOffline = false;
  };

  ResourceReference(const ResourceDefinition& definition, ResourceVariable& variable)
      : _definition(&definition), _variable(&variable) {}

  ResourceType Type() const { return _definition->Type; }
  int CurrentValue() const { return State().currentValue; }
  bool IsUnlimited() const { return State().IsUnlimited(); }
  bool CanCover(int amount) const { return IsUnlimited() || CurrentValue() >= amount; }

  /// Both give what really changed hands.
  int Add(int amount);
  int Remove(int amount);
  /// Starts a period, or lengthens the running one. False when it is refused.
  bool ActivateUnlimited(std::int64_t ticks);

  /// Stores the starting balance when nothing readable is saved, and tells whether it did.
  bool GrantStartValue();
  /// Grants the units that came due while the game was not running, keeping the phase of the next one.
  std::optional<Regenerated> HandleOfflineRegeneration();
  /// Takes up the periods that the save says are running.
  void ResumeTimers();

  /// UTC ticks at which its running period ends: the next unit's, or the unlimited time's.
  std::optional<std::int64_t> NextChangeTime() const;

  // The two steps of every tick.
  std::optional<Regenerated> HandleRegenerate();
  void HandleUnlimited();

 private:
  const ResourceVariableModel& State() const { return _variable->Value(); }
  bool IsFull() const { return _definition->hasMaxValue && CurrentValue() >= _definition->maxValue; }
  bool MayRegenerate() const { return _definition->regenerates && !IsFull() && !IsUnlimited(); }
  std::int64_t IntervalTicks() const;

  void SetBalance(int balance);
  void SetTime(std::int64_t ResourceVariableModel::* field, std::int64_t ticks);
  void ScheduleUnit(std::int64_t endTime);
  void DropPendingUnit() { ScheduleUnit(0); }

  const ResourceDefinition* _definition;
  ResourceVariable* _variable;
  bool _isRegenerateScheduled = false;
  bool _isUnlimitedScheduled = false;
};

}  // namespace Brackenhold::Game
