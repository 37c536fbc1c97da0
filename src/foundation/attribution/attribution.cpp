/*
 * Keeps the one attribution service and passes every call of the game on to it, or drops the call
 * when the pointer is null. EventToken stands apart: it reads the settings and works without a
 * service, and the AdTrace service calls it back for its own tokens.
 */
#include "foundation/attribution/attribution.h"

#include "engine/core/per_run.h"
#include "engine/storage/settings.h"
#include "foundation/attribution/ad_trace_attribution_service.h"

namespace Brackenhold::inline Foundation::Attribution {
namespace {

using ServicePointer = std::unique_ptr<IAttributionService>;

// The return type is spelled out so that the lambda gives a pointer to the interface and not to
// the concrete class.
PerRun<ServicePointer> service{[]() -> ServicePointer { return std::make_unique<AdTraceAttributionService>(); }};

// The first star reaches the pointer and the second the service. Invoking through the interface's
// method pointer is still a virtual call, so a replaced service gets it.
template <class Method, class... Args>
void Forward(Method method, const Args&... args) {
  if (IsAvailable()) std::invoke(method, **service, args...);
}

}  // namespace

// Returned by reference so that the service can be replaced, or reset to turn all calls off. A new
// AdTrace service starts uninitialized and needs its own Initialize.
ServicePointer& Service() { return *service; }
bool IsAvailable() { return *service != nullptr; }

std::string EventToken(std::string_view milestone) {
  return Settings::Section("attribution")["eventTokens"][milestone].ToString();
}

void Initialize(const AnalyticsConfig& config) { Forward(&IAttributionService::Initialize, config); }
void SetCanTrackEvents(bool canTrack) { Forward(&IAttributionService::SetCanTrackEvents, canTrack); }
void SetCanTrackRevenueEvents(bool canTrack) { Forward(&IAttributionService::SetCanTrackRevenueEvents, canTrack); }
void TrackAdRevenue(const AdImpression& metaData) { Forward(&IAttributionService::TrackAdRevenue, metaData); }
void TrackLevelStart(int level) { Forward(&IAttributionService::TrackLevelStart, level); }
void TrackTutorialStart() { Forward(&IAttributionService::TrackTutorialStart); }
void TrackTutorialFinish() { Forward(&IAttributionService::TrackTutorialFinish); }

void TrackToken(const std::string& token, const CustomFields& parameters) {
  Forward(&IAttributionService::TrackToken, token, parameters);
}

void TrackRevenue(const BusinessReport& purchase, const std::string& transactionId) {
  Forward(&IAttributionService::TrackRevenue, purchase, transactionId);
}

void TrackResourceEvent(BrackenholdResourceFlowType resourceFlow, const std::string& resourceType, float amount,
                        const std::string& reason, const std::string& source) {
  Forward(&IAttributionService::TrackResourceEvent, resourceFlow, resourceType, amount, reason, source);
}

}  // namespace Brackenhold::inline Foundation::Attribution
