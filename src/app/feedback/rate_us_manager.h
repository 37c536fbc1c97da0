// Asks for a rating at every twentieth Journey level, a few seconds after it is reached.
#pragma once

#include "engine/scene/component.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::App {

class RateUsManager final : public Component {
 public:
  static constexpr int PromptInterval = 20;
  static constexpr double DelaySeconds = 4;

  struct Wiring {
    Game::PlayerLevelInfoVariable& onPlayerLevelInfoChanged;
  };

  explicit RateUsManager(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void ShowRatingPanelIfConditionMeet(const Game::PlayerLevelInfo& info);
  Routine AskAfterDelay(int level);

  Wiring _wiring;
};

}  // namespace Brackenhold::App
