/*
 * Owns the list of panel instances and hands one out for each show, either an idle one or a new
 * one built from its template. PanelContext moves the instance's state on through showing, active
 * and hiding, and gives it back through ReleaseOrDestroyInstance, which keeps it for the next show
 * or takes it off the list. The questions about covers are answered from those same states. An
 * instance can outlive its panel, so the handle is tested before use.
 */
#include "ui/framework/panel_instances.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/group.h"

namespace Brackenhold::Ui {
namespace {

// The next frame, and only if it is still there: nobody waits for it.
void DestroySafely(VexaPanel& panel) { panel.CallLater(0, {&panel.GetNode(), &Node::Destroy}); }

}  // namespace

PanelInstancePtr PanelInstances::GetAvailableOrCreateInstance(const std::string& panelId, Node& container) {
  for (const PanelInstancePtr& instance : _instances) {
    // The instance stays Inactive here: the caller must mark it Showing, or a second request could
    // get the same one. A reused one also keeps its old parent, whatever container was passed.
    if (instance->PanelId == panelId && instance->IsReusable()) return instance;
  }
  return CreateInstanceFromTemplate(panelId, container);
}

PanelInstancePtr PanelInstances::CreateInstanceFromTemplate(const std::string& panelId, Node& container) {
  const PanelTemplate build = _database.GetPanelTemplate(panelId);
  if (!build) {
    Log::Warning(
        "No template is registered for '{}'. A panel that exists only in the scene cannot be duplicated "
        "while it is already active.",
        panelId);
    return nullptr;
  }
  // Registering makes the panel inactive, so its first hooks wait for its first show.
  const ActivationHold hold;
  return RegisterPanelInstance(panelId, build(container), false);
}

void PanelInstances::PreloadPanels(Node& container) {
  for (const PanelEntry& entry : _database.PanelEntries()) {
    if (entry.loadMode == PanelLoadMode::Preload) CreateInstanceFromTemplate(entry.panelId, container);
  }
}

PanelInstancePtr PanelInstances::RegisterPanelInstance(const std::string& panelId, VexaPanel& panel,
                                                       bool isSceneRegistered) {
  if (panelId.empty()) return nullptr;
  for (const PanelInstancePtr& instance : _instances) {
    // Registering the same panel again under its id changes nothing, not even whether it counts as
    // the scene's.
    if (instance->PanelId == panelId && instance->Panel.Get() == &panel) return instance;
  }
  const auto instance = std::make_shared<PanelInstance>(++_runtimeInstanceCounter, panelId, panel, isSceneRegistered);
  _instances.push_back(instance);
  panel.GetNode().SetActive(false);
  return instance;
}

void PanelInstances::UnregisterScenePanels(const std::string& panelId) {
  // A copy, because each unregistering erases from the list that would otherwise be walked.
  for (const PanelInstancePtr& instance : std::vector(_instances)) {
    if (instance->IsSceneRegistered && instance->PanelId == panelId) UnregisterPanelInstance(instance, false);
  }
}

void PanelInstances::UnregisterPanelInstance(const PanelInstancePtr& instance, bool destroyObject) {
  std::erase(_instances, instance);
  if (destroyObject && instance->Panel) DestroySafely(*instance->Panel);
}

bool PanelInstances::IsKeptAfterHide(const PanelInstance& instance) const {
  // An on-demand panel without keepLoaded goes, unless it was registered from the scene.
  return instance.IsSceneRegistered || _database.ShouldKeepLoaded(instance.PanelId) ||
         _database.GetLoadMode(instance.PanelId) != PanelLoadMode::OnDemand;
}

void PanelInstances::ReleaseOrDestroyInstance(const PanelInstancePtr& instance) {
  VexaPanel* panel = instance->Panel.Get();
  if (!panel) return;
  Node& node = panel->GetNode();
  // The node goes inactive before the state does; IsReusable needs both, so the instance cannot be
  // handed out halfway.
  node.SetActive(false);
  instance->State = PanelInstanceState::Inactive;
  if (!IsKeptAfterHide(*instance)) UnregisterPanelInstance(instance, true);
}

void PanelInstances::DestroyAll() {
  // The list is emptied first, so code that runs as the panels go finds none of them. Nodes are
  // destroyed here directly, without the frame's delay.
  for (const PanelInstancePtr& instance : std::exchange(_instances, {})) {
    if (!instance->Panel) continue;
    Node& node = instance->Panel->GetNode().SetActive(false);
    if (!instance->IsSceneRegistered) node.Destroy();
  }
}

bool PanelInstances::IsSceneCovered() const {
  return std::ranges::any_of(_instances, [this](const PanelInstancePtr& instance) {
    // Hiding counts, so this holds until the release after the hide sets Inactive.
    return instance->Panel && instance->State != PanelInstanceState::Inactive &&
           _database.CoversScene(instance->PanelId);
  });
}

bool PanelInstances::IsSceneWhollyCovered() const {
  return std::ranges::any_of(_instances, [this](const PanelInstancePtr& instance) {
    return instance->Panel && instance->State == PanelInstanceState::Active && _database.CoversScene(instance->PanelId);
  });
}

bool PanelInstances::IsCoverStanding() const {
  return std::ranges::any_of(_instances, [this](const PanelInstancePtr& instance) {
    const PanelInstanceState state = instance->State;
    // Hiding does not count here, so PanelContext places a panel asked for during a cover's hide
    // in its usual container.
    return instance->Panel && (state == PanelInstanceState::Showing || state == PanelInstanceState::Active) &&
           _database.CoversScene(instance->PanelId);
  });
}

float PanelInstances::CoverOpacity() const {
  float opacity = 0;
  for (const PanelInstancePtr& instance : _instances) {
    if (instance->Panel && instance->State != PanelInstanceState::Inactive &&
        _database.CoversScene(instance->PanelId)) {
      // Opacities are not added up: covers at 0.3 and 0.8 give 0.8.
      opacity = std::max(opacity, Group::OpacityOf(instance->Panel->GetNode()));
    }
  }
  return opacity;
}

}  // namespace Brackenhold::Ui
