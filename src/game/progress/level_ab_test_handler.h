// Picks the Persian Journey of the player's A/B group, named by the cohort that remote configuration sends.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/variables/list_of_string_variable.h"

namespace Brackenhold::Game {

struct LevelAbTestData {
  /// The group's Journey, in level order. It may be unset.
  ListOfStringVariable* levelWords = nullptr;
  std::string AbTestGroup;
};

class LevelABTestHandler final : public Component {
 public:
  struct Wiring {
    LevelAbTestData defaultLevelABTestData;
    std::vector<LevelAbTestData> levelABTestDataList;
  };

  explicit LevelABTestHandler(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// The group whose name is the configured cohort, letter case included, or else the default group. Read anew at
  /// every call, so a new configuration takes effect at the next level.
  const LevelAbTestData& GetLevelAbTestData() const;
  /// Every group's list, the default's first; a list may repeat or be unset.
  std::vector<ListOfStringVariable*> AllLevelWords() const;

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::Game
