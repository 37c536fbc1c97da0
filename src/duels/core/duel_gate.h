// Whether duels may be called, played and shown: the remote switch, the player's unlock, and the service's word that
// matches are off; and whether a route from outside may open now. The hub above keeps its own state here, plainly,
// for the game below it reads the gate too.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/event.h"

namespace Brackenhold::Duels::Core::DuelGate {

inline constexpr std::string_view UnlockedKey = "Duels.Analytics.Unlocked";
inline constexpr std::string_view ComingSoonTerm = "ContentManager/CommingSoon";
inline constexpr std::string_view UnlockAtTerm = "ContentManager/UnlockAt";
/// The longest a route from outside waits for the remote switch to answer; the home button does the waiting.
inline constexpr double RouteHoldSeconds = 20.0;

/// When set, they stand in for the stored or the remote value.
std::optional<bool>& UnlockedOverride();
std::optional<bool>& SwitchedOnOverride();
std::optional<bool>& SwitchAnsweredOverride();
Event<>& Changed();

/// The level at which duels open, and whether the player has reached it, as the content manager says.
int UnlockLevel();
void SetUnlockLevel(int level);
bool LevelReached();
void SetLevelReached(bool reached);

bool Unlocked();
bool LevelUnlocked();
bool SwitchedOn();
bool SwitchAnswered();
/// The duel service is only called while this holds.
bool CanCall();
bool Playable();
bool ShowsOff();
bool RouteWaitsForSwitch();
bool RouteMayOpen();

/// The hub's: the service said matches are switched off, and whether its pending route came from outside.
bool MatchesOff();
void SetMatchesOff(bool off);
void SetPendingRouteFromOutside(bool fromOutside);

/// Whether the switch flipped since the last check; the first check answers false.
bool SwitchChanged();
/// The last check found the switch answered for the first time.
bool SwitchJustAnswered();
void NotifyChanged();
/// Refuses a route that may not open, and tells the player why.
bool RefuseRoute();

}  // namespace Brackenhold::Duels::Core::DuelGate
