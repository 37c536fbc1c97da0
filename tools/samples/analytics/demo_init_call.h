// Starts the analytics manager as a game would, sends one test error event and mirrors every line of the engine's
// log into a label. Analytics starts with no providers, so no service receives anything.
#pragma once

#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "samples/sample_log.h"

namespace Brackenhold::Analytics::Demo {

class DemoInitCall final : public Component {
 public:
  struct Wiring {
    std::string customUserId = "custom_user_id";
    /// The analytics service's key. A placeholder: nothing here reads it.
    std::string appMetricaKey = "placeholder";
    bool debugMode = true;
    Samples::SampleLog& log;
  };

  explicit DemoInitCall(const Wiring& wiring) : _wiring(wiring) {}

  /// The line as the engine logged it; its kind is not shown.
  void LogCallback(LogSeverity type, const std::string& condition);

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void Mirror(const std::string& condition) { _wiring.log.Append(condition + "\n"); }

  Wiring _wiring;
  /// Lines logged by a worker are posted to the main thread, where the label lives.
  std::thread::id _mainThread;
};

}  // namespace Brackenhold::Analytics::Demo
