/*
 * Sends game events to AppMetrica as a name with a JSON text, and revenue as whole micros.
 * Initialize subscribes to the activation and requests it; OnActivation then opens the
 * `_isInitialized` gate, and reports made before that are dropped. Progression and sign-up events
 * pass through DesignEvent, which builds the name, while resource events go straight to
 * ReportEvent. The launch flag in Prefs outlives the run and tells the service whether this is a
 * first activation.
 */
#include "foundation/analytics/providers/app_metrica_events.h"

#include <stdexcept>

#include "engine/core/json_tree.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/analytics/event_name.h"
#include "foundation/logging/my_debug.h"
#include "foundation/money/decimal.h"
#include "platform/analytics/app_metrica.h"

namespace Brackenhold::inline Foundation {
namespace {

constexpr std::string_view kWasLaunchedKey = "MetricaIsFirstLaunch";

Platform::IAppMetrica& AppMetrica() { return Service<Platform::IAppMetrica>(); }

// False while there is no activation to read, so purchases are then reported by hand.
bool TracksRevenueItself() {
  const auto activation = AppMetrica().Activation();
  return activation && activation->revenueAutoTrackingEnabled == true;
}

// Has no name for UndefinedLevel: it throws, and ProgressionEvent lets the exception reach its
// caller.
std::string ProgressionName(BrackenholdProgressionStatus status) {
  switch (status) {
    case BrackenholdProgressionStatus::StartLevel: return "BH_level_start";
    case BrackenholdProgressionStatus::CompleteLevel: return "BH_level_complete";
    case BrackenholdProgressionStatus::FailLevel: return "BH_level_fail";
    default: throw std::out_of_range(fmt::format("progressionStatus is out of range: {}", status));
  }
}

}  // namespace

bool AppMetricaEvents::IsFirstLaunch() { return Prefs::GetInt(kWasLaunchedKey) == 0; }

void AppMetricaEvents::Initialize() {
  const Callback onActivation{this, &AppMetricaEvents::OnActivation};
  // Subscribed before Activate, so that an activation reported during that call is not missed; the
  // check keeps a second Initialize from adding the handler twice.
  if (!AppMetrica().activated.Contains(onActivation)) AppMetrica().activated.Add(onActivation);
  AppMetrica().Activate({.apiKey = _appKey, .firstActivationAsUpdate = !IsFirstLaunch()});
  // Written after the flag has been read for Activate; the other way round, a first launch would
  // be passed as an update.
  Prefs::SetInt(kWasLaunchedKey, 1);
}

void AppMetricaEvents::OnActivation() {
  _isInitialized = true;
  SetUserIdentifier();
}

void AppMetricaEvents::SetUserIdentifier() {
  if (const std::string id = AnalyticsPrefs::CustomUserId(); !id.empty()) AppMetrica().SetUserProfileId(id);
}

void AppMetricaEvents::SetConsents() { MyDebug::Verbose("SetConsents is not implemented for AppMetrica"); }

void AppMetricaEvents::ReportEvent(const std::string& name, const CustomFields& fields) const {
  if (_isInitialized) AppMetrica().ReportEvent(name, fields.ToJson().Dump());
}

void AppMetricaEvents::ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) {
  // The comparison relies on the severities being declared in rising order.
  if (!_isInitialized || severity < BrackenholdErrorSeverity::WarningSeverity) return;
  try {
    AppMetrica().ReportError(message);
  } catch (const std::exception& error) {
    Log::Error("Failed to report AppMetrica error: {}", error.what());
  }
}

void AppMetricaEvents::UserSegmentation(const std::string& name, const std::string& property, int /*dimension*/) {
  if (_isInitialized) AppMetrica().ReportUserAttribute(name, property);
}

void AppMetricaEvents::ResourceEvent(const ResourceReport& report) {
  ReportEvent(EnumName(report.flowType), {{"currency", report.currency},
                                          {"value", report.amount},
                                          {"itemType", report.itemType},
                                          {"itemId", report.itemId}});
}

void AppMetricaEvents::BusinessEvent(const BusinessReport& report) {
  if (!_isInitialized) return;
  if (!report.IsValid()) return MyDebug::LogWarning(BusinessReport::kInvalidWarning, report.paymentSDK);
  // The service already reports these purchases, so sending them here would count them twice.
  if (report.IsOfficialStore() && TracksRevenueItself()) {
    return MyDebug::Info(
        "[AppMetrica] Skipping manual tracking for official payment sdk: {0}. RevenueAutoTrackingEnabled is active.",
        report.paymentSDK);
  }
  const std::optional<double> micros = MultiplyDecimals(report.amount, 1'000'000);
  // 2^63 is the first double beyond int64, and casting it would be undefined. An amount of 4.99
  // gives 4,990,000 micros and passes.
  if (!micros || *micros >= 0x1p63) {
    return MyDebug::LogWarning("BusinessEvent: Amount {0} would cause overflow in micros conversion. PaymentSDK: {1}",
                               report.amount, report.paymentSDK);
  }
  try {
    AppMetrica().ReportRevenue(static_cast<std::int64_t>(*micros), report.currency);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Failed to report AppMetrica revenue: {}", error.what());
  }
}

void AppMetricaEvents::DesignEvent(const DesignReport& report) {
  if (!_isInitialized) return;
  const std::string name = Utils::GetEventName(*this, report.eventSteps);
  // Custom fields that are present but empty still take this path and are sent as JSON.
  if (report.value || report.customFields) {
    CustomFields fields = report.customFields.value_or(CustomFields());
    // Add throws when the custom fields already hold "value", so neither number is silently lost.
    if (report.value) fields.Add("value", *report.value);
    return ReportEvent(name, fields);
  }
  try {
    AppMetrica().ReportEvent(name, {});
  } catch (const std::exception& error) {
    Log::Error("Failed to report AppMetrica design event: {}", error.what());
  }
}

void AppMetricaEvents::ProgressionEvent(const ProgressionReport& report) {
  if (!_isInitialized) return;
  CustomFields fields{
      {"levelType", report.levelType}, {"levelNumber", report.levelNumber}, {"status", report.progressionStatus}};
  if (report.score) fields.Set("score", *report.score);
  // Merged last, so a custom field named "score" or "status" replaces the report's own.
  if (report.customFields) fields.Merge(*report.customFields);
  // The fields are set and the value is not, so DesignEvent sends them as JSON without adding
  // "value".
  DesignEvent({.eventSteps = {ProgressionName(report.progressionStatus)}, .customFields = fields});
}

void AppMetricaEvents::NonLevelProgressionEvent(BrackenholdNonLevelStatus /*status*/,
                                                const std::string& /*progressionType*/) {
  if (_isInitialized) MyDebug::Verbose("NonLevelProgressionEvent is not implemented for AppMetrica");
}

void AppMetricaEvents::SignUpEvent(const std::string& method, const CustomFields& extraFields) {
  DesignEvent({.eventSteps = {"BH_sign_up"}, .customFields = extraFields.With("method", method)});
}

}  // namespace Brackenhold::inline Foundation
