#include "meta/tutorial/scenarios/menu_first_launch_tutorial_scenario.h"

#include "engine/core/waits.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"
#include "meta/tutorial/scenarios/scenario_steps.h"

namespace Brackenhold::Meta::Tutorial {

Routine MenuFirstLaunchTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  using enum TutorialCharacterExpression;
  const std::string lesson = "MenuFirstLaunch";

  context->ShowOverlay();
  co_await Delay(0.7);
  co_await context->ShowCharacter(Corner(Excited, Entry::Default));
  context->SetContinueButtonActive(true);
  co_await Line(context, lesson, "Welcome");
  co_await context->ShowCharacter(Corner(Happy, Entry::InPlace));
  co_await Line(context, lesson, "Ready");
  co_await StepAside(context);

  co_await context->ShowCharacter(Middle(Happy, Entry::FromLeft));
  // Lit while the guide names it, so that the guide and its bubble stand clear of it from the start and do not leap
  // away from under the player's finger once they point at it.
  context->EnableTarget(TutorialTargetId::JourneyButton);
  co_await Say(context, lesson, "PressStart");
  context->SetGameplayInputAllowed(false);
  co_await TapStep(context, TutorialTargetId::JourneyButton);
  co_await Close(context);
  // The menu starts the level once the run has ended, as the button itself would.
  co_await NextFrame();
  context->CallGameMode(Game::GameMode::Journey);
}

}  // namespace Brackenhold::Meta::Tutorial
