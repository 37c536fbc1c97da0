#include "meta/tutorial/scenarios/menu_first_launch_tutorial_scenario.h"

#include "engine/core/waits.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"

namespace Brackenhold::Meta::Tutorial {

Routine MenuFirstLaunchTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  using enum TutorialCharacterExpression;
  TutorialContext& lesson = *context;
  const auto say = [&lesson](std::string_view step) {
    return lesson.ShowDialogueAnimated(LineTerm("MenuFirstLaunch", step));
  };

  lesson.ShowOverlay();
  co_await Delay(0.7);
  co_await lesson.ShowCharacter(Corner(Excited, Entry::Default));
  lesson.SetContinueButtonActive(true);
  co_await say("Welcome");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Corner(Happy, Entry::InPlace));
  co_await say("Ready");
  co_await lesson.WaitForContinue();
  co_await lesson.HideDialogueAnimated();
  co_await lesson.HideCharacterAnimated();

  co_await lesson.ShowCharacter(Middle(Happy, Entry::FromLeft));
  co_await say("PressStart");
  lesson.SetGameplayInputAllowed(false);
  lesson.SetContinueButtonActive(false);
  lesson.PointTo(TutorialTargetId::JourneyButton);
  lesson.PlayHandIdleAnimation();
  lesson.EnableOnly(TutorialTargetId::JourneyButton);
  co_await lesson.WaitForTargetClick(TutorialTargetId::JourneyButton);

  lesson.StopHandIdleAnimation();
  lesson.HidePointer();
  lesson.DisableTarget(TutorialTargetId::JourneyButton);
  lesson.RestoreInput();
  lesson.SetGameplayInputAllowed(true);
  co_await lesson.HideDialogueAnimated();
  co_await lesson.HideCharacterAnimated();
  lesson.HideOverlay();
  lesson.Complete();
  // The menu starts the level once the run has ended, as the button itself would.
  co_await NextFrame();
  lesson.CallGameMode(Game::GameMode::Journey);
}

}  // namespace Brackenhold::Meta::Tutorial
