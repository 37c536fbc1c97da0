/*
 * Lessons chain these routines on one TutorialContext: Open holds the screen, the line steps talk,
 * TapStep hands control to the player, and Close ends the lesson. The routines take the context as
 * a shared pointer and their strings by value, because a suspended routine can outlive the
 * caller's variables. HoldScreen and ReleaseScreen never suspend, so a reference is enough for
 * them.
 */
#include "meta/tutorial/scenarios/scenario_steps.h"

#include "engine/core/waits.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"

namespace Brackenhold::Meta::Tutorial {

Routine Say(std::shared_ptr<TutorialContext> context, std::string lesson, std::string step, TermParameters parameters) {
  co_await context->ShowDialogueAnimated(LineTerm(lesson, step), std::move(parameters));
}

Routine Line(std::shared_ptr<TutorialContext> context, std::string lesson, std::string step,
             TermParameters parameters) {
  co_await context->ShowDialogueAnimated(LineTerm(lesson, step), std::move(parameters));
  co_await context->WaitForContinue();
}

Routine Show(std::shared_ptr<TutorialContext> context, TutorialTargetId target, std::string lesson, std::string step) {
  context->EnableTarget(target);
  // The context is copied rather than moved, since it is needed again once the player continues
  // and the target goes off.
  co_await Line(context, std::move(lesson), std::move(step));
  context->DisableTarget(target);
}

void HoldScreen(const TutorialContext& context) {
  context.SetContinueButtonActive(true);
  context.ShowSkipButton(true);
  context.SetGameplayInputAllowed(false);
}

Routine Open(std::shared_ptr<TutorialContext> context, double seconds) {
  context->ShowOverlay();
  co_await Delay(seconds);
  // Comes after the pause, so continue and skip are not switched on here while the screen still
  // settles.
  HoldScreen(*context);
}

void ReleaseScreen(const TutorialContext& context) {
  context.RestoreInput();
  context.SetGameplayInputAllowed(true);
}

// Continue stays off once the target is tapped: each lesson closes next, with nothing to continue to.
Routine TapStep(std::shared_ptr<TutorialContext> context, TutorialTargetId target) {
  context->SetContinueButtonActive(false);
  // This must precede the wait: with continue off, the target's tap is what lets the step go on.
  context->EnableOnly(target);
  context->PointTo(target);
  context->PlayHandIdleAnimation();
  co_await context->WaitForTargetClick(target);
  context->StopHandIdleAnimation();
  context->HidePointer();
  context->DisableTarget(target);
  ReleaseScreen(*context);
}

Routine StepAside(std::shared_ptr<TutorialContext> context) {
  // One after the other: the guide starts to leave only when the bubble has gone.
  co_await context->HideDialogueAnimated();
  co_await context->HideCharacterAnimated();
}

Routine Close(std::shared_ptr<TutorialContext> context) {
  co_await StepAside(context);
  context->HideOverlay();
  // Comes last, so the lesson is not reported complete while the guide is still leaving or the
  // overlay is up.
  context->Complete();
}

Routine ReleaseAndClose(std::shared_ptr<TutorialContext> context) {
  ReleaseScreen(*context);
  co_await Close(context);
}

}  // namespace Brackenhold::Meta::Tutorial
