/*
 * Combines overrides, stored and remote values, and facts pushed in through the setters into
 * yes-or-no answers about duels. The answers are worked out afresh on each call, while the pushed
 * facts live in one per-run State. Level changes raise Changed by themselves; other changes reach
 * listeners through NotifyChanged. SwitchChanged compares with what its previous call saw, so it
 * has to be called repeatedly to notice a flip.
 */
#include "duels/core/duel_gate.h"

#include "backend/data/config/multiplayer_config.h"
#include "duels/core/duel_messages.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Duels::Core::DuelGate {
namespace {

struct State {
  std::optional<bool> unlockedOverride;
  std::optional<bool> switchedOnOverride;
  std::optional<bool> switchAnsweredOverride;
  Event<> changed;
  int unlockLevel = 0;
  bool levelReached = false;
  // Empty until SwitchChanged has run once, which is how the first check avoids reporting a flip.
  std::optional<bool> lastSwitchedOn;
  std::optional<bool> lastAnswered;
  bool switchJustAnswered = false;
  bool matchesOff = false;
  bool pendingRouteFromOutside = false;
};

PerRun<State> state;

State& Gate() { return *state; }

// Writes the field before raising, so listeners already read the new value; setting an equal value
// raises nothing.
template <class T>
void Change(T& field, T value) {
  if (field == value) return;
  field = value;
  Gate().changed.Raise();
}

}  // namespace

std::optional<bool>& UnlockedOverride() { return Gate().unlockedOverride; }
std::optional<bool>& SwitchedOnOverride() { return Gate().switchedOnOverride; }
std::optional<bool>& SwitchAnsweredOverride() { return Gate().switchAnsweredOverride; }
Event<>& Changed() { return Gate().changed; }

int UnlockLevel() { return Gate().unlockLevel; }
void SetUnlockLevel(int level) { Change(Gate().unlockLevel, level); }
bool LevelReached() { return Gate().levelReached; }
void SetLevelReached(bool reached) { Change(Gate().levelReached, reached); }

bool Unlocked() { return Gate().unlockedOverride.value_or(Prefs::GetInt(UnlockedKey) == 1); }
bool LevelUnlocked() { return Unlocked() || LevelReached(); }

bool SwitchedOn() { return Gate().switchedOnOverride.value_or(Pelm::Config::MultiplayerConfigPrefs::IsDuelsEnabled()); }

bool SwitchAnswered() {
  if (Gate().switchAnsweredOverride) return *Gate().switchAnsweredOverride;
  // A forced switch value counts as an answer in itself, so nothing waits for the server then.
  return Gate().switchedOnOverride || Pelm::Config::MultiplayerConfigPrefs::ServerAnsweredThisBuild();
}

bool CanCall() { return SwitchedOn() && LevelUnlocked(); }
bool Playable() { return CanCall() && !MatchesOff(); }
bool ShowsOff() { return !SwitchedOn() || MatchesOff(); }
bool RouteWaitsForSwitch() { return !SwitchedOn() && !SwitchAnswered() && LevelUnlocked() && !MatchesOff(); }
bool RouteMayOpen() { return Gate().pendingRouteFromOutside && (CanCall() || RouteWaitsForSwitch()) && !MatchesOff(); }

bool MatchesOff() { return Gate().matchesOff; }
// Unlike the level setters, this raises nothing.
void SetMatchesOff(bool off) { Gate().matchesOff = off; }
void SetPendingRouteFromOutside(bool fromOutside) { Gate().pendingRouteFromOutside = fromOutside; }

bool SwitchChanged() {
  State& gate = Gate();
  const bool switchedOn = SwitchedOn();
  const bool answered = SwitchAnswered();
  const bool flipped = gate.lastSwitchedOn && *gate.lastSwitchedOn != switchedOn;
  // An empty optional does not equal false, so a switch already answered at the first check is not
  // taken as just answered.
  if (gate.lastAnswered == false && answered) gate.switchJustAnswered = true;
  gate.lastSwitchedOn = switchedOn;
  gate.lastAnswered = answered;
  return flipped;
}

bool SwitchJustAnswered() { return Gate().switchJustAnswered; }

void NotifyChanged() { Gate().changed.Raise(); }

bool RefuseRoute() {
  // The level comes first when it is known: with level 12 not yet reached, the player is told 12
  // even while the switch is off.
  if (!LevelUnlocked() && UnlockLevel() >= 1) {
    DuelToast::Show(UnlockAtTerm, {{"value", std::to_string(UnlockLevel())}});
    return true;
  }
  if (ShowsOff()) {
    DuelToast::Show(ComingSoonTerm);
    return true;
  }
  if (LevelUnlocked()) return false;
  // Locked before the content manager has said at which level: the stored level is all there is to show.
  DuelToast::Show(UnlockAtTerm, {{"value", std::to_string(UnlockLevel())}});
  return true;
}

}  // namespace Brackenhold::Duels::Core::DuelGate
