/*
 * Keeps a saved list of levels without duplicates: each change takes a copy of the whole list,
 * edits it and stores it back, and a change that would alter nothing stores nothing.
 */
#include "social/friends/profile/progression/unpaid_level_rewards.h"

#include <algorithm>

namespace Brackenhold::Social::Friends {

std::vector<int> UnpaidLevels() {
  unpaidLevelRewards->SetAsideIfUnreadable();
  return unpaidLevelRewards->Value();
}

void AddUnpaidLevel(int level) {
  std::vector<int> levels = UnpaidLevels();
  if (std::ranges::find(levels, level) != levels.end()) return;
  levels.push_back(level);
  unpaidLevelRewards->SetValue(levels);
}

bool TakeUnpaidLevel(int level) {
  std::vector<int> levels = UnpaidLevels();
  if (std::erase(levels, level) == 0) return false;
  unpaidLevelRewards->SetValue(levels);
  return true;
}

}  // namespace Brackenhold::Social::Friends
