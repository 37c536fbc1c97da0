// Starts the backend client for the sample scenes and tells when it is ready or has failed. The first one made is
// kept for the whole run; any later one removes itself at once.
#pragma once

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Core::Demo {

class Initializer final : public Component {
 public:
  struct Wiring {
    /// Starts the backend client as soon as the component starts.
    bool initOnStart = false;
    /// Shows the readiness line; may be absent.
    Label* statusText = nullptr;
  };

  explicit Initializer(const Wiring& wiring) : _initOnStart(wiring.initOnStart), _statusText(wiring.statusText) {}

  /// Throws "Initializer instance is null" while no kept instance lives.
  static void Initialize();
  /// Empty until the first one is made, and once that one is gone.
  static Initializer* Instance() { return _instance->Get(); }

  void OnPelmServicesReady();
  void OnPelmServicesInitializationFailed(const PelmException& exception);

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
  void SetStatus(const std::string& line) const;

  bool _initOnStart;
  /// The label stands in a scene, which may have been left since.
  Handle<Label> _statusText;
  /// Never cleared: a destroyed instance reads as absent.
  static inline PerRun<Handle<Initializer>> _instance;
};

}  // namespace Brackenhold::Pelm::Core::Demo
