// Retire tutorials that a player no longer needs: Marathon ones for a Marathon veteran, and a mode's introduction for
// a player who starts that mode by other means.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/modes/level_events.h"
#include "game/records/game_mode.h"
#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Meta::Tutorial {

/// Stands in the menu scene.
class MarathonHistoryTutorialSkipMarker final : public Component {
 public:
  struct Wiring {
    std::vector<TutorialId> tutorialsToRetire;
  };

  explicit MarathonHistoryTutorialSkipMarker(Wiring wiring) : _wiring(std::move(wiring)) {}

 private:
  void OnStarted() override;

  Wiring _wiring;
};

struct ModeTutorialEntry {
  bool enabled = true;
  Game::GameMode gameMode = Game::GameMode::None;
  TutorialId tutorialId = TutorialId::None;
};

/// Stands where levels load.
class TutorialLevelStartSkipMarker final : public Component {
 public:
  struct Wiring {
    Game::LoadLevelGameEvent& onLoadLevel;
    Game::GameModeVariable& gameModeVariable;
    std::vector<ModeTutorialEntry> entries;
  };

  explicit TutorialLevelStartSkipMarker(Wiring wiring) : _wiring(std::move(wiring)) {}

 private:
  void OnCreated() override;
  void OnLevelLoaded() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Tutorial
