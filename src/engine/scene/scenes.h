// Loading scenes by name. One scene runs at a time, behind the nodes that are kept across loads.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

/// One load of a scene; loading the same name again gives another id. Before the first load the id is 0.
struct Scene {
  std::string name;
  int id = 0;

  bool operator==(const Scene&) const = default;
};

namespace Scenes {

/// `build` fills the scene's root, which covers the canvas. No hook runs before it has returned.
void Register(std::string name, Delegate<Node&> build);

/// Loads at the start of the next frame. While a load is pending, another request is ignored.
void Load(std::string_view name);
/// The same; the task ends once the pending load has happened.
Task<> LoadAsync(std::string_view name);
bool IsLoading();

const Scene& Active();
/// Whether the new scene is still being built, activated and announced by `Loaded`.
bool IsStarting();
/// Whether the running scene's first frame is still under way, so that nothing of it has been drawn yet.
bool IsInFirstFrame();
/// The running scene's root, or null before the first load.
Node* Root();

/// Raised after the new scene's `OnActivated` hooks and before its `OnStarted` hooks.
Event<Scene>& Loaded();

/// Moves `node` out of its scene, to stay until it is destroyed or the app quits.
void KeepAcrossLoads(Node& node);
/// A new kept node that covers the canvas.
Node& AddKeptNode(std::string name);

/// The top of the tree: the running scene and the kept nodes.
Node& Everything();

template <class T>
T* Find(Search search = Search::ActiveOnly) {
  return Everything().GetInChildren<T>(search);
}

template <class T>
std::vector<T*> FindAll(Search search = Search::ActiveOnly) {
  return Everything().GetAllInChildren<T>(search);
}

/// For the runtime.
void LoadPending();
/// For the runtime, once a frame has been drawn.
void FrameDrawn();
/// Takes the scene down first and the kept nodes after it, the newest first.
void UnloadAll();

}  // namespace Scenes
}  // namespace Brackenhold::inline Engine
