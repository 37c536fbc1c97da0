/*
 * Fans analytics calls out to the providers it was built with. The constructor drops null entries
 * and joins the names for the log, Initialize starts each provider, and the event methods log what
 * they send and hand it to SendToReady. That one calls the providers that are initialized at that
 * moment and keeps nothing for the others, so an event sent before a provider is ready never
 * reaches it. Resource and business events end early in user debug mode.
 */
#include "foundation/analytics/analytic_service_provider.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::inline Foundation {
namespace {

// Asked before costly log texts: arguments such as GetNames() are built before the logger can turn
// the line down.
bool IsVerbose() { return MyDebug::IsEnabled(BrackenholdErrorSeverity::DebugSeverity); }

/// The operation's name in failure messages tells which form of the event failed.
const char* OperationName(const DesignReport& report) {
  if (report.value) return report.customFields ? "DesignEvent(value,customFields)" : "DesignEvent(value)";
  return report.customFields ? "DesignEvent(customFields)" : "DesignEvent";
}

const char* OperationName(const ProgressionReport& report) {
  // Without a score the name does not tell whether there were custom fields; the report itself is
  // passed on whole.
  if (!report.score) return "ProgressionEvent";
  return report.customFields ? "ProgressionEvent(score,customFields)" : "ProgressionEvent(score)";
}

/// `numberLabel` is " with value: " or " with score: ".
template <class Number>
std::string DescribeExtras(std::string_view numberLabel, std::optional<Number> number,
                           const std::optional<CustomFields>& fields) {
  std::string text;
  if (number) text += fmt::format("{}{}", numberLabel, *number);
  // Fields that are present but empty add " with customFields: none"; absent ones add nothing.
  if (fields) text += " with customFields: " + AnalyticServiceProvider::GetNames(*fields);
  return text;
}

}  // namespace

AnalyticServiceProvider::AnalyticServiceProvider(AnalyticsServices services) : _services(std::move(services)) {
  // Must come before the names are read, as this loop and the later ones dereference each entry
  // unchecked.
  std::erase(_services, nullptr);
  // An empty list is logged but accepted; later calls then have nobody to send to.
  if (_services.empty())
    MyDebug::LogError("Not enough analytics implemented. Please inherit IAnalytics and implement your own");
  std::vector<std::string> names;
  for (const auto& service : _services) names.emplace_back(service->Name());
  _serviceNames = Text::Join(names, ", ");
}

// Asks the providers themselves, unlike IsInitialized(). With no providers it is true.
bool AnalyticServiceProvider::AreAllReady() const { return std::ranges::all_of(_services, &IAnalytics::IsInitialized); }

std::string AnalyticServiceProvider::GetNames(const CustomFields& customFields) {
  std::vector<std::string> entries;
  for (const auto& [name, value] : customFields) entries.push_back(name + ":" + value.ToString());
  return entries.empty() ? "none" : Text::Join(entries, ",");
}

// Failures go straight to the engine's log: the logger would report them to the provider that has just failed.
template <class Method, class... Args>
void AnalyticServiceProvider::SendToReady(std::string_view operation, Method method, const Args&... args) {
  // The arguments are not forwarded as rvalues, since each provider in turn needs them intact.
  for (const auto& service : _services) {
    // The try stands inside the loop, so a throw ends one provider's turn and not the round.
    // Exceptions that do not derive from std::exception still get out.
    try {
      // Readiness is asked anew for each call, so a provider that finishes starting late joins in
      // from then on.
      if (service->IsInitialized()) std::invoke(method, *service, args...);
    } catch (const std::exception& error) {
      Log::Warning("[Analytics] Service {} threw during {}. Continuing. Exception: {}", service->Name(), operation,
                   error.what());
    }
  }
}

void AnalyticServiceProvider::Initialize() {
  if (_isInitialized) return;
  for (const auto& service : _services) {
    try {
      service->Initialize();
    } catch (const std::exception& error) {
      Log::Warning("[Analytics] Service {} failed to Initialize. Continuing. Exception: {}", service->Name(),
                   error.what());
    }
  }
  // Set even if some providers threw, so a second call does not start any of them twice, nor retry
  // the failed ones. It means that starting was attempted, not that the providers are ready.
  _isInitialized = true;
}

void AnalyticServiceProvider::SetConsents() {
  MyDebug::Verbose("Sending consents to analytics for these services: {}", _serviceNames);
  SendToReady("SetConsents", &IAnalytics::SetConsents);
}

void AnalyticServiceProvider::ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) {
  // Goes to the engine's log as well, because the logger can report to this provider and so lead
  // back here.
  if (IsVerbose()) Log::Info("Sending message to analytics: {0} with severity: {1} for services", message, severity);
  SendToReady("ErrorEvent", &IAnalytics::ErrorEvent, severity, message);
}

void AnalyticServiceProvider::UserSegmentation(const std::string& name, const std::string& property, int dimension) {
  MyDebug::Verbose("Sending user segmentation to analytics: {0} with property: {1} for these services: {2}", name,
                   property, _serviceNames);
  SendToReady("UserSegmentation", &IAnalytics::UserSegmentation, name, property, dimension);
}

void AnalyticServiceProvider::ResourceEvent(const ResourceReport& report) {
  // Returns before the log line too, so in user debug mode the event leaves no trace here.
  if (AnalyticsPrefs::UserDebugMode()) return;
  MyDebug::Verbose(
      "Sending resource event to analytics: {} with currency: {} with amount: {} with itemType: {} with itemID: {} for "
      "these services: {}",
      report.flowType, report.currency, report.amount, report.itemType, report.itemId, _serviceNames);
  SendToReady("ResourceEvent", &IAnalytics::ResourceEvent, report);
}

void AnalyticServiceProvider::BusinessEvent(const BusinessReport& report) {
  if (AnalyticsPrefs::UserDebugMode()) return;
  // The receipt is proof of payment and stays out of the log.
  const std::string purchase =
      fmt::format("{} with amount: {} with itemType: {} with itemID: {} with cartType: {} with paymentSDK: {}",
                  report.currency, report.amount, report.itemType, report.itemId, report.cartType, report.paymentSDK);
  // A purchase with custom data is logged at info level, one without it only at verbose level.
  if (report.customData) {
    MyDebug::Info("Tracking business event to analytics: {} with customFields: {}", purchase,
                  GetNames(*report.customData));
  } else {
    MyDebug::Verbose(" Sending business event to analytics: {} for these services: {}", purchase, _serviceNames);
  }
  // The name only labels failures in the log; the providers get the same report in both cases.
  SendToReady(report.customData ? "BusinessEvent(customData)" : "BusinessEvent", &IAnalytics::BusinessEvent, report);
}

void AnalyticServiceProvider::DesignEvent(const DesignReport& report) {
  // The log line below takes the first step with front(), which needs at least one.
  if (report.eventSteps.empty()) return MyDebug::LogWarning("Design event called with no steps");
  if (IsVerbose()) {
    MyDebug::Verbose(" Sending design event to analytics: {}{} for these services: {}", report.eventSteps.front(),
                     DescribeExtras(" with value: ", report.value, report.customFields), _serviceNames);
  }
  SendToReady(OperationName(report), &IAnalytics::DesignEvent, report);
  // Raised after the providers had their turn, even if none was ready or some threw. Listeners get
  // the joined steps, while the log line above shows just the first.
  if (!report.value && !report.customFields) OnEventSent->Raise(Text::Join(report.eventSteps, EventSeparator()));
}

void AnalyticServiceProvider::ProgressionEvent(const ProgressionReport& report) {
  if (IsVerbose()) {
    MyDebug::Verbose(
        "Sending progression event to analytics: {} with levelType: {} with levelNumber: {}{} for these services: {}",
        report.progressionStatus, report.levelType, report.levelNumber,
        DescribeExtras(" with score: ", report.score, report.customFields), _serviceNames);
  }
  // Progression and design events are sent in user debug mode as well; the check for it stands
  // only in the resource and business events.
  SendToReady(OperationName(report), &IAnalytics::ProgressionEvent, report);
}

void AnalyticServiceProvider::NonLevelProgressionEvent(BrackenholdNonLevelStatus status,
                                                       const std::string& progressionType) {
  MyDebug::Verbose("Sending progression event to analytics: {0} with levelType: {1} with {2}", status, progressionType,
                   _serviceNames);
  SendToReady("NonLevelProgressionEvent", &IAnalytics::NonLevelProgressionEvent, status, progressionType);
}

void AnalyticServiceProvider::SignUpEvent(const std::string& method, const CustomFields& extraFields) {
  if (IsVerbose()) {
    MyDebug::Verbose(" Sending sign up event to analytics with extraFields: {0} for these services: {1}",
                     GetNames(extraFields), _serviceNames);
  }
  // The providers get the sign-up method too, though the log line names only the extra fields.
  SendToReady("SignUpEvent", &IAnalytics::SignUpEvent, method, extraFields);
}

}  // namespace Brackenhold::inline Foundation
