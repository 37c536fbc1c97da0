/*
 * Tells scenes apart by id: a pending flag waits for the menu, whose id is then held until another
 * scene loads.
 */
#include "meta/tutorial/core/tutorial_scene_watch.h"

#include <utility>

#include "foundation/scene_names.h"

namespace Brackenhold::Meta::Tutorial {

void TutorialSceneWatch::PrepareForIntroMenuEntry() {
  _introMenuEntryPending = true;
  _introMenuSceneHandle = -1;
}

Scene TutorialSceneWatch::OnSceneLoaded(const Scene& scene) {
  Scene previous = std::exchange(_lastScene, scene);
  // Forgotten before the capture, so a load that reuses the id is not taken for the intro menu.
  if (previous.id == _introMenuSceneHandle) _introMenuSceneHandle = -1;
  CaptureScene(scene);
  return previous;
}

void TutorialSceneWatch::CaptureScene(const Scene& scene) {
  if (scene.name == SceneNames::kMenu && _introMenuEntryPending) {
    _introMenuSceneHandle = scene.id;
    _introMenuEntryPending = false;
  } else if (scene.id != _introMenuSceneHandle) {
    _introMenuSceneHandle = -1;
    _introMenuEntryPending = false;
  }
}

}  // namespace Brackenhold::Meta::Tutorial
