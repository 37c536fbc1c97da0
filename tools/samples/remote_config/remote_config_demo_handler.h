// The sample of remote configuration: keeps a stored developer-mode switch, sends it with each fetch as a property of
// the caller's own, and prints the "remote_configs" of the answer.
#pragma once

#include <string>

#include "backend/core/errors/pelm_exception.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::RemoteConfig::Demo {

class RemoteConfigDemoHandler final : public Component {
 public:
  struct Wiring {
    Button& setDevButton;
    Label& setDevText;
    Label& fetchedDataText;
    Button& fetchButton;
  };

  explicit RemoteConfigDemoHandler(const Wiring& wiring) : _wiring(wiring) {}

  /// Stored as the integer 1 or 0; anything else reads as off.
  static bool DevMode();
  static void WriteDevMode(bool on);
  /// The key ends in "__demo_dev_mode", with two underscores, as it always has.
  static std::string DevModeKey();

  void SetDevButton();
  void SetDevMode();
  void OnPelmServicesReady();
  void OnPelmServicesInitializationFailed(const Core::PelmException& exception);
  void InitializeAndFetchTest();
  void FetchTest();
  void HandleReceivedConfigs(bool success);

 private:
  void OnStarted() override;
  void OnDestroyed() override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Pelm::RemoteConfig::Demo
