/*
 * Maps a game mode to its menu button's tutorial target through one switch.
 */
#include "game/menu/tutorial_menu_targets.h"

namespace Brackenhold::Game {

using Meta::Tutorial::TutorialTargetId;

TutorialTargetId MenuTarget(GameMode mode) {
  switch (mode) {
    case GameMode::Journey: return TutorialTargetId::JourneyButton;
    case GameMode::Marathon: return TutorialTargetId::MarathonButton;
    case GameMode::DailyChallenge: return TutorialTargetId::DailyChallengeButton;
    // Without a default branch, a compiler that checks enum switches can point out a newly added
    // mode.
    case GameMode::None:
    case GameMode::Duel: break;
  }
  return TutorialTargetId::None;
}

}  // namespace Brackenhold::Game
