#include "engine/scene/scenes.h"

#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/scene/stage.h"

namespace Brackenhold::inline Engine {
namespace {

struct PendingLoad {
  std::string name;
  TaskSource<> done;
};

struct SceneState {
  std::map<std::string, Delegate<Node&>, std::less<>> builders;
  std::optional<PendingLoad> pending;
  /// Built in this frame, it wakes in the next: made and woken in one frame, the menu came to more than a frame has.
  std::optional<PendingLoad> asleep;
  Scene active;
  Handle<Node> root;
  Event<Scene> loaded;
  bool starting = false;
  bool drawn = false;
};

PerRun<SceneState> state;

void TakeDown(Node& node) {
  node.Destroy();
  Stage::Get().RunDestructionHooks();
}

/// Its nodes and components, none of them made or woken yet.
void Build(const std::string& name) {
  const ActivationHold hold;
  Node& root = Stage::Get().Top().AddChild(name).Stretch();
  root.SendToBack();
  state->root = root;
  state->active = {name, state->active.id + 1};
  Contain([&] { state->builders.at(name)(root); });
  root.SetActive(false);
}

/// Makes and wakes every component of the scene built in the last frame, in the order that they were added, then
/// announces it.
void Wake() {
  const PendingLoad load = *std::exchange(state->asleep, std::nullopt);
  if (Node* root = state->root.Get()) root->SetActive(true);
  Contain([] { state->loaded.Raise(state->active); });
  state->starting = false;
  load.done.SetResult();
}

}  // namespace

void Scenes::Register(std::string name, Delegate<Node&> build) { state->builders[std::move(name)] = std::move(build); }

void Scenes::Load(std::string_view name) { LoadAsync(name).Forget(); }

Task<> Scenes::LoadAsync(std::string_view name) {
  if (!state->builders.contains(name)) throw std::invalid_argument(fmt::format("There is no scene '{}'", name));
  if (!state->pending) state->pending = PendingLoad{std::string(name)};
  return state->pending->done.GetTask();
}

bool Scenes::IsLoading() { return state->pending || state->asleep; }

const Scene& Scenes::Active() { return state->active; }

bool Scenes::IsStarting() { return state->starting; }

bool Scenes::IsInFirstFrame() { return state->root && !state->drawn; }

Node* Scenes::Root() { return state->root.Get(); }

Event<Scene>& Scenes::Loaded() { return state->loaded; }

void Scenes::KeepAcrossLoads(Node& node) { node.SetParent(Stage::Get().Kept()); }

Node& Scenes::AddKeptNode(std::string name) { return Stage::Get().Kept().AddChild(std::move(name)).Stretch(); }

Node& Scenes::Everything() { return Stage::Get().Top(); }

// One step a call: a pending scene is built, or the one built by the last call woken. A load asked for meanwhile waits
// for the call after the wake.
void Scenes::LoadPending() {
  if (state->asleep) return Wake();
  if (!state->pending) return;
  // Still pending while the old scene goes down, so that its last hooks cannot ask for another.
  if (state->root) TakeDown(*state->root);
  state->asleep = *std::exchange(state->pending, std::nullopt);
  state->drawn = false;
  state->starting = true;
  Build(state->asleep->name);
}

void Scenes::FrameDrawn() { state->drawn = true; }

void Scenes::UnloadAll() {
  state->asleep.reset();
  state->starting = false;
  if (state->root) TakeDown(*state->root);
  const Node& kept = Stage::Get().Kept();
  while (kept.ChildCount() > 0) TakeDown(kept.Child(kept.ChildCount() - 1));
}

}  // namespace Brackenhold::inline Engine
