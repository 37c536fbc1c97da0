/*
 * Both components mark their configured tutorials obsolete through the manager, and do nothing
 * without one. The first decides once, at start, from saved Marathon progress; the second decides
 * at every level load from the current mode.
 */
#include "meta/tutorial/scenarios/tutorial_skip_markers.h"

#include "foundation/events/game_event_listener.h"
#include "game/progress/player_level_info_repository.h"
#include "meta/tutorial/core/tutorial_manager.h"

namespace Brackenhold::Meta::Tutorial {

void MarathonHistoryTutorialSkipMarker::OnStarted() {
  TutorialManager* manager = TutorialManager::Instance();
  if (!manager) return;
  const Game::MarathonProgress marathon = Game::PlayerLevelInfoRepository::LoadMarathon();
  // One positive value is enough: Played 0 with BestStreak 3 still retires them.
  if (marathon.Played <= 0 && marathon.BestStreak <= 0 && marathon.CurrentStreak <= 0) return;
  for (const TutorialId id : _wiring.tutorialsToRetire) manager->MarkTutorialObsolete(id);
}

void TutorialLevelStartSkipMarker::OnCreated() {
  Listen(this, _wiring.onLoadLevel, &TutorialLevelStartSkipMarker::OnLevelLoaded);
}

void TutorialLevelStartSkipMarker::OnLevelLoaded() const {
  TutorialManager* manager = TutorialManager::Instance();
  const Game::GameMode mode = _wiring.gameModeVariable.Value();
  if (!manager || mode == Game::GameMode::None) return;
  for (const ModeTutorialEntry& entry : _wiring.entries) {
    // The loop goes on after a match, so several entries may share a mode.
    if (entry.enabled && entry.gameMode == mode) manager->MarkTutorialObsolete(entry.tutorialId);
  }
}

}  // namespace Brackenhold::Meta::Tutorial
