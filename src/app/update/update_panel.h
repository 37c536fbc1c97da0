// The notice of a newer version: what changed, and a button to the store.
#pragma once

#include <optional>
#include <string>

#include "app/update/update_availability.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/analytics/custom_fields.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

struct UpdatePanelDataModel {
  std::string url;
  std::optional<Pelm::Config::IntentData> intent;
  std::string changeLog;
  std::string targetVersion;
  bool autoShown = false;
};

class UpdatePanel final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    /// Holds the notes; away when a version comes without them.
    Node& changeLogWell;
    Label& changeLogText;
    Button& updateButton;
  };

  explicit UpdatePanel(const Wiring& wiring)
      : VexaPanel(Ui::LurbinPanelIds::UPDATEPANEL, wiring.frame), _wiring(wiring) {}

  static UpdatePanelDataModel FromConfig(const Pelm::Config::NewVersionConfig& config);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;

  void SetChangeLog(const std::string& changeLog) const;
  void OnClickUpdate() const;
  void SendUpdateDesignEvent(std::string step, const CustomFields& extra = {}) const;

  Wiring _wiring;
  std::string _downloadURL;
  std::optional<Pelm::Config::IntentData> _intent;
  std::string _targetVersion;
};

/// In the menu's head-up display: seen while a newer version is out, and it opens the notice by itself once per
/// version.
class UpdateButton final : public Component {
 public:
  struct Wiring {
    Button& button;
    Group& canvasGroup;
  };

  explicit UpdateButton(const Wiring& wiring) : _wiring(wiring) {}

  static void ShowPanel(const Pelm::Config::NewVersionConfig& config, Ui::PanelShowMode mode, bool autoShown);

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void Refresh();
  Routine AutoShow();
  void ShowPanelFromButton() const;

  Wiring _wiring;
  RoutineHandle _autoShowRoutine;
};

UpdatePanel& BuildUpdatePanel(Node& parent);

}  // namespace Brackenhold::App
