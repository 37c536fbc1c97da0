#include "meta/tutorial/scenarios/menu_screen_tutorial_scenarios.h"

#include <string>

#include "engine/core/waits.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

using enum TutorialCharacterExpression;
using enum TutorialTargetId;

TutorialCharacterState LowCorner(TutorialCharacterExpression expression, Entry entry) {
  return Pose(TutorialPlacementId::BottomLeft, TutorialCharacterDisplayMode::HeadOnly, expression, entry);
}

Routine Say(std::shared_ptr<TutorialContext> context, std::string scenario, std::string step) {
  co_await context->ShowDialogueAnimated(LineTerm(scenario, step));
}

/// Says the line and waits for continue.
Routine Line(std::shared_ptr<TutorialContext> context, std::string scenario, std::string step) {
  co_await context->ShowDialogueAnimated(LineTerm(scenario, step));
  co_await context->WaitForContinue();
}

/// Lights up one target while the line is said, and waits for continue.
Routine Show(std::shared_ptr<TutorialContext> context, TutorialTargetId target, std::string scenario,
             std::string step) {
  context->EnableTarget(target);
  co_await Line(context, std::move(scenario), std::move(step));
  context->DisableTarget(target);
}

/// The bubble and the guide leave, and the overlay stays.
Routine StepAside(std::shared_ptr<TutorialContext> context) {
  co_await context->HideDialogueAnimated();
  co_await context->HideCharacterAnimated();
}

/// The overlay, then the guide's buttons, with the rest of the screen held still.
Routine Open(std::shared_ptr<TutorialContext> context, double wait) {
  context->ShowOverlay();
  co_await Delay(wait);
  context->SetContinueButtonActive(true);
  context->ShowSkipButton(true);
  context->SetGameplayInputAllowed(false);
}

/// Only the target can be tapped, and nothing goes on until it is; its own action then runs as usual.
Routine TapStep(std::shared_ptr<TutorialContext> context, TutorialTargetId target) {
  context->SetContinueButtonActive(false);
  context->EnableOnly(target);
  context->PointTo(target);
  context->PlayHandIdleAnimation();
  co_await context->WaitForTargetClick(target);
  context->StopHandIdleAnimation();
  context->HidePointer();
  context->DisableTarget(target);
  context->RestoreInput();
  context->SetGameplayInputAllowed(true);
  context->SetContinueButtonActive(true);
}

Routine Close(std::shared_ptr<TutorialContext> context) {
  co_await StepAside(context);
  context->HideOverlay();
  context->Complete();
}

}  // namespace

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
  context->PointToWithoutHighlight(DailyChallengeCalendarCurrentDay);
  context->PlayHandIdleAnimation();
  co_await Line(context, lesson, "NewWordEveryDay");
  context->StopHandIdleAnimation();
  context->HidePointer();
  context->DisableTarget(DailyChallengeCalendarDays);
  co_await StepAside(context);

  co_await context->ShowCharacter(LowCorner(Excited, Entry::Default));
  co_await Show(context, DailyChallengeMonthlyProgress, lesson, "MonthlyMedals");
  co_await StepAside(context);

  co_await context->ShowCharacter(TopCorner(Warning, Entry::Default));
  co_await Show(context, DailyChallengeCalendarDays, lesson, "MissedDays");
  co_await context->ShowCharacter(TopCorner(Happy, Entry::InPlace));
  co_await Line(context, lesson, "PlusChallengeWaiting");
  context->RestoreInput();
  context->SetGameplayInputAllowed(true);
  co_await Close(context);
}

Routine QuestUnlockedTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  co_await Open(context, 0.7);
  context->EnableTarget(QuestTabButton);
  co_await context->ShowCharacter(Middle(Excited, Entry::FromLeft));
  co_await Line(context, "QuestUnlocked", "Congratulations");
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Say(context, "QuestUnlocked", "TakeALook");
  co_await TapStep(context, QuestTabButton);
  co_await Close(context);
}

Routine QuestViewTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const std::string lesson = "QuestView";
  co_await Open(context, 0.5);
  co_await context->ShowCharacter(TopCorner(Happy, Entry::FromLeft));
  co_await Line(context, lesson, "Welcome");
  co_await Show(context, QuestCards, lesson, "EarnRewards");
  co_await StepAside(context);
  co_await context->ShowCharacter(Middle(Excited, Entry::Default));
  co_await Show(context, QuestDailyStreak, lesson, "SevenDayReward");
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Line(context, lesson, "ClaimReward");
  context->RestoreInput();
  context->SetGameplayInputAllowed(true);
  co_await Close(context);
}

}  // namespace Brackenhold::Meta::Tutorial
