// The Marathon's three lessons: the skip when a streak hangs on the last guess, the first win's streak and leaderboard,
// and the paid rescue of a streak. Each only explains what the player is looking at, and changes no game data.
#pragma once

#include "meta/tutorial/core/tutorial_scenario.h"

namespace Brackenhold::Meta::Tutorial {

class MarathonSkipAbilityTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::MarathonSkipAbility; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

class MarathonFirstWinTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::MarathonFirstWin; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

/// The player decides on the popup afterwards; the lesson neither pays nor declines.
class MarathonSaveStreakTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::MarathonSaveStreak; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

}  // namespace Brackenhold::Meta::Tutorial
