// The one door through which the game reports analytics. Screens usually raise the assets of analytics_events.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "foundation/analytics/analytic_service_provider.h"
#include "foundation/build_data/store.h"

namespace Brackenhold::inline Foundation {

/// Events wait in a buffer until every provider is ready or 30 s have passed. Error events never wait.
class AnalyticsManager final : public Component {
 public:
  static constexpr double ProvidersReadyTimeoutSeconds = 30;

  /// Raised once, after the providers were started and the session was counted.
  static inline PerRun<Event<>> OnInitCalled;

  /// Only the first call of a run counts.
  static void Initialize(AnalyticsServices services);
  static bool InitCalled();
  static bool IsReady() { return Composite() != nullptr; }

  static void DesignEvent(EventSteps eventSteps);
  static void DesignEvent(CustomFields customFields, EventSteps eventSteps);
  static void DesignEvent(float value, EventSteps eventSteps);
  static void ProgressionEvent(BrackenholdProgressionStatus progressionStatus, std::string levelType,
                               std::string levelNumber, std::optional<int> score = {});
  /// The services receive the item as the currency, the reason as the item type and the source as the item id.
  static void ResourceEvent(BrackenholdResourceFlowType sourceFlow, std::string itemType, float amount,
                            std::string reason, std::string source);
  static void UserSegmentation(std::string name, std::string value, int dimension);
  static void SignUpEvent(std::string method, CustomFields extraFields = {});
  static void BusinessEvent(BusinessReport purchase);
  /// Lost before `Initialize`.
  static void ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message);

  /// Has the running providers apply the consent state again.
  static void SetAnalyticsConsents();
  static void SetGDPRConsent(bool consent);
  static void SetStore(Store store);
  /// The providers take the id when they next start.
  static void SaveUserIdentifier(std::string_view playerId);
  static void SetDebugMode(bool debugMode);

  /// Null before `Initialize` and for a provider that is not in the list.
  template <class Provider>
  static Provider* GetRunningService() {
    if (!IsReady()) return nullptr;
    for (const auto& service : Composite()->GetServices()) {
      if (auto* provider = dynamic_cast<Provider*>(service.get())) return provider;
    }
    return nullptr;
  }

 private:
  static AnalyticServiceProvider* Composite();
  template <class Method, class... Args>
  static void Send(std::string_view description, Method method, Args... args);
  static void CountSession();

  void OnCreated() override;
  void OnStarted() override { _started = true; }
  void OnAppPaused(bool isPaused) override;
  void OnDestroyed() override;

  void Init();
  Routine FlushWhenReady();

  std::unique_ptr<AnalyticServiceProvider> _composite;
  bool _started = false;
};

}  // namespace Brackenhold::inline Foundation
