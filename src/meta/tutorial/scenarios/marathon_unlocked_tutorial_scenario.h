// The announcement of the Marathon when it opens, which ends with a tap on its button and the first run.
#pragma once

#include "meta/tutorial/core/tutorial_scenario.h"

namespace Brackenhold::Meta::Tutorial {

class MarathonUnlockedTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::MarathonUnlocked; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

}  // namespace Brackenhold::Meta::Tutorial
