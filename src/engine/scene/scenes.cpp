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

void Build(const std::string& name) {
  const ActivationHold hold;
  Node& root = Stage::Get().Top().AddChild(name).Stretch();
  root.SendToBack();
  state->root = root;
  state->active = {name, state->active.id + 1};
  Contain([&] { state->builders.at(name)(root); });
}

}  // namespace

void Scenes::Register(std::string name, Delegate<Node&> build) { state->builders[std::move(name)] = std::move(build); }

void Scenes::Load(std::string_view name) { LoadAsync(name).Forget(); }

Task<> Scenes::LoadAsync(std::string_view name) {
  if (!state->builders.contains(name)) throw std::invalid_argument(fmt::format("There is no scene '{}'", name));
  if (!state->pending) state->pending = PendingLoad{std::string(name)};
  return state->pending->done.GetTask();
}

bool Scenes::IsLoading() { return state->pending.has_value(); }

const Scene& Scenes::Active() { return state->active; }

bool Scenes::IsStarting() { return state->starting; }

bool Scenes::IsInFirstFrame() { return state->root && !state->drawn; }

Node* Scenes::Root() { return state->root.Get(); }

Event<Scene>& Scenes::Loaded() { return state->loaded; }

void Scenes::KeepAcrossLoads(Node& node) { node.SetParent(Stage::Get().Kept()); }

Node& Scenes::AddKeptNode(std::string name) { return Stage::Get().Kept().AddChild(std::move(name)).Stretch(); }

Node& Scenes::Everything() { return Stage::Get().Top(); }

void Scenes::LoadPending() {
  if (!state->pending) return;
  // Still pending while the old scene goes down, so that its last hooks cannot ask for another.
  if (state->root) TakeDown(*state->root);
  const PendingLoad load = *std::exchange(state->pending, std::nullopt);
  state->drawn = false;
  state->starting = true;
  Build(load.name);
  Contain([] { state->loaded.Raise(state->active); });
  state->starting = false;
  load.done.SetResult();
}

void Scenes::FrameDrawn() { state->drawn = true; }

void Scenes::UnloadAll() {
  if (state->root) TakeDown(*state->root);
  const Node& kept = Stage::Get().Kept();
  while (kept.ChildCount() > 0) TakeDown(kept.Child(kept.ChildCount() - 1));
}

}  // namespace Brackenhold::inline Engine
