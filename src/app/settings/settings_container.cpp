#include "app/settings/settings_container.h"

#include <stdexcept>

#include "app/settings/debug_mode.h"
#include "engine/core/format.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::App {
namespace {

constexpr float kMessageSeconds = 2;

}  // namespace

SettingsContainer::SettingsContainer(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::SETTINGVIEW, wiring.frame), _wiring(wiring) {}

std::string SettingsContainer::VersionText() {
  return Platform::Device().appVersion + "(" + BuildDataUtils::GetUserBuildNumber() + ")";
}

void SettingsContainer::ShowLocalizedMessage(std::string_view term) {
  Ui::ShowToast({.message = std::string(term), .hideDelay = kMessageSeconds});
}

void SettingsContainer::ShowMessage(std::string_view text) {
  Ui::ShowToast({.MessageString = std::string(text), .hideDelay = kMessageSeconds});
}

void SettingsContainer::OnCreated() {
  VexaPanel::OnCreated();
  _wiring.hapticToggle.HandleObject();
}

void SettingsContainer::OnActivated() {
  VexaPanel::OnActivated();
  _nameClicked = 0;
  _soundClicked = 0;
  _wiring.titleButton.onClick.Add({this, &SettingsContainer::CountOnNameClick});
  _wiring.soundToggle.onValueChanged.Add({this, &SettingsContainer::CountOnSoundClick});
  _wiring.debugException.onClick.Add({this, &SettingsContainer::SendDebugException});
  ShowDebugArea();
}

void SettingsContainer::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.titleButton.onClick.Remove({this, &SettingsContainer::CountOnNameClick});
  _wiring.soundToggle.onValueChanged.Remove({this, &SettingsContainer::CountOnSoundClick});
  _wiring.debugException.onClick.Remove({this, &SettingsContainer::SendDebugException});
}

void SettingsContainer::OnPanelShow(const Ui::PanelData& /*data*/) {
  _wiring.hapticToggle.HandleObject();
  ShowDebugArea();
  _wiring.versionText.SetText(VersionText());
}

void SettingsContainer::ShowDebugArea() const { _wiring.debugContainer.SetActive(IsDebugMode()); }

void SettingsContainer::CountOnNameClick() {
  ++_nameClicked;
  TryEnableDebugMode();
}

void SettingsContainer::CountOnSoundClick() {
  ++_soundClicked;
  TryEnableDebugMode();
}

void SettingsContainer::TryEnableDebugMode() {
  if (_nameClicked < kTitleTapsForDebug || _soundClicked < kSoundChangesForDebug) return;
  _nameClicked = 0;
  _soundClicked = 0;
  const bool on = !IsDebugMode();
  SetDebugMode(on);
  ShowMessage(Format("{0} set. Will apply after next opening", Format("Debug mode {0}", ToText(on))));
  ShowDebugArea();
}

void SettingsContainer::SendDebugException() {
  MyDebug::LogException(std::runtime_error("DEBUG EXCEPTION, CHECK KEYS UNDER THE LOGS EVENT"), "");
  ShowMessage("Debug exception sent");
}

void SettingButton::OpenSettings() {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SETTINGVIEW, {}, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::App
