// The welcome of the first start: the guide greets the player and leads them to the first Journey level.
#pragma once

#include "meta/tutorial/core/tutorial_scenario.h"

namespace Brackenhold::Meta::Tutorial {

/// Plays only in the first menu after the intro. It never shows the skip button of its own accord.
class MenuFirstLaunchTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::MenuFirstLaunch; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

}  // namespace Brackenhold::Meta::Tutorial
