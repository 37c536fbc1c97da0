// The lesson of the first Journey level: two prescribed guesses, what their colours mean, and then the word alone.
#pragma once

#include "meta/tutorial/core/tutorial_scenario.h"

namespace Brackenhold::Meta::Tutorial {

/// It teaches and grants nothing. A loss in the free part gives back the last four guesses, as often as it takes.
class FirstGameRulesTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::FirstGameRules; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

}  // namespace Brackenhold::Meta::Tutorial
