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
    : _rootContainer(wiring.rootContainer.GetNode()),
      _preloadOnStart(wiring.preloadOnStart),
      _layers{&wiring.rootContainer, &wiring.popupContainer, &wiring.disappearContainer},
      _instances(std::move(wiring.panelDatabase)),
      _panels(_instances, _rootContainer, wiring.unseenContainer, *this, /*isPopupContext=*/false,
              &wiring.coverContainer),
      _popups(_instances, wiring.popupContainer.GetNode(), wiring.unseenContainer, *this, /*isPopupContext=*/true),
      _messages(std::move(wiring.messagePopupDatabase), wiring.disappearContainer.GetNode()) {
  // The cover it watches fades by a tween, which brings the frames.
  TickOnlyInFramesThatRun();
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

void VexaPanelManager::LateTick() { KeepScreensUnseenUnderACover(); }

// A screen that comes while a loading screen covers the scene, such as a prize or an offer at the start, stands in
// front and takes the touches at once, but its own coming would show through the loading screen as it fades out: it
// waits unseen while the scene is wholly covered, and then fades in as the loading screen fades out, whole once that
// has gone. Checked after the frame's updates, before it is drawn.
void VexaPanelManager::KeepScreensUnseenUnderACover() {
  if (_instances.IsSceneWhollyCovered()) {
    if (std::exchange(_layersUnseen, true)) return;
    for (Group* layer : _layers) layer->SetOpacity(0);
  } else if (_layersUnseen) {
    const float cover = _instances.CoverOpacity();
    for (Group* layer : _layers) layer->SetOpacity(1 - cover);
    _layersUnseen = cover > 0;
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

Tween StillBehindPanels::Begin(Tween motion) {
  Hold(motion);
  return motion;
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

bool VexaPanelManager::IsPanelSeen(std::string_view panelId) const {
  return std::ranges::any_of(_instances.All(), [panelId](const PanelInstancePtr& instance) {
    const Node* container = instance->Panel ? instance->Panel->GetNode().Parent() : nullptr;
    return instance->PanelId == panelId && instance->State == PanelInstanceState::Active && container &&
           Group::OpacityOf(*container) == 1;
  });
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
  const auto layer = [&root](std::string name) -> Group& {
    return root.AddChild(std::move(name)).Stretch().Add<Group>();
  };
  return root.Add<VexaPanelManager>({.rootContainer = layer("RootContainer"),
                                     .popupContainer = layer("PopupContainer"),
                                     .disappearContainer = layer("DisappearContainer"),
                                     .coverContainer = root.AddChild("CoverContainer").Stretch(),
                                     .unseenContainer = AddUnseenContainer(root),
                                     .panelDatabase = std::move(screens.panels),
                                     .messagePopupDatabase = std::move(screens.messagePopups)});
}

}  // namespace Brackenhold::Ui
