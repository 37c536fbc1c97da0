/*
 * Fills the game's tutorial hooks with functions that reach the TutorialManager, so that code
 * using the hooks need not include the tutorial's headers. The queries check HasInstance first
 * and, with no manager, answer as if no tutorial were running: no click, win or loss is taken, and
 * mode actions are allowed. A reported click goes to TutorialEvents instead of the manager.
 */
#include "game/modes/tutorial_hooks.h"

#include "meta/tutorial/core/tutorial_events.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "scenes/startup.h"

namespace Brackenhold {
namespace {

using Tutorial::TutorialManager;
using Tutorial::TutorialTargetId;

// None and Duel have no button of their own here and give TutorialTargetId::None. With no default
// label, a compiler can warn when a new mode is left out of the switch.
TutorialTargetId MenuTarget(Game::GameMode mode) {
  switch (mode) {
    case Game::GameMode::Journey: return TutorialTargetId::JourneyButton;
    case Game::GameMode::Marathon: return TutorialTargetId::MarathonButton;
    case Game::GameMode::DailyChallenge: return TutorialTargetId::DailyChallengeButton;
    case Game::GameMode::None:
    case Game::GameMode::Duel: break;
  }
  return TutorialTargetId::None;
}

}  // namespace

void WireTutorialHooks() {
  *Game::tutorialHooks = {
      .isTutorialPlaying =
          [] { return TutorialManager::HasInstance() && TutorialManager::Instance()->IsTutorialPlaying(); },
      .isTutorialInterveningInMenu =
          [] { return TutorialManager::HasInstance() && TutorialManager::Instance()->IsTutorialInterveningInMenu(); },
      .tryConsumeModeClick =
          [](Game::GameMode mode) {
            return TutorialManager::HasInstance() &&
                   TutorialManager::Instance()->TryConsumeGameplayTargetClick(MenuTarget(mode));
          },
      .canUseModeAction =
          [](Game::GameMode mode) {
            // The test is turned round from the other hooks: a missing manager means true, so that
            // modes stay usable without a tutorial.
            return !TutorialManager::HasInstance() ||
                   TutorialManager::Instance()->CanUseGameplayAction(MenuTarget(mode));
          },
      .reportModeClicked = [](Game::GameMode mode) { Tutorial::TutorialEvents::RaiseTargetClicked(MenuTarget(mode)); },
      .tryInterceptWin =
          [](Callback win) {
            // Without a manager the result is false and `win` is not called here, so the caller
            // has to carry on with the win itself.
            return TutorialManager::HasInstance() &&
                   TutorialManager::Instance()->TryInterceptTutorialWin(std::move(win));
          },
      .tryInterceptLose =
          [](Callback lose, Delegate<int> retry) {
            return TutorialManager::HasInstance() &&
                   TutorialManager::Instance()->TryInterceptTutorialLose(std::move(lose), std::move(retry));
          },
  };
}

}  // namespace Brackenhold
