/*
 * Maps a game mode to its menu button's tutorial target through a stateless switch.
 */
#include "meta/tutorial/core/tutorial_menu_targets.h"

namespace Brackenhold::Tutorial {

TutorialTargetId MenuTarget(Game::GameMode mode) {
  switch (mode) {
    case Game::GameMode::Journey: return TutorialTargetId::JourneyButton;
    case Game::GameMode::Marathon: return TutorialTargetId::MarathonButton;
    case Game::GameMode::DailyChallenge: return TutorialTargetId::DailyChallengeButton;
    // Named instead of using `default`, so compilers that check enum switches can flag a newly
    // added mode.
    case Game::GameMode::None:
    case Game::GameMode::Duel: break;
  }
  return TutorialTargetId::None;
}

}  // namespace Brackenhold::Tutorial
