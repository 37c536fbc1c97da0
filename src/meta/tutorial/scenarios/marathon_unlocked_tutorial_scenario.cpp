#include "meta/tutorial/scenarios/marathon_unlocked_tutorial_scenario.h"

#include "engine/core/waits.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"

namespace Brackenhold::Meta::Tutorial {

Routine MarathonUnlockedTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  using enum TutorialCharacterExpression;
  constexpr TutorialTargetId kButton = TutorialTargetId::MarathonButton;
  TutorialContext& lesson = *context;
  const auto say = [&lesson](std::string_view step) {
    return lesson.ShowDialogueAnimated(LineTerm("MarathonUnlocked", step));
  };

  lesson.ShowOverlay();
  co_await Delay(0.7);
  lesson.SetContinueButtonActive(true);
  lesson.ShowSkipButton(true);
  lesson.SetGameplayInputAllowed(false);
  lesson.EnableTarget(kButton);
  co_await lesson.ShowCharacter(Middle(Excited, Entry::FromLeft));
  co_await say("Congratulations");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await say("Challenge");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Middle(Warning, Entry::InPlace));
  co_await say("Warning");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await say("TapButton");

  // The menu only reports the tap while the lesson runs; the lesson starts the Marathon itself afterwards.
  lesson.SetContinueButtonActive(false);
  lesson.EnableOnly(kButton);
  lesson.PointTo(kButton);
  lesson.PlayHandIdleAnimation();
  co_await lesson.WaitForTargetClick(kButton);
  lesson.StopHandIdleAnimation();
  lesson.HidePointer();
  lesson.DisableTarget(kButton);
  lesson.RestoreInput();
  lesson.SetGameplayInputAllowed(true);
  lesson.SetContinueButtonActive(true);
  co_await lesson.HideDialogueAnimated();
  co_await lesson.HideCharacterAnimated();
  lesson.HideOverlay();
  lesson.Complete();
  co_await NextFrame();
  lesson.CallGameMode(Game::GameMode::Marathon);
}

}  // namespace Brackenhold::Meta::Tutorial
