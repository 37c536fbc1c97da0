/*
 * Starts Firebase once a run and sends game events to Firebase Analytics and error messages to
 * Crashlytics. Initialize launches the dependency check; if Firebase is available, SetUp marks
 * this provider ready, applies the user id and consents, settles the shared outcome and raises
 * OnInitialized. Reports become named fields that LogEvent converts to typed parameters, and they
 * are dropped while `_hasApp` is false. The startup state is shared by the whole run but `_hasApp`
 * belongs to one instance, so reports must go through the provider that began the startup.
 */
#include "foundation/analytics/providers/firebase_events.h"

#include <algorithm>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/waits.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/analytics/event_name.h"
#include "foundation/analytics/providers/firebase_parameters.h"
#include "foundation/logging/my_debug.h"
#include "platform/analytics/consent_answers.h"

namespace Brackenhold::inline Foundation {
namespace {

using Platform::FirebaseConsents;

constexpr FirebaseConsents kAllGranted{true, true, true, true};

/// Firebase starts once a run, whichever provider asks.
struct Startup {
  // Set by the first Initialize and not cleared here, so a failed check is not tried again by a
  // later call.
  bool wasBegun = false;
  // True only after a successful setup; it stays false both while the check runs and after it
  // fails, and `outcome` tells these apart.
  bool isComplete = false;
  TaskSource<bool> outcome;
};

PerRun<Startup> startup;

Platform::IFirebase& Firebase() { return Service<Platform::IFirebase>(); }
Platform::ICrashlytics& Crashlytics() { return Service<Platform::ICrashlytics>(); }

// Firebase's own names for these events.
constexpr std::pair<BrackenholdResourceFlowType, const char*> FirebaseResourceEventName[] = {
    {BrackenholdResourceFlowType::SourceFlow, "earn_virtual_currency"},
    {BrackenholdResourceFlowType::SinkFlow, "spend_virtual_currency"},
    {BrackenholdResourceFlowType::UndefinedFlow, "UndefinedFlow"}};
// A completed and a failed level share "level_end"; the "success" parameter, 1 or 0, tells them
// apart.
constexpr std::pair<BrackenholdProgressionStatus, const char*> FirebaseProgressionEventName[] = {
    {BrackenholdProgressionStatus::UndefinedLevel, "UndefinedLevel"},
    {BrackenholdProgressionStatus::StartLevel, "level_start"},
    {BrackenholdProgressionStatus::CompleteLevel, "level_end"},
    {BrackenholdProgressionStatus::FailLevel, "level_end"}};

/// The table's name for `value`, or the value's own name when the table has none.
template <class Enum, std::size_t Size>
std::string NameIn(const std::pair<Enum, const char*> (&table)[Size], Enum value) {
  const auto* entry = std::ranges::find(table, value, &std::pair<Enum, const char*>::first);
  return entry != std::end(table) ? entry->second : EnumName(value);
}

std::string ResourceEventNameConvertor(BrackenholdResourceFlowType flow) {
  return NameIn(FirebaseResourceEventName, flow);
}

std::string ProgressionNameConvertor(BrackenholdProgressionStatus status) {
  return NameIn(FirebaseProgressionEventName, status);
}

CustomFields CreateResourceParameters(const ResourceReport& report) {
  return {{"virtual_currency_name", report.currency},
          {"value", report.amount},
          {"item_category", report.itemType},
          {"item_id", report.itemId}};
}

CustomFields CreateProgressionParameters(const ProgressionReport& report) {
  // Only a completed level gives 1, so "level_start" carries a "success" of 0 as well.
  const bool isComplete = report.progressionStatus == BrackenholdProgressionStatus::CompleteLevel;
  CustomFields parameters{
      {"level", report.levelNumber}, {"success", isComplete ? 1 : 0}, {"content_type", report.levelType}};
  if (report.score) parameters.Set("score", *report.score);
  return parameters;
}

// There are three outcomes: all granted where GDPR does not apply, a default FirebaseConsents
// without Google's vendor consent, and otherwise analytics storage granted with the three
// advertising answers asked one by one.
FirebaseConsents AskConsentPlatform() {
  const auto& answers = Service<Platform::IConsentAnswers>();
  if (!answers.GdprApplies()) return kAllGranted;
  if (!answers.HasVendorConsent(Platform::IConsentAnswers::kGoogleVendorId)) {
    MyDebug::Info("Google vendor not consented");
    return {};
  }
  const FirebaseConsents consents{.analyticsStorage = true,
                                  .adPersonalization = answers.AllowsAdPersonalization(),
                                  .adStorage = answers.AllowsAdStorage(),
                                  .adUserData = answers.AllowsAdUserData()};
  MyDebug::Verbose("Firebase consent: adStorage:{0} adPerso:{1} adUserData:{2}", ToText(consents.adStorage),
                   ToText(consents.adPersonalization), ToText(consents.adUserData));
  return consents;
}

void Apply(const FirebaseConsents& consents) {
  Firebase().SetConsents(consents);
  // Collection follows analytics storage alone, so refused advertising consents do not switch it
  // off.
  Firebase().SetCollectionEnabled(consents.analyticsStorage);
}

// Ends the chain of fallbacks: an exception here is logged and not passed on, since during SetUp
// it would otherwise reach CheckDependencies and fail the whole startup.
void ApplyDefaultConsents() {
  try {
    Apply(kAllGranted);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Firebase consent setup also failed: {}. Continuing without consent setup.", error.what());
  }
}

// Each vendor gets its own try, so a failure in one neither skips the other nor stops the setup.
template <class Vendor>
void SetUserIdOf(const char* failure, const std::string& id) {
  try {
    Service<Vendor>().SetUserId(id);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("{}{}", failure, error.what());
  }
}

}  // namespace

bool FirebaseEvents::IsInitializationComplete() { return startup->isComplete; }

// Polling once a frame keeps waiters from resuming inside SetResult, which SetUp calls before it
// sets `isComplete` and raises OnInitialized. Some provider must have been initialized in this
// run, or the wait does not end.
Task<bool> FirebaseEvents::InitializationTask() {
  const Task<bool> outcome = startup->outcome.GetTask();
  while (outcome.IsRunning()) co_await NextFrame();
  co_return outcome.Result();
}

void FirebaseEvents::Initialize() {
  // The exchange returns the old flag, so only the first call starts the check. Nothing awaits the
  // task, which is why CheckDependencies handles its exceptions itself.
  if (!std::exchange(startup->wasBegun, true)) CheckDependencies().Forget();
}

// Each branch settles `outcome`, with true (in SetUp), false, a cancellation or the error, because
// InitializationTask waits for that.
Task<> FirebaseEvents::CheckDependencies() {
  try {
    const auto status = co_await Firebase().CheckDependencies();
    if (status == Platform::FirebaseDependencyStatus::Available) {
      SetUp();
    } else {
      Log::Warning("Could not resolve all Firebase dependencies: {0}", status);
      startup->outcome.SetResult(false);
    }
  } catch (const OperationCanceled&) {
    Log::Warning("Firebase dependency check was canceled.");
    startup->outcome.SetCanceled();
  } catch (const std::exception& error) {
    Log::Warning("Firebase initialization failed: {0}", error.what());
    startup->outcome.SetError(std::current_exception());
  }
}

void FirebaseEvents::SetUp() {
  // Must come first: SetUserIdentifier returns at once while this is false.
  _hasApp = true;
  Crashlytics().StartCollecting();
  SetUserIdentifier();
  SetConsents();
  startup->outcome.SetResult(true);
  startup->isComplete = true;
  // Raised last, so that handlers find the outcome settled and IsInitializationComplete true.
  OnInitialized->Raise();
}

void FirebaseEvents::SetUserIdentifier() {
  const std::string id = AnalyticsPrefs::CustomUserId();
  if (!_hasApp || id.empty()) return;
  SetUserIdOf<Platform::IFirebase>("Failed to set Firebase user ID: ", id);
  SetUserIdOf<Platform::ICrashlytics>("Failed to set Crashlytics user ID: ", id);
}

void FirebaseEvents::SetConsents() {
  MyDebug::Verbose("Setting Firebase consents");
  try {
    Apply(AskConsentPlatform());
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Google UMP consent setup failed: {}. Setting default Firebase consents.", error.what());
    ApplyDefaultConsents();
  }
}

void FirebaseEvents::LogEvent(const std::string& name, const CustomFields& parameters) const {
  // The only gate for resource, design, progression and sign-up events, whose methods build their
  // fields before it is checked.
  if (_hasApp) Firebase().LogEvent(name, MakeParameters(parameters));
}

void FirebaseEvents::ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) {
  using enum BrackenholdErrorSeverity;
  if (!_hasApp) return;
  if (severity >= InfoSeverity && severity <= ErrorSeverity) Crashlytics().Log(message);
  if (severity == CriticalSeverity) Crashlytics().ReportNonFatal(message);
}

void FirebaseEvents::UserSegmentation(const std::string& name, const std::string& property, int /*dimension*/) {
  if (_hasApp) Firebase().SetUserProperty(name, property);
}

void FirebaseEvents::ResourceEvent(const ResourceReport& report) {
  LogEvent(ResourceEventNameConvertor(report.flowType), CreateResourceParameters(report));
}

void FirebaseEvents::BusinessEvent(const BusinessReport& report) {
  if (!_hasApp) return;
  if (!report.IsValid()) {
    return MyDebug::LogWarning(
        "BusinessEvent: Invalid parameters provided - currency, itemId cannot be null/empty and amount must be > 0. "
        "PaymentSDK: {0}",
        report.paymentSDK);
  }
  // Firebase logs these purchases itself, and a second "purchase" event would count them twice.
  if (report.IsOfficialStore()) {
    return MyDebug::Info(
        "[Firebase] Skipping manual tracking for official payment sdk: {0}. Firebase automatically tracks purchases "
        "when properly configured.",
        report.paymentSDK);
  }
  // Taken once, so the start date and a made-up transaction id name the same moment.
  const DateTime now = DateTime::UtcNow();
  CustomFields parameters{{"value", report.amount},
                          {"currency", report.currency},
                          {"transaction_id", report.receipt.value_or(fmt::format("manual_{}", now.Ticks()))},
                          {"item_id", report.itemId},
                          {"start_date", now.ToString("yyyy-MM-dd HH:mm:ss")}};
  if (!report.itemType.empty()) parameters.Set("item_type", report.itemType);
  if (!report.cartType.empty()) parameters.Set("cart_type", report.cartType);
  LogEvent("purchase", parameters);
}

void FirebaseEvents::DesignEvent(const DesignReport& report) {
  CustomFields parameters = report.customFields.value_or(CustomFields());
  // Add throws if the custom fields already hold "FloatValue".
  if (report.value) parameters.Add("FloatValue", *report.value);
  // The limit here is 40 units: a joined name of 41 is cut to 39.
  LogEvent(Utils::GetEventName(*this, report.eventSteps), parameters);
}

void FirebaseEvents::ProgressionEvent(const ProgressionReport& report) {
  CustomFields parameters = CreateProgressionParameters(report);
  // Merged last, so a custom field such as "level" replaces the computed one.
  if (report.customFields) parameters.Merge(*report.customFields);
  LogEvent(ProgressionNameConvertor(report.progressionStatus), parameters);
}

/// Firebase has no event of this kind.
void FirebaseEvents::NonLevelProgressionEvent(BrackenholdNonLevelStatus /*status*/,
                                              const std::string& /*progressionType*/) {}

void FirebaseEvents::SignUpEvent(const std::string& method, const CustomFields& extraFields) {
  LogEvent("sign_up", extraFields.With("method", method));
}

}  // namespace Brackenhold::inline Foundation
