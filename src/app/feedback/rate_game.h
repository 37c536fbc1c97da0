// Decides when the rate-us prompt may be shown, keeps its markers and counters, and opens the store for a rating.
// The first showing waits for nothing but a started session, so a new player is asked at the first prompt level.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Brackenhold::App {

/// The texts and the threshold that the prompt reads.
struct RateGameSettings {
  std::string messageTerm = "RateUs/Message";
  std::string sendTerm = "RateUs/Send";
  std::string notNowTerm = "RateUs/NotNow";
  std::string neverTerm = "RateUs/Never";
  /// A rating from here up is sent to the store.
  int minStarsForStore = 4;
};

namespace RateGame {

inline constexpr std::string_view SessionsKey = "RateGame.Sessions";
inline constexpr std::string_view MarkerKey = "RateGame.Marker";
inline constexpr std::string_view SeenTicksKey = "RateGame.SeenTicks";
inline constexpr std::string_view SessionsAtSeenKey = "RateGame.SessionsAtSeen";
/// What a later showing waits for after the last one.
inline constexpr int LaterSessions = 3;
inline constexpr TimeSpan LaterWait = TimeSpan::FromDays(2);

enum class Marker { None = 0, Seen = 1, Never = 2 };

const RateGameSettings& Settings();
/// Once a run.
void CountSession();
bool ConditionsAllow(DateTime now);
/// Shows the prompt when the conditions allow it.
void ShowWhenAllowed();
/// Shows it whatever the conditions; for the debug area.
void ShowAlways();
void NeverShow();
Marker CurrentMarker();
void OpenStorePage();
/// The store's review screen, or its rating page; nothing for a store without one.
void StartStoreReview();

}  // namespace RateGame

/// Star rows run the other way on one store, whose own rating page does so.
namespace RateUsStars {
bool Reversed();
}

}  // namespace Brackenhold::App
