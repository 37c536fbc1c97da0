/*
 * Fetches the remote config on a button press and shows the answer as indented JSON. A dev-mode
 * flag kept in Prefs is switched by a second button and sent along with each fetch. The answer
 * comes back through the shared OnServerAnswer event, which this component joins at the first
 * fetch and leaves when it is destroyed.
 */
#include "samples/remote_config/remote_config_demo_handler.h"

#include "backend/core/pelm_services.h"
#include "backend/data/remote_config/remote_config.h"
#include "backend/data/remote_config/remote_config_prefs.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"

namespace Brackenhold::Pelm::RemoteConfig::Demo {
namespace PelmServices = Core::PelmServices;

// Reading and writing both take the key from here, so they can't end up on different entries.
std::string RemoteConfigDemoHandler::DevModeKey() { return RemoteConfigPrefs::PrefsPrefix() + "_demo_dev_mode"; }

// Only a stored 1 counts as on; 0 or 2 reads as off.
bool RemoteConfigDemoHandler::DevMode() { return Prefs::GetInt(DevModeKey()) == 1; }

void RemoteConfigDemoHandler::WriteDevMode(bool on) { Prefs::SetInt(DevModeKey(), on ? 1 : 0); }

void RemoteConfigDemoHandler::OnStarted() {
  SetDevButton();
  // Has to precede the ready check, whose direct call replaces this text.
  _wiring.fetchedDataText.SetText("Initializing...");
  AnalyticsManager::Initialize({});
  PelmServices::OnServicesReady->Add({this, &RemoteConfigDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Add({this, &RemoteConfigDemoHandler::OnPelmServicesInitializationFailed});
  if (PelmServices::Ready()) {
    OnPelmServicesReady();
  } else {
    PelmServices::InitializeAsync();
  }
  _wiring.setDevButton.onClick.Add({this, &RemoteConfigDemoHandler::SetDevMode});
  _wiring.fetchButton.onClick.Add({this, &RemoteConfigDemoHandler::InitializeAndFetchTest});
}

void RemoteConfigDemoHandler::OnDestroyed() {
  PelmServices::OnServicesReady->Remove({this, &RemoteConfigDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &RemoteConfigDemoHandler::OnPelmServicesInitializationFailed});
  // The buttons may be destroyed earlier than this component, so each is checked first.
  if (_wiring.setDevButton.IsAlive()) {
    _wiring.setDevButton.onClick.Remove({this, &RemoteConfigDemoHandler::SetDevMode});
  }
  if (_wiring.fetchButton.IsAlive()) {
    _wiring.fetchButton.onClick.Remove({this, &RemoteConfigDemoHandler::InitializeAndFetchTest});
  }
  // Runs even if Fetch was never pressed and no listener was added.
  OnServerAnswer->Remove({this, &RemoteConfigDemoHandler::HandleReceivedConfigs});
}

void RemoteConfigDemoHandler::SetDevButton() { _wiring.setDevText.SetText(DevMode() ? "Devmode=1" : "Devmode=0"); }

// Switches the stored flag and the caption only; the server learns of it with the next fetch.
void RemoteConfigDemoHandler::SetDevMode() {
  WriteDevMode(!DevMode());
  SetDevButton();
}

void RemoteConfigDemoHandler::OnPelmServicesReady() { _wiring.fetchedDataText.SetText("Ready. Press Fetch."); }

void RemoteConfigDemoHandler::OnPelmServicesInitializationFailed(const Core::PelmException& exception) {
  _wiring.fetchedDataText.SetText(std::string("SDK initialization failed: ") + exception.what());
}

// The status is written before the request, so an answer given at once isn't covered by
// "Working...".
void RemoteConfigDemoHandler::InitializeAndFetchTest() {
  _wiring.fetchedDataText.SetText("Working...");
  FetchTest();
}

void RemoteConfigDemoHandler::FetchTest() {
  // Subscribed once, however often the button is pressed.
  OnServerAnswer->Remove({this, &RemoteConfigDemoHandler::HandleReceivedConfigs});
  OnServerAnswer->Add({this, &RemoteConfigDemoHandler::HandleReceivedConfigs});
  // The flag travels as the string "1" or "0", not as a number, and is read anew at each press.
  FetchConfig(Json::Object({{"devmode", DevMode() ? "1" : "0"}}));
}

void RemoteConfigDemoHandler::HandleReceivedConfigs(bool success) {
  // A failure returns before the configs are read, so nothing fetched earlier is shown as the new
  // answer.
  if (!success) return _wiring.fetchedDataText.SetText("Failed to fetch remote config");
  const Json* configs = UserDefinedConfigs();
  // A successful answer may still hold no configs; the null pointer then gives a message of its
  // own.
  _wiring.fetchedDataText.SetText(configs ? configs->DumpIndented() : "No remote_configs in the answer");
}

}  // namespace Brackenhold::Pelm::RemoteConfig::Demo
