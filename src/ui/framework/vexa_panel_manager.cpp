#include "ui/framework/vexa_panel_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"

namespace Brackenhold::Ui {
namespace {

template <class Test>
bool AnyLiveInstance(const PanelInstances& instances, std::string_view panelId, Test hasState) {
  return std::ranges::any_of(instances.All(), [&](const PanelInstancePtr& instance) {
    return instance->PanelId == panelId && instance->Panel && hasState(instance->State);
  });
}

/// Whatever stands in it is laid out and ticks, and is left out of the picture and of the hit test.
Node& AddUnseenContainer(Node& root) {
  Node& unseen = root.AddChild("UnseenContainer").Stretch();
  unseen.Add<Group>({.opacity = 0, .interactable = false, .blocksTouch = false});
  return unseen;
}

}  // namespace

// It listens from here on and not from `OnCreated`, because the scene's other components may ask for a panel in
// hooks that run before the manager's own.
VexaPanelManager::VexaPanelManager(Wiring wiring)
    : _rootContainer(wiring.rootContainer),
      _preloadOnStart(wiring.preloadOnStart),
      _instances(std::move(wiring.panelDatabase)),
      _panels(_instances, wiring.rootContainer, wiring.unseenContainer, *this, /*isPopupContext=*/false),
      _popups(_instances, wiring.popupContainer, wiring.unseenContainer, *this, /*isPopupContext=*/true),
      _messages(std::move(wiring.messagePopupDatabase), wiring.disappearContainer) {
  using namespace PanelSignals;
  ShowPanel->AddListener({this, &VexaPanelManager::OnShowPanel});
  HidePanel->AddListener({this, &VexaPanelManager::OnHidePanel});
  ShowPopup->AddListener({this, &VexaPanelManager::OnShowPopup});
  HidePopup->AddListener({this, &VexaPanelManager::OnHidePopup});
  HideAllPopups->AddListener({this, [this] { _popups.HideAll(); }});
  ShowPopupMessage->AddListener(
      {this, [this](const ShowPopupMessageRequest& request) { _messages.OnShowPopupMessage(request); }});
  RegisterPanel->AddListener({this, &VexaPanelManager::OnRegisterPanel});
  UnregisterPanel->AddListener({this, &VexaPanelManager::OnUnregisterPanel});
  PanelCloseRequested->Add({this, &VexaPanelManager::OnPanelCloseRequested});
}

void VexaPanelManager::OnStarted() {
  if (_preloadOnStart) _instances.PreloadPanels(_rootContainer);
  _panels.RefreshContainer();
  _popups.RefreshContainer();
}

// Checked after the frame's updates, which is before it is drawn, so no frame shows a popup over a loading screen,
// whichever of the two was asked for first.
void VexaPanelManager::LateTick() {
  const bool covered = _instances.IsSceneCovered();
  if (covered == _panelsInFront) return;
  _panelsInFront = covered;
  if (covered) {
    _rootContainer.BringToFront();
  } else {
    _rootContainer.SendToBack();
  }
}

void VexaPanelManager::OnPanelCloseRequested(const std::string& panelId) {
  const PanelHideRequest request{panelId, PanelHideMode::Default};
  if (_popups.FindHideTarget(panelId) || _popups.IsReadying(panelId)) {
    OnHidePopup(request);
  } else {
    OnHidePanel(request);
  }
}

void VexaPanelManager::OnUnregisterPanel(const std::string& panelId) { _instances.UnregisterScenePanels(panelId); }

void VexaPanelManager::OnRegisterPanel(VexaPanel* panel) {
  if (panel) _instances.RegisterPanelInstance(panel->PanelId(), *panel, /*isSceneRegistered=*/true);
}

bool VexaPanelManager::HasActivePanelOrPopup() const {
  return !_panels.Active().empty() || !_popups.Active().empty() || _panels.IsTransitioning() ||
         _popups.IsTransitioning() || _panels.UnseenSize() > 0 || _popups.UnseenSize() > 0;
}

void StillBehindPanels::Hold(const Tween& motion) {
  if (!_panels) _panels = Scenes::Find<VexaPanelManager>();
  const bool isBehind = _panels && _panels->HasActivePanelOrPopup();
  if (!motion.IsActive() || isBehind != motion.IsPlaying()) return;
  if (isBehind) {
    motion.Pause();
  } else {
    motion.Play();
  }
}

bool VexaPanelManager::IsPanelActiveOrTransitioning(std::string_view panelId) const {
  return AnyLiveInstance(_instances, panelId, [](auto state) { return state != PanelInstanceState::Inactive; }) ||
         _panels.IsReadying(panelId) || _popups.IsReadying(panelId);
}

bool VexaPanelManager::IsPanelShown(std::string_view panelId) const {
  return AnyLiveInstance(_instances, panelId, [](auto state) { return state == PanelInstanceState::Active; });
}

bool VexaPanelManager::IsPanelLoaded(std::string_view panelId) const {
  return AnyLiveInstance(_instances, panelId, [](auto) { return true; });
}

std::vector<std::string> VexaPanelManager::ActivePanelIds() const {
  std::vector<std::string> ids;
  for (const PanelContext* context : {&_panels, &_popups}) {
    for (const PanelInstancePtr& instance : context->Active()) ids.push_back(instance->PanelId);
  }
  return ids;
}

void VexaPanelManager::LogPanelStatus() const {
  Log::Info(
      "Panel instances: {}, Active panels: {}, Active popups: {}, Panel stack: {}, Popup stack: {}, Panel queue: {}, "
      "Popup queue: {}, Readying unseen: {}",
      _instances.All().size(), _panels.Active().size(), _popups.Active().size(), _panels.StackSize(),
      _popups.StackSize(), _panels.QueueSize(), _popups.QueueSize(), _panels.UnseenSize() + _popups.UnseenSize());
}

VexaPanelManager& BuildPanelManager(Node& parent, ScreenTable screens) {
  Node& root = parent.AddChild("PanelManager").Stretch();
  return root.Add<VexaPanelManager>({.rootContainer = root.AddChild("RootContainer").Stretch(),
                                     .popupContainer = root.AddChild("PopupContainer").Stretch(),
                                     .disappearContainer = root.AddChild("DisappearContainer").Stretch(),
                                     .unseenContainer = AddUnseenContainer(root),
                                     .panelDatabase = std::move(screens.panels),
                                     .messagePopupDatabase = std::move(screens.messagePopups)});
}

}  // namespace Brackenhold::Ui
