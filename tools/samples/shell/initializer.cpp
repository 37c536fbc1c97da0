/*
 * Drives the start of the backend client through one kept instance and reports the outcome to the
 * log and to an optional label. The instance subscribes to the ready and failed events when it is
 * created, before OnStarted can begin the initialization, so neither outcome is missed.
 */
#include "samples/shell/initializer.h"

#include <stdexcept>

#include "backend/core/pelm_services.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::Pelm::Core::Demo {

void Initializer::OnCreated() {
  // A later instance leaves before it subscribes or takes the slot, so each report is handled
  // once, by the kept one.
  if (*_instance) {
    GetNode().Destroy();
    return;
  }
  *_instance = this;
  Scenes::KeepAcrossLoads(GetNode());
  PelmServices::OnServicesReady->Add({this, &Initializer::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Add({this, &Initializer::OnPelmServicesInitializationFailed});
}

void Initializer::OnStarted() {
  if (_initOnStart) Initialize();
}

void Initializer::Initialize() {
  Initializer* instance = Instance();
  if (!instance) throw std::runtime_error("Initializer instance is null");
  Log::Info("[Pelm SDK] Starting initialization...");
  // When the client is already up, the handler is called directly and no second start is made.
  if (PelmServices::Ready()) return instance->OnPelmServicesReady();
  PelmServices::InitializeAsync();
}

void Initializer::OnPelmServicesReady() {
  const std::string& uuid = PelmServices::UserInfo().uuid;
  Log::Info("[Pelm SDK] Services are ready! User: {}", uuid.empty() ? "Unknown" : uuid);
  SetStatus("Pelm SDK ready");
}

void Initializer::OnPelmServicesInitializationFailed(const PelmException& exception) {
  const std::string line = std::string("[Pelm SDK] Initialization failed: ") + exception.what();
  Log::Error("{}", line);
  SetStatus(line);
}

void Initializer::SetStatus(const std::string& line) const {
  // The handle is empty when no label was given or its scene is gone; the outcome then stands only
  // in the log.
  if (_statusText) _statusText->SetText(line);
}

void Initializer::OnDestroyed() {
  PelmServices::OnServicesReady->Remove({this, &Initializer::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &Initializer::OnPelmServicesInitializationFailed});
}

}  // namespace Brackenhold::Pelm::Core::Demo
