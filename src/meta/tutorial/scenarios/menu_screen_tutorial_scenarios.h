// The announcements of the daily challenge and the quests, and the guided looks at the calendar and the quest page.
// Their screens call for them; until those screens exist, the menu does not offer them.
#pragma once

#include "meta/tutorial/core/tutorial_scenario.h"

namespace Brackenhold::Meta::Tutorial {

/// The tap that ends it opens the calendar, which then asks for its own lesson.
class DailyChallengeUnlockedTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::DailyChallengeUnlocked; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

class DailyChallengeCalendarTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::DailyChallengeCalendar; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

/// The tap that ends it turns the home pager to the quest page, which then asks for its own lesson.
class QuestUnlockedTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::QuestUnlocked; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

class QuestViewTutorialScenario final : public TutorialScenario {
 public:
  TutorialId Id() const override { return TutorialId::QuestView; }
  Routine Run(std::shared_ptr<TutorialContext> context) override;
};

}  // namespace Brackenhold::Meta::Tutorial
