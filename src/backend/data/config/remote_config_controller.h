// Fetches remote configuration once the backend client is ready, retries until that works, and fills the config
// models after every answer, good or bad.
#pragma once

#include <optional>
#include <string>

#include "backend/core/errors/pelm_exception.h"
#include "backend/data/config/config_fill.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/json_tree.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Brackenhold::Pelm::Config {

/// The first one keeps its node across scene loads; a second one destroys its own.
class RemoteConfigController final : public Component {
 public:
  struct Wiring {
    /// Gives the facts about the player by which the backend may choose configs, as an object.
    Json (*customProperties)() = &Json::Object;
  };

  /// After every fill. A subscriber that throws does not keep it from the others.
  static inline PerRun<Event<>> OnDataFill;
  static bool DataFilledOnce();

  explicit RemoteConfigController(const Wiring& wiring) : _customProperties(wiring.customProperties) {}

  /// Does nothing while a fetch is running, unless that one is stuck.
  void FetchConfig();

  /// From the last answer that the device keeps.
  static void FillDataFromRemote();
  /// Forgets that a fetch has succeeded, and fetches now.
  static void ForceRefresh();
  static bool IsFetchStuck();
  static std::string GetDiagnosticInfo();

 private:
  void OnCreated() override;

  void FetchConfigOnReady();
  void OnPelmServicesFailed(const Pelm::Core::PelmException& error);
  void OnServerAnswer(bool success);
  /// Makes the answer's models over a few frames, then takes it as the answer of that frame.
  Routine MakeAnswersFill();
  void TakeAnswer();
  void OnFetchSucceeded(StagedFill& fill);
  void OnFetchFailed(StagedFill& fill);
  static void PutInPlace(StagedFill& fill);
  void RetryFetchIfNeeded();

  Json GetCustomProperties() const;
  double SecondsSinceLastFetch() const;
  void ForgetFetch();

  Json (*_customProperties)();
  bool _fetchCalled = false;
  DateTime _lastFetchAttempt;
  /// Failed answers since the last success.
  int _retryCount = 0;
  bool _fetchFailedWarningLogged = false;
  bool _successfullyFetched = false;
  /// The last answer, whether it succeeded, and its fill while it is being made.
  bool _answerSucceeded = false;
  std::optional<StagedFill> _answersFill;
  RoutineHandle _makingFill;
};

}  // namespace Brackenhold::Pelm::Config
