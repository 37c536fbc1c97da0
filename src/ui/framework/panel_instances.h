// The panel objects that a manager knows: which exist, which can be shown again and which go after their hide.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "ui/framework/panel_database.h"

namespace Brackenhold::Ui {

enum class PanelInstanceState { Inactive = 0, Showing = 1, Active = 2, Hiding = 3 };
LURBIN_ENUM_NAMES(PanelInstanceState, Inactive, Showing, Active, Hiding);

struct PanelInstance {
  int RuntimeId = 0;
  std::string PanelId;
  Handle<VexaPanel> Panel;
  /// It came with the scene, not from a template, and the manager never destroys it.
  bool IsSceneRegistered = false;
  PanelInstanceState State = PanelInstanceState::Inactive;

  bool IsReusable() const { return Panel && State == PanelInstanceState::Inactive && !Panel->GetNode().IsActiveSelf(); }
};

using PanelInstancePtr = std::shared_ptr<PanelInstance>;

class PanelInstances {
 public:
  explicit PanelInstances(PanelDatabase database) : _database(std::move(database)) {}

  /// In the order they were registered.
  const std::vector<PanelInstancePtr>& All() const { return _instances; }

  /// Null when every instance of the id is in use and it has no template.
  PanelInstancePtr GetAvailableOrCreateInstance(const std::string& panelId, Node& container);
  void PreloadPanels(Node& container);
  PanelInstancePtr RegisterPanelInstance(const std::string& panelId, VexaPanel& panel, bool isSceneRegistered);
  void UnregisterScenePanels(const std::string& panelId);
  /// Forgets it; `destroyObject` destroys its panel a frame later, so callbacks that are running can still use it.
  void UnregisterPanelInstance(const PanelInstancePtr& instance, bool destroyObject);

  /// Makes the panel inactive; an on-demand one is then destroyed a frame later, so callbacks can still use it.
  void ReleaseOrDestroyInstance(const PanelInstancePtr& instance);
  /// A panel that covers its scene is showing, shown or hiding.
  bool IsSceneCovered() const;
  /// A panel that covers its scene stands whole, neither coming nor going.
  bool IsSceneWhollyCovered() const;
  /// A panel that covers its scene is showing or shown, and not going.
  bool IsCoverStanding() const;
  /// How opaque the panels that cover the scene stand, the most opaque of them: 0 once none is left.
  float CoverOpacity() const;
  bool CoversScene(std::string_view panelId) const { return _database.CoversScene(panelId); }
  void DestroyAll();

 private:
  PanelInstancePtr CreateInstanceFromTemplate(const std::string& panelId, Node& container);
  bool IsKeptAfterHide(const PanelInstance& instance) const;

  PanelDatabase _database;
  std::vector<PanelInstancePtr> _instances;
  int _runtimeInstanceCounter = 0;
};

}  // namespace Brackenhold::Ui
