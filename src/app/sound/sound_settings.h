// The player's two feedback switches. Sound also governs music; both start on.
#pragma once

#include "foundation/variables/saved_variable.h"

namespace Brackenhold::App {

inline PerRun<Saved<bool, "BH_Settings_Sound", true>> soundStatus;
inline PerRun<Saved<bool, "BH_Settings_Haptic", true>> hapticStatus;

}  // namespace Brackenhold::App
