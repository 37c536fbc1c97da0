// Starts the first level of a visit when the board scene has loaded, and brings the menu back when the level is over
// or the player asks to leave.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::Game {

class LevelManager;

class GameManager final : public Component {
 public:
  static constexpr double kSplashSeconds = 0.6;

  struct Wiring {
    LevelManager& levelManager;
  };

  explicit GameManager(const Wiring& wiring) : _levelManager(wiring.levelManager) {}

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnSceneLoaded(const Scene& scene);
  void StartGame();
  static void HideSplashScreen();
  void OnLevelOver();
  /// The board's back-to-menu event: the level stays saved as it stands.
  void ResetLevelManager();

  LevelManager& _levelManager;
};

}  // namespace Brackenhold::Game
