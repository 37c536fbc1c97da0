/*
 * Moves one balance within its cap and runs its two timed periods, unlimited use and the return of
 * units. The state lives in the shared ResourceVariable; the object adds two flags that remember
 * whether a period was running at the last look. HandleRegenerate and HandleUnlimited advance the
 * periods on a tick, and ResumeTimers must set the flags once after loading.
 */
#include "game/resources/resource_reference.h"

#include <algorithm>
#include <limits>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Brackenhold::Game {
namespace {

constexpr std::int64_t kLargestBalance = std::numeric_limits<int>::max();

}  // namespace

int ResourceReference::Add(int amount) {
  const std::int64_t before = CurrentValue();
  // The sum is made in 64 bits, so it cannot overflow before the limit is applied. A balance above
  // a cap that was lowered stays as it is: 8 with a cap of 5 gives 0 added.
  const std::int64_t after =
      std::min<std::int64_t>(before + amount, _definition->hasMaxValue ? _definition->maxValue : kLargestBalance);
  if (after <= before) return 0;
  SetBalance(static_cast<int>(after));
  if (IsFull()) DropPendingUnit();
  return static_cast<int>(after - before);
}

int ResourceReference::Remove(int amount) {
  const int taken = std::min(amount, CurrentValue());
  if (taken < 1 || IsUnlimited()) return 0;
  SetBalance(CurrentValue() - taken);
  return taken;
}

bool ResourceReference::ActivateUnlimited(std::int64_t ticks) {
  if (ticks < 1) {
    Log::Warning("Resource {0} cannot activate unlimited mode with a non-positive duration.", Type());
    return false;
  }
  if (!_definition->canUnlimit) {
    Log::Warning("Resource {0} cannot be set to unlimited mode as it is not configured for it.", Type());
    return false;
  }
  // With 20 minutes left, 60 more end in 80 minutes; if the stored end has passed, the time counts
  // from now.
  const std::int64_t start = std::max(Time::UtcTicks(), State().unlimitedEndTime);
  SetTime(&ResourceVariableModel::unlimitedEndTime,
          start + std::min(ticks, std::numeric_limits<std::int64_t>::max() - start));
  return true;
}

bool ResourceReference::GrantStartValue() {
  // Counted as none, as an unreadable progress record is: a resource left out would drop every gain for good, so the
  // hearts or coins that a player pays for would never arrive.
  _variable->SetAsideIfUnreadable();
  if (_variable->Load()) return false;
  const int start = _definition->startValue;
  _variable->SetValue({.currentValue = start, .oldValue = start, .unlimitedEndTime = 0, .regenerateEndTime = 0});
  _variable->changed.Raise(_variable);
  return true;
}

std::optional<ResourceReference::Regenerated> ResourceReference::HandleOfflineRegeneration() {
  const std::int64_t now = Time::UtcTicks();
  const std::int64_t endTime = State().regenerateEndTime;
  if (!MayRegenerate() || endTime <= 0 || now < endTime) return std::nullopt;

  const std::int64_t interval = IntervalTicks();
  const std::int64_t overdue = now - endTime;
  // With a 30-minute interval and an end 70 minutes ago, 70 / 30 + 1 = 3 units are due, the 1
  // being the unit whose end was stored. If there is still room, the next comes in 30 - 10 = 20
  // minutes.
  const int due = static_cast<int>(std::min(overdue / interval + 1, kLargestBalance));
  const int before = CurrentValue();
  const int applied = Add(due);
  if (!IsFull()) ScheduleUnit(now + interval - overdue % interval);
  return Regenerated{.requested = due, .applied = applied, .balanceBefore = before, .isOffline = true};
}

// Without this, the first tick would take a saved period for unscheduled and start its interval
// over.
void ResourceReference::ResumeTimers() {
  _isRegenerateScheduled = State().IsRegenerating();
  _isUnlimitedScheduled = IsUnlimited();
}

std::optional<ResourceReference::Regenerated> ResourceReference::HandleRegenerate() {
  // A resource can become full without Add when its cap is lowered. The test for a stored time
  // keeps a full one from being saved and announced on every tick.
  if (IsFull() && State().regenerateEndTime > 0) DropPendingUnit();
  if (!MayRegenerate()) return std::nullopt;
  if (!_isRegenerateScheduled) ScheduleUnit(Time::UtcTicks() + IntervalTicks());
  if (State().IsRegenerating()) return std::nullopt;
  // The machine slept or the clock moved on between two ticks: every unit that came due arrives, as after time away.
  if (Time::UtcTicks() - State().regenerateEndTime >= IntervalTicks()) return HandleOfflineRegeneration();

  const int before = CurrentValue();
  // Left in place, the past end time would bring another unit on the next tick. Clearing it also
  // resets the flag, so the next tick starts a new interval.
  DropPendingUnit();
  return Regenerated{.requested = 1, .applied = Add(1), .balanceBefore = before};
}

std::optional<std::int64_t> ResourceReference::NextChangeTime() const {
  if (IsUnlimited()) return State().unlimitedEndTime;
  if (MayRegenerate() && State().regenerateEndTime > 0) return State().regenerateEndTime;
  return std::nullopt;
}

void ResourceReference::HandleUnlimited() {
  const bool wasRunning = std::exchange(_isUnlimitedScheduled, IsUnlimited());
  // The change event lets the displays leave the unlimited look.
  if (wasRunning && !_isUnlimitedScheduled) SetTime(&ResourceVariableModel::unlimitedEndTime, 0);
}

// The value is used as minutes per unit: 30 means one unit every 30 minutes. The floor of 1 keeps
// HandleOfflineRegeneration from dividing by zero.
std::int64_t ResourceReference::IntervalTicks() const {
  return std::max(1, _definition->regenPerMinute) * TimeSpan::kTicksPerMinute;
}

void ResourceReference::SetBalance(int balance) {
  ResourceVariableModel& state = _variable->Edit();
  state.oldValue = std::exchange(state.currentValue, balance);
  _variable->Save();
  _variable->changed.Raise(_variable);
}

// `oldValue` is left alone, so `changed` by itself does not tell a listener that the balance
// moved.
void ResourceReference::SetTime(std::int64_t ResourceVariableModel::* field, std::int64_t ticks) {
  _variable->Edit().*field = ticks;
  _variable->Save();
  _variable->changed.Raise(_variable);
}

void ResourceReference::ScheduleUnit(std::int64_t endTime) {
  _isRegenerateScheduled = endTime > 0;
  SetTime(&ResourceVariableModel::regenerateEndTime, endTime);
}

}  // namespace Brackenhold::Game
