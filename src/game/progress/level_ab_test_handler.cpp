/*
 * Matches the configured cohort against the groups wired in at construction. The reference it
 * hands out points into that wiring, so it is valid only as long as the component.
 */
#include "game/progress/level_ab_test_handler.h"

#include <algorithm>

#include "backend/data/config/level_config.h"

namespace Brackenhold::Game {

const LevelAbTestData& LevelABTestHandler::GetLevelAbTestData() const {
  const std::string& cohort = Pelm::Config::LevelConfigPrefs::CurrentInstance().cohort;
  const auto& groups = _wiring.levelABTestDataList;
  // The first of two groups with the same name wins.
  const auto found = std::ranges::find(groups, cohort, &LevelAbTestData::AbTestGroup);
  return found != groups.end() ? *found : _wiring.defaultLevelABTestData;
}

std::vector<ListOfStringVariable*> LevelABTestHandler::AllLevelWords() const {
  std::vector<ListOfStringVariable*> lists{_wiring.defaultLevelABTestData.levelWords};
  for (const LevelAbTestData& group : _wiring.levelABTestDataList) lists.push_back(group.levelWords);
  return lists;
}

}  // namespace Brackenhold::Game
