// The levels whose rewards the player has not claimed yet. They outlive a kill or a change of scene, so that the
// next menu offers them again, and a claim pays each of them once.
#pragma once

#include <vector>

#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Social::Friends {

using UnpaidLevelRewardsVariable = Saved<std::vector<int>, "Profile.UnpaidLevelRewards">;

inline PerRun<UnpaidLevelRewardsVariable> unpaidLevelRewards;

/// The stored levels; none when the text cannot be read, which is then set aside.
std::vector<int> UnpaidLevels();
void AddUnpaidLevel(int level);
/// True when the level was unpaid: the caller pays it now, and nobody else will.
bool TakeUnpaidLevel(int level);

}  // namespace Brackenhold::Social::Friends
