// The settings panel: sound, haptics, language, support, the version, and a debug area that a hidden gesture opens.
#pragma once

#include <string>
#include <string_view>

#include "app/sound/haptic_toggle.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

class SettingsContainer final : public Ui::VexaPanel {
 public:
  /// Title taps and sound-switch changes, in any order, that flip the debug mode.
  static constexpr int kTitleTapsForDebug = 5;
  static constexpr int kSoundChangesForDebug = 3;
  /// Title taps that apply the grants the backend staged for the player.
  static constexpr int kTitleTapsForRestore = 10;

  struct Wiring {
    Ui::PanelFrame frame;
    /// Its rows, where other areas add theirs.
    Node& list;
    Button& titleButton;
    Toggle& soundToggle;
    HapticToggle& hapticToggle;
    Label& versionText;
    /// Shown only where the consent platform offers its privacy options.
    Button& privacyButton;
    /// For testers: one ad network instead of the configured order.
    Dropdown& mediationChooser;
    Node& debugContainer;
    Button& debugException;
  };

  explicit SettingsContainer(const Wiring& wiring);

  Node& SettingsList() const { return _wiring.list; }

  /// The version, and the build in brackets: "1.4.0(215)".
  static std::string VersionText();
  static void ShowLocalizedMessage(std::string_view term);
  static void ShowMessage(std::string_view text);

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;

  void CountOnNameClick();
  void CountOnSoundClick();
  /// Whether it flipped the debug mode.
  bool TryEnableDebugMode();
  void TryForceRestore();
  void ShowRestoreFailure(const std::string& term);
  void ShowDebugArea() const;
  void SetPrivacyButton();
  void FillMediationChooser();
  void SetMediation(int index);
  static void ShowPrivacyForm();
  static void SendDebugException();

  Wiring _wiring;
  int _nameClicked = 0;
  int _soundClicked = 0;
};

/// Opens the settings panel.
class SettingButton final : public Component {
 public:
  explicit SettingButton(Button& button) : _button(button) {}

  static void OpenSettings();

 private:
  void OnActivated() override { _button.onClick.Add({this, &SettingButton::OpenSettings}); }
  void OnDeactivated() override { _button.onClick.Remove({this, &SettingButton::OpenSettings}); }

  Button& _button;
};

SettingsContainer& BuildSettingsContainer(Node& parent);
/// The haptics switch as a row of `list`; the pause panel shows it too.
HapticToggle& AddHapticRow(Node& list);

}  // namespace Brackenhold::App
