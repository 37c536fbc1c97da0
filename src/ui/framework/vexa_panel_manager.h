// Owns every panel, popup and toast of its scene. Others reach it through `PanelSignals`, and only ask it questions.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ui/framework/message_popup_layer.h"
#include "ui/framework/panel_context.h"
#include "ui/framework/panel_instances.h"

namespace Brackenhold::Ui {

/// A scene has one; `Scenes::Find<VexaPanelManager>()` finds it.
class VexaPanelManager final : public Component {
 public:
  struct Wiring {
    Group& rootContainer;
    Group& popupContainer;
    /// For message popups; always active.
    Group& disappearContainer;
    /// For the panels that cover the scene, such as a loading screen, and those shown in front of them: in front of
    /// the other three, whatever was asked for first, and always active.
    Node& coverContainer;
    /// Holds the screens that ready unseen: always active, and it draws nothing and takes no touch.
    Node& unseenContainer;
    PanelDatabase panelDatabase;
    MessagePopupDataBase messagePopupDatabase;
    bool preloadOnStart = true;
  };

  explicit VexaPanelManager(Wiring wiring);

  /// True from a show's request, one that readies unseen too, until the last hide has finished.
  bool HasActivePanelOrPopup() const;
  bool IsPanelActiveOrTransitioning(std::string_view panelId) const;
  /// Its show has completed and no hide has begun; it may be covered.
  bool IsPanelShown(std::string_view panelId) const;
  /// Shown, and not waiting unseen behind a screen that covers the scene.
  bool IsPanelSeen(std::string_view panelId) const;
  bool IsPanelLoaded(std::string_view panelId) const;
  /// The panels and then the popups, back to front, without those that are hiding.
  std::vector<std::string> ActivePanelIds() const;
  void LogPanelStatus() const;

 private:
  void OnStarted() override;
  void LateTick() override;
  void OnDestroyed() override { _instances.DestroyAll(); }

  // Each context tells the modes apart itself.
  void OnShowPanel(const PanelShowRequest& request) { _panels.Show(request); }
  void OnHidePanel(const PanelHideRequest& request) { _panels.Hide(request); }
  void OnShowPopup(const PanelShowRequest& request) { _popups.Show(request); }
  void OnHidePopup(const PanelHideRequest& request) { _popups.Hide(request); }
  void OnPanelCloseRequested(const std::string& panelId);
  void KeepScreensUnseenUnderACover();
  void OnRegisterPanel(VexaPanel* panel);
  void OnUnregisterPanel(const std::string& panelId);

  Node& _rootContainer;
  bool _preloadOnStart;
  /// The panels, popups and message popups, which a cover hides.
  std::array<Group*, 3> _layers;
  /// They wait unseen until the screen that covered the scene whole has gone.
  bool _layersUnseen = false;
  PanelInstances _instances;
  PanelContext _panels;
  PanelContext _popups;
  MessagePopupLayer _messages;
};

/// Holds a motion meant to catch the eye still while a panel or popup stands in front of its scene, where it would
/// catch no eye and only keep the window drawing, and plays it on once none does. Its owner begins the motion through
/// it, so that one begun behind a panel takes no step there, and asks at each late tick, after the frame's tweens, so
/// a panel's hide that ends in a frame plays the motion on in that frame.
class StillBehindPanels {
 public:
  Tween Begin(Tween motion);
  void Hold(const Tween& motion);

 private:
  Handle<VexaPanelManager> _panels;
};

/// The manager and its containers, covering `parent` and in front of what it holds so far.
VexaPanelManager& BuildPanelManager(Node& parent, ScreenTable screens);

}  // namespace Brackenhold::Ui
