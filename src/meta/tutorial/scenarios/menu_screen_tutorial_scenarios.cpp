/*
 * Plays four menu lessons in two forms. The two announcements light a button, speak, and wait in
 * TapStep for the player to tap it. The two guided looks move from one part of a screen to the
 * next with Show and Line, then finish through ReleaseAndClose. Each is an independent coroutine
 * that works through the context it is given.
 */
#include "meta/tutorial/scenarios/menu_screen_tutorial_scenarios.h"

#include <string>

#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"
#include "meta/tutorial/scenarios/scenario_steps.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

using enum TutorialCharacterExpression;
using enum TutorialTargetId;

}  // namespace

// Closes by hand rather than through Close: nothing is awaited after the tap, so hiding the guide,
// dialogue and overlay and completing the lesson all happen in one go.
Routine DailyChallengeUnlockedTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  co_await Open(context, 0.7);
  context->EnableTarget(DailyChallengeButton);
  co_await context->ShowCharacter(TopCorner(Excited, Entry::FromLeft));
  co_await Line(context, "DailyChallengeUnlocked", "Congrate");
  co_await Say(context, "DailyChallengeUnlocked", "TapButton");
  co_await TapStep(context, DailyChallengeButton);
  context->HideCharacter();
  context->HideDialogue();
  context->HideOverlay();
  context->Complete();
}

Routine DailyChallengeCalendarTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const std::string lesson = "DailyChallengeCalendar";
  co_await Open(context, 0.5);
  co_await context->ShowCharacter(TopCorner(Happy, Entry::FromLeft));
  co_await Line(context, lesson, "Welcome");
  context->EnableTarget(DailyChallengeCalendarDays);
  // The whole block of days is the enabled target, while the hand rests on the current day without
  // highlighting it separately. That is why only the block is disabled afterwards.
  context->PointToWithoutHighlight(DailyChallengeCalendarCurrentDay);
  context->PlayHandIdleAnimation();
  co_await Line(context, lesson, "NewWordEveryDay");
  context->StopHandIdleAnimation();
  context->HidePointer();
  context->DisableTarget(DailyChallengeCalendarDays);
  // The guide leaves before taking up a new corner and comes back with Entry::Default; a change of
  // expression in the same place uses Entry::InPlace instead.
  co_await StepAside(context);

  co_await context->ShowCharacter(LowCorner(Excited, Entry::Default));
  co_await Show(context, DailyChallengeMonthlyProgress, lesson, "MonthlyMedals");
  co_await StepAside(context);

  co_await context->ShowCharacter(TopCorner(Warning, Entry::Default));
  // The days are shown a second time, now about missed ones, which works because the first showing
  // disabled that target.
  co_await Show(context, DailyChallengeCalendarDays, lesson, "MissedDays");
  co_await context->ShowCharacter(TopCorner(Happy, Entry::InPlace));
  co_await Line(context, lesson, "PlusChallengeWaiting");
  co_await ReleaseAndClose(context);
}

Routine QuestUnlockedTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  co_await Open(context, 0.7);
  context->EnableTarget(QuestTabButton);
  co_await context->ShowCharacter(Middle(Excited, Entry::FromLeft));
  co_await Line(context, "QuestUnlocked", "Congratulations");
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Say(context, "QuestUnlocked", "TakeALook");
  // The button has been lit since before the guide appeared; the lesson closes only once this tap
  // step has finished.
  co_await TapStep(context, QuestTabButton);
  co_await Close(context);
}

Routine QuestViewTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const std::string lesson = "QuestView";
  co_await Open(context, 0.5);
  co_await context->ShowCharacter(TopCorner(Happy, Entry::FromLeft));
  co_await Line(context, lesson, "Welcome");
  co_await Show(context, QuestCards, lesson, "EarnRewards");
  // Clears the guide from the top corner before the daily streak is shown with the guide in the
  // middle.
  co_await StepAside(context);
  co_await context->ShowCharacter(Middle(Excited, Entry::Default));
  co_await Show(context, QuestDailyStreak, lesson, "SevenDayReward");
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Line(context, lesson, "ClaimReward");
  co_await ReleaseAndClose(context);
}

}  // namespace Brackenhold::Meta::Tutorial
