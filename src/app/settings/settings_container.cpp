/*
 * Runs the settings panel: it listens to its controls while active and refreshes the version, the
 * privacy button and the mediation chooser each time it is shown. Title taps and sound changes
 * feed two counters; enough of both flips the debug mode, while title taps alone lead to a forced
 * restore from the cloud save. The debug mode decides whether the debug area is visible.
 */
#include "app/settings/settings_container.h"

#include <stdexcept>

#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "ads/consent/consents_handler.h"
#include "app/settings/debug_mode.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "engine/core/format.h"
#include "engine/core/service.h"
#include "engine/core/workers.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "platform/ads/consent_platform.h"
#include "platform/device.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/ui_texts_from_code.h"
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
  // Both counts start again at each activation, so taps from an earlier visit do not add up.
  _nameClicked = 0;
  _soundClicked = 0;
  _wiring.titleButton.onClick.Add({this, &SettingsContainer::CountOnNameClick});
  _wiring.soundToggle.onValueChanged.Add({this, &SettingsContainer::CountOnSoundClick});
  _wiring.debugException.onClick.Add({this, &SettingsContainer::SendDebugException});
  _wiring.mediationChooser.onValueChanged.Add({this, &SettingsContainer::SetMediation});
  CloudSave::CloudSaveMiddleware::OnRestoreFailed->Add({this, &SettingsContainer::ShowRestoreFailure});
  ShowDebugArea();
}

void SettingsContainer::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.titleButton.onClick.Remove({this, &SettingsContainer::CountOnNameClick});
  _wiring.soundToggle.onValueChanged.Remove({this, &SettingsContainer::CountOnSoundClick});
  _wiring.debugException.onClick.Remove({this, &SettingsContainer::SendDebugException});
  // Its Add is in SetPrivacyButton, not in OnActivated, because the button is connected only when
  // the privacy options are required.
  _wiring.privacyButton.onClick.Remove(&SettingsContainer::ShowPrivacyForm);
  _wiring.mediationChooser.onValueChanged.Remove({this, &SettingsContainer::SetMediation});
  CloudSave::CloudSaveMiddleware::OnRestoreFailed->Remove({this, &SettingsContainer::ShowRestoreFailure});
}

void SettingsContainer::OnPanelShow(const Ui::PanelData& /*data*/) {
  _wiring.hapticToggle.HandleObject();
  ShowDebugArea();
  FillMediationChooser();
  _wiring.versionText.SetText(VersionText());
  SetPrivacyButton();
}

void SettingsContainer::FillMediationChooser() {
  const std::vector<std::string> preferred = Ads::AdsPrefs::PreferredMediations();
  // Row 0 is the automatic choice and names the first preferred network, if there is one; the
  // adapters follow from row 1.
  std::vector<std::string> options{preferred.empty() ? "Auto" : "Auto (" + preferred.front() + ")"};
  for (const Ads::IAdService* adapter : Ads::AdManager::GetAvailableMediationsForPlatform()) {
    options.push_back(adapter->FriendlyName());
  }
  // The search skips row 0, which is always there, so begin() + 1 is valid even without adapters.
  // With "Auto", "A", "B" and a stored "B" the row is 2; a stored name that is not listed gives
  // row 0.
  const auto chosen = std::find(options.begin() + 1, options.end(), Ads::AdsPrefs::DebugMediation());
  const int row = chosen == options.end() ? 0 : static_cast<int>(chosen - options.begin());
  // The row is worked out before this move, which invalidates the use of `options` and `chosen`.
  _wiring.mediationChooser.SetOptions(std::move(options));
  // Were onValueChanged raised here, SetMediation would run and call this method again, without
  // end.
  _wiring.mediationChooser.SetValueSilently(row);
}

void SettingsContainer::SetMediation(int index) {
  // Stores the row's label as it stands; FillMediationChooser later finds the row by comparing
  // that text with each FriendlyName.
  Ads::AdsPrefs::SetDebugMediation(index == 0 ? "" : _wiring.mediationChooser.Options().at(index));
  MyDebug::Info("SetMediation: arg0={}, DebugMediation='{}'", index, Ads::AdsPrefs::DebugMediation());
  FillMediationChooser();
}

void SettingsContainer::SetPrivacyButton() {
  Button& button = _wiring.privacyButton;
  // Runs at every show, so the handler is taken off first; otherwise each show would add another
  // and one click would open the form several times.
  button.onClick.Remove(&SettingsContainer::ShowPrivacyForm);
  // Stays false when there is no consent service or the query throws, and the button is then
  // hidden.
  bool offered = false;
  try {
    const auto* consent = FindService<Platform::IConsentPlatform>();
    offered = consent && consent->IsPrivacyOptionsRequired();
  } catch (const std::exception& failure) {
    MyDebug::LogWarning("Google UMP privacy button setup failed: {}. Hiding privacy button.", failure.what());
  }
  button.GetNode().SetActive(offered);
  if (offered) button.onClick.Add(&SettingsContainer::ShowPrivacyForm);
}

void SettingsContainer::ShowPrivacyForm() {
  try {
    Service<Platform::IConsentPlatform>().ShowConsentForm([](const std::optional<std::string>& error) {
      // `error` is captured by value because the posted work may run after the callback's
      // reference is gone. Consent is reported as resolved even after an error.
      PostToMainThread([error] {
        if (error) MyDebug::LogWarning("Google UMP ShowForm failed: {}. Privacy form cannot be displayed.", *error);
        // The player may have changed what analytics and ads may use.
        Ads::ConsentsHandler::NotifyConsentResolved();
      });
    });
  } catch (const std::exception& failure) {
    MyDebug::LogWarning("Google UMP ShowForm failed: {}. Privacy form cannot be displayed.", failure.what());
  }
}

void SettingsContainer::ShowDebugArea() const { _wiring.debugContainer.SetActive(IsDebugMode()); }

void SettingsContainer::CountOnNameClick() {
  ++_nameClicked;
  // The debug flip is tried first and clears the count, so one tap cannot do both. With fewer than
  // three sound changes, tapping on reaches the restore at the tenth tap.
  if (!TryEnableDebugMode()) TryForceRestore();
}

void SettingsContainer::CountOnSoundClick() {
  ++_soundClicked;
  TryEnableDebugMode();
}

bool SettingsContainer::TryEnableDebugMode() {
  // Both counts must be reached, by whichever comes last: after five taps, the third sound change
  // flips the mode.
  if (_nameClicked < kTitleTapsForDebug || _soundClicked < kSoundChangesForDebug) return false;
  _nameClicked = 0;
  _soundClicked = 0;
  const bool on = !IsDebugMode();
  SetDebugMode(on);
  ShowMessage(Format(Ui::UITextsFromCode::WillApplyAfterRestart, Format("Debug mode {0}", ToText(on))));
  ShowDebugArea();
  return true;
}

void SettingsContainer::TryForceRestore() {
  if (_nameClicked < kTitleTapsForRestore) return;
  // Another restore takes ten more taps; the sound count is left as it is.
  _nameClicked = 0;
  ShowLocalizedMessage("Msg/PleaseWait");
  CloudSave::CloudSaveMiddleware::ForceRestoreData();
}

void SettingsContainer::ShowRestoreFailure(const std::string& term) { ShowLocalizedMessage(term); }

void SettingsContainer::SendDebugException() {
  MyDebug::LogException(std::runtime_error("DEBUG EXCEPTION, CHECK KEYS UNDER THE LOGS EVENT"), "");
  ShowMessage(Ui::UITextsFromCode::DebugExceptionDescription);
}

void SettingButton::OpenSettings() {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SETTINGVIEW, {}, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::App
