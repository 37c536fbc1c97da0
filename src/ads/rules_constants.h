// The interstitial pacing knobs. A value not above 0 switches its rule off.
#pragma once

#include "engine/core/per_run.h"

namespace Brackenhold::Ads::RulesConstants {

/// Seconds after an interstitial closes, or a rewarded ad completes, before the next interstitial.
inline PerRun<double> IVInGameplayCooldownSeconds{[] { return -1.0; }};
/// Every how many sessions an interstitial shows as soon as one is ready after start-up. Nothing sets it.
inline PerRun<int> SessionCoeffToShowOpenAd{[] { return -1; }};

}  // namespace Brackenhold::Ads::RulesConstants
