/*
 * Announces the Marathon over the menu, waits for a tap on its button, closes the lesson and then
 * starts the mode. The order matters at the end: the lesson is closed and a frame has passed
 * before the game mode is called.
 */
#include "meta/tutorial/scenarios/marathon_unlocked_tutorial_scenario.h"

#include "engine/core/waits.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"
#include "meta/tutorial/scenarios/scenario_steps.h"

namespace Brackenhold::Meta::Tutorial {

Routine MarathonUnlockedTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  using enum TutorialCharacterExpression;
  constexpr TutorialTargetId kButton = TutorialTargetId::MarathonButton;
  const std::string lesson = "MarathonUnlocked";

  co_await Open(context, 0.7);
  // Enabled before the guide enters, so the button is already lit during all the lines that lead
  // up to the tap.
  context->EnableTarget(kButton);
  co_await context->ShowCharacter(Middle(Excited, Entry::FromLeft));
  co_await Line(context, lesson, "Congratulations");
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Line(context, lesson, "Challenge");
  co_await context->ShowCharacter(Middle(Warning, Entry::InPlace));
  co_await Line(context, lesson, "Warning");
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Say(context, lesson, "TapButton");

  // The menu only reports the tap while the lesson runs; the lesson starts the Marathon itself afterwards.
  co_await TapStep(context, kButton);
  co_await Close(context);
  // Gives the closed lesson one frame to wind up before the mode changes. The context is still
  // usable afterwards because this coroutine holds its own shared_ptr.
  co_await NextFrame();
  context->CallGameMode(Game::GameMode::Marathon);
}

}  // namespace Brackenhold::Meta::Tutorial
