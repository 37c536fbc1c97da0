// The templates that a panel manager builds its panels and message popups from, by id.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/message_popup.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Ui {

/// Builds one node under the given parent, and returns the component on that node.
using PanelTemplate = std::function<VexaPanel&(Node& parent)>;
using MessagePopupTemplate = std::function<MessagePopup&(Node& parent)>;

/// Only a description: the signal that a request is sent on decides how it is shown.
enum class PanelType { None = 0, Panel = 1, Popup = 2 };

enum class PanelLoadMode {
  /// Kept between shows.
  SceneBased = 0,
  /// Built for a show and destroyed after it, unless `keepLoaded`.
  OnDemand = 1,
  /// Built when the scene starts, and kept.
  Preload = 2,
};

struct PanelOptions {
  bool keepLoaded = false;
  /// A loading screen, which hides a scene that is starting: from its show to the end of its hide, the popups and
  /// message popups that the scene asks for stand behind the panels, so that nothing of the scene shows over it.
  bool coversScene = false;
  PanelType panelType = PanelType::None;
  PanelLoadMode loadMode = PanelLoadMode::OnDemand;
};

struct PanelEntry : PanelOptions {
  std::string panelId;
  PanelTemplate build;
};

class PanelDatabase {
 public:
  void Add(std::string_view panelId, PanelTemplate build, const PanelOptions& options = {});

  const std::vector<PanelEntry>& PanelEntries() const { return _panelEntries; }
  /// The first entry of that id, or null.
  const PanelEntry* GetPanelEntry(std::string_view panelId) const;
  /// Empty when there is none.
  PanelTemplate GetPanelTemplate(std::string_view panelId) const;
  PanelLoadMode GetLoadMode(std::string_view panelId) const;
  bool ShouldKeepLoaded(std::string_view panelId) const;
  bool CoversScene(std::string_view panelId) const;

 private:
  std::vector<PanelEntry> _panelEntries;
};

struct MessagePopupEntry {
  std::string panelId;
  MessagePopupTemplate build;
};

class MessagePopupDataBase {
 public:
  void Add(std::string_view panelId, MessagePopupTemplate build);

  const std::vector<MessagePopupEntry>& MessagePopupEntries() const { return _messagePopupEntries; }
  const MessagePopupEntry* GetMessagePopupEntry(std::string_view panelId) const;
  MessagePopupTemplate GetPanelTemplate(std::string_view panelId) const;

 private:
  std::vector<MessagePopupEntry> _messagePopupEntries;
};

/// Every screen that a scene can open.
struct ScreenTable {
  PanelDatabase panels;
  MessagePopupDataBase messagePopups;
};

}  // namespace Brackenhold::Ui
