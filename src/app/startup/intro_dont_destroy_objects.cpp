#include "app/startup/intro_dont_destroy_objects.h"

#include "engine/core/per_run.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::App {
namespace {

PerRun<Handle<IntroDontDestroyObjects>> instance;

}  // namespace

IntroDontDestroyObjects* IntroDontDestroyObjects::Instance() { return instance->Get(); }

void IntroDontDestroyObjects::OnCreated() {
  // Destroying deactivates at once, so the copy's managers below never start.
  if (Instance()) return GetNode().Destroy();
  *instance = this;
  Scenes::KeepAcrossLoads(GetNode());
}

}  // namespace Brackenhold::App
