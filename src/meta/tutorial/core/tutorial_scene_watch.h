// Which scene a lesson started in, and which menu is the first one after the intro: the welcome and the three unlock
// lessons play only there, and a lesson ends with the scene it started in.
#pragma once

#include "engine/scene/scenes.h"

namespace Brackenhold::Meta::Tutorial {

/// One scene runs at a time, so a load both unloads the last one and makes the new one active.
class TutorialSceneWatch {
 public:
  /// The scene that is active when the manager is made.
  void Begin(const Scene& active) { _lastScene = active; }
  /// The next menu to load is the intro's.
  void PrepareForIntroMenuEntry();
  /// Returns the scene that went away. Any later scene, a menu loaded again after a level too, ends the intro menu.
  Scene OnSceneLoaded(const Scene& scene);
  bool IsIntroMenu(const Scene& scene) const { return scene.id == _introMenuSceneHandle; }

  void SetStartingScene(const Scene& scene) { _startingSceneHandle = scene.id; }
  bool IsStartingScene(const Scene& scene) const { return scene.id == _startingSceneHandle; }

 private:
  void CaptureScene(const Scene& scene);

  int _startingSceneHandle = 0;
  int _introMenuSceneHandle = -1;
  bool _introMenuEntryPending = false;
  /// The scene before the current one, to tell which one went away.
  Scene _lastScene;
};

}  // namespace Brackenhold::Meta::Tutorial
