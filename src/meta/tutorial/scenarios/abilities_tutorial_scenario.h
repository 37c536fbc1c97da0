// The lesson of the hint abilities: the dart takes letters off the keyboard, the lamp shows one letter of the answer.
#pragma once

#include "meta/tutorial/core/tutorial_scenario.h"

namespace Brackenhold::Meta::Tutorial {

/// Waits for a real use of each ability, paid as any other; its rewards follow only a completed lesson. A hint the
/// player already found alone is not taught again.
class AbilitiesTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::Abilities; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;

  static Routine TeachDart(std::shared_ptr<TutorialContext> context);
  static Routine TeachLamp(std::shared_ptr<TutorialContext> context);
};

}  // namespace Brackenhold::Meta::Tutorial
