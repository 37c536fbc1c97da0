/*
 * Takes the game's calls to its analytics, crash reporting, attribution and consent services
 * without calling any vendor's SDK. Reports are turned into a call name with Json values and
 * handed to the Vendor constant of that service. A few calls also answer: Firebase's dependency
 * check, AppMetrica's activation and the consent questions, which read flags from the settings and
 * fall back to a default. Only the AppMetrica class keeps state, the activation it was last given.
 * InstallAnalyticsStandIns registers one object for each interface, so it has to run before the
 * game looks these services up.
 */
#include "platform/desktop/analytics/analytics_stand_ins.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/service.h"
#include "engine/storage/settings.h"
#include "platform/analytics/ad_trace.h"
#include "platform/analytics/app_metrica.h"
#include "platform/analytics/consent_answers.h"
#include "platform/analytics/firebase.h"
#include "platform/analytics/game_analytics.h"
#include "platform/desktop/consent_choice.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/vendor_entry.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr Vendor kFirebase{"firebase"};
// Crashlytics has a name apart from Firebase's, so the settings can treat the two differently.
constexpr Vendor kCrashlytics{"crashlytics"};
constexpr Vendor kAppMetrica{"appMetrica"};
constexpr Vendor kGameAnalytics{"gameAnalytics"};
constexpr Vendor kAdTrace{"adTrace"};
constexpr Vendor kConsent{"consent"};

// The overrides in this class and the ones below are private, which leaves the interface as the
// only way to call them: C++ checks access by the static type, so a call through IFirebase still
// compiles.
class FirebaseStandIn final : public IFirebase {
  Task<FirebaseDependencyStatus> CheckDependencies() override {
    kFirebase.Receive("checkDependencies");
    // Without a "ready" flag in the settings the fallback of true gives Available; only a flag of
    // false gives Unavailable. Nothing is awaited here, and co_return just wraps the answer in the
    // Task that the interface asks for.
    co_return kFirebase.Flag("ready", true) ? FirebaseDependencyStatus::Available
                                            : FirebaseDependencyStatus::Unavailable;
  }
  void SetUserId(const std::string& id) override { kFirebase.Receive("userId", {{"id", id}}); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    kFirebase.Receive("userProperty", {{"name", name}, {"value", value}});
  }
  void SetConsents(const FirebaseConsents& consents) override {
    kFirebase.Receive("consents", {{"analyticsStorage", consents.analyticsStorage},
                                   {"adPersonalization", consents.adPersonalization},
                                   {"adStorage", consents.adStorage},
                                   {"adUserData", consents.adUserData}});
  }
  void SetCollectionEnabled(bool isEnabled) override { kFirebase.Receive("collection", {{"enabled", isEnabled}}); }
  void LogEvent(const std::string& name, const FirebaseParameters& parameters) override {
    Json values = Json::Object();
    for (const FirebaseParameter& parameter : parameters) {
      // A parameter's value is a variant, and the visit builds the Json from whichever type it
      // holds, so a number is recorded as a number and not as text. An event without parameters
      // records an empty object.
      values.Set(parameter.name, std::visit([](const auto& value) { return Json(value); }, parameter.value));
    }
    kFirebase.Receive("event", {{"name", name}, {"parameters", values}});
  }
};

class CrashlyticsStandIn final : public ICrashlytics {
  void StartCollecting() override { kCrashlytics.Receive("start"); }
  void SetUserId(const std::string& id) override { kCrashlytics.Receive("userId", {{"id", id}}); }
  void Log(const std::string& message) override { kCrashlytics.Receive("log", {{"message", message}}); }
  void ReportNonFatal(const std::string& message) override { kCrashlytics.Receive("nonFatal", {{"message", message}}); }
};

class AppMetricaStandIn final : public IAppMetrica {
  void Activate(const AppMetricaActivation& activation) override {
    // Only whether a key was given is recorded, never the key itself. Keep it so when adding
    // fields.
    kAppMetrica.Receive("start", {{"hasApiKey", !activation.apiKey.empty()},
                                  {"firstActivationAsUpdate", activation.firstActivationAsUpdate}});
    // Stored before the event is raised, so a listener that calls Activation() from its handler
    // already finds the value. With "ready" set to false the value is still stored, but activated
    // is never raised.
    _activation = activation;
    if (kAppMetrica.Flag("ready", true)) activated.Raise();
  }
  // Empty until Activate has been called; a later activation replaces the earlier one.
  std::optional<AppMetricaActivation> Activation() const override { return _activation; }
  void SetUserProfileId(const std::string& id) override { kAppMetrica.Receive("userId", {{"id", id}}); }
  void ReportUserAttribute(const std::string& name, const std::string& value) override {
    kAppMetrica.Receive("userProperty", {{"name", name}, {"value", value}});
  }
  void ReportEvent(const std::string& name, const std::string& json) override {
    // The event's text is parsed so that its fields are recorded as a structure. Text that does
    // not parse is replaced by a default Json, so a malformed event is still recorded, under its
    // name but without its content.
    kAppMetrica.Receive("event", {{"name", name}, {"parameters", Json::TryParse(json).value_or(Json())}});
  }
  void ReportError(const std::string& message) override { kAppMetrica.Receive("error", {{"message", message}}); }
  void ReportRevenue(std::int64_t micros, const std::string& currency) override {
    // The amount goes on in millionths, undivided: a price of 1.50 arrives and is recorded as
    // 1500000.
    kAppMetrica.Receive("revenue", {{"micros", micros}, {"currency", currency}});
  }
  void ReportAdRevenue(const AppMetricaAdRevenue& revenue) override {
    kAppMetrica.Receive("adRevenue", {{"revenue", revenue.revenue},
                                      {"currency", revenue.currency},
                                      {"adType", EnumName(revenue.adType)},
                                      {"adNetwork", revenue.adNetwork},
                                      {"adUnitName", revenue.adUnitName},
                                      {"precision", revenue.precision}});
  }

  std::optional<AppMetricaActivation> _activation;
};

// Shared by both purchase calls below, so a field added here shows up in both records.
Json Describe(const GameAnalyticsPurchase& purchase) {
  return Json::Object({{"currency", purchase.currency},
                       {"cents", purchase.cents},
                       {"itemType", purchase.itemType},
                       {"itemId", purchase.itemId},
                       {"cartType", purchase.cartType}});
}

class GameAnalyticsStandIn final : public IGameAnalytics {
  void Start() override { kGameAnalytics.Receive("start"); }
  void SetCustomId(const std::string& id) override { kGameAnalytics.Receive("userId", {{"id", id}}); }
  void SetSubmissionEnabled(bool isEnabled) override { kGameAnalytics.Receive("collection", {{"enabled", isEnabled}}); }
  void SetCustomDimension(int dimension, const std::string& value) override {
    kGameAnalytics.Receive("dimension", {{"dimension", dimension}, {"value", value}});
  }
  void SendError(GameAnalyticsErrors severity, const std::string& message) override {
    // Enums are recorded by name here and below, so a record stays readable and does not change
    // meaning if the enum's values are renumbered.
    kGameAnalytics.Receive("error", {{"severity", EnumName(severity)}, {"message", message}});
  }
  void SendResource(GameAnalyticsFlowType flow, const std::string& currency, float amount, const std::string& itemType,
                    const std::string& itemId) override {
    kGameAnalytics.Receive("resource", {{"flow", EnumName(flow)},
                                        {"currency", currency},
                                        {"amount", amount},
                                        {"itemType", itemType},
                                        {"itemId", itemId}});
  }
  void SendPurchase(const GameAnalyticsPurchase& purchase, const Json& fields) override {
    kGameAnalytics.Receive("purchase", {{"purchase", Describe(purchase)}, {"fields", fields}});
  }
  void SendGooglePlayPurchase(const GameAnalyticsPurchase& purchase,
                              const std::optional<std::string>& receipt) override {
    // The receipt's text stays out of the record. An empty string still counts as a receipt, since
    // only the optional's presence is tested.
    kGameAnalytics.Receive("googlePlayPurchase",
                           {{"purchase", Describe(purchase)}, {"hasReceipt", receipt.has_value()}});
  }
  void SendDesign(const std::string& name, std::optional<float> value, const Json& fields) override {
    // The optional is passed on as it is, so an event sent without a number is not turned into one
    // with the value 0.
    kGameAnalytics.Receive("event", {{"name", name}, {"value", value}, {"fields", fields}});
  }
  void SendProgression(const GameAnalyticsProgress& progress) override {
    kGameAnalytics.Receive("progression", {{"status", EnumName(progress.status)},
                                           {"progression01", progress.progression01},
                                           {"progression02", progress.progression02},
                                           {"score", progress.score},
                                           {"fields", progress.fields}});
  }
  void SendAd(const GameAnalyticsAd& ad, const Json& fields) override {
    // An ad's error is optional and is dereferenced only when present. Both branches are spelled
    // as Json because the conditional operator needs one common type.
    kGameAnalytics.Receive("ad", {{"action", EnumName(ad.action)},
                                  {"type", EnumName(ad.type)},
                                  {"sdkName", ad.sdkName},
                                  {"placement", ad.placement},
                                  {"error", ad.error ? Json(EnumName(*ad.error)) : Json()},
                                  {"fields", fields}});
  }
};

class AdTraceStandIn final : public IAdTrace {
  void Start(const AdTraceLaunch& launch) override {
    // Token and secret are recorded as present or absent, by different tests: an empty token
    // counts as absent, but a secret that is set to an empty string counts as present.
    kAdTrace.Receive("start", {{"hasAppToken", !launch.appToken.empty()},
                               {"hasAppSecret", launch.appSecret.has_value()},
                               {"environment", EnumName(launch.environment)},
                               {"logLevel", EnumName(launch.logLevel)},
                               {"sendInBackground", launch.sendInBackground},
                               {"eventBuffering", launch.eventBuffering},
                               {"launchDeferredDeepLink", launch.launchDeferredDeepLink}});
  }
  void Track(const AdTraceEvent& event) override {
    Json values = Json::Object();
    // The event's own values go in an object of their own, so a value named "revenue" or
    // "currency" cannot collide with the fields of those names below.
    for (const auto& [name, value] : event.values) values.Set(name, value);
    kAdTrace.Receive("event", {{"token", event.token},
                               {"revenue", event.revenue},
                               {"currency", event.currency},
                               {"transactionId", event.transactionId},
                               {"values", values}});
  }
};

// Where the region asks, GDPR applies and the answers are the player's kept choice; an answer in the settings wins.
class ConsentAnswersStandIn final : public IConsentAnswers {
  // Every consent question passes through here. FailIfAsked comes before the flag is read, so a
  // failure set for a question takes effect even if an answer is set for it too. The fallback
  // counts only when the settings hold no answer.
  static bool Answer(std::string_view question, bool fallback) {
    kConsent.FailIfAsked(question);
    return kConsent.Flag(question, fallback);
  }
  // A player who has not chosen yet counts as having accepted. If the kept choice is a refusal and
  // the settings answer only "adStorage" with true, ad storage is allowed while the other
  // questions that come through here are refused. The choice is read again at each question, so a
  // changed one shows in the next answer.
  static bool Choice(std::string_view question) { return Answer(question, ConsentChoice::Accepted().value_or(true)); }

  // The fallback here is whether the consent form applies, not what the player chose, so a refusal
  // does not alter this answer.
  bool GdprApplies() const override { return Answer("gdprApplies", ConsentChoice::FormApplies()); }
  // The vendor's id is ignored: one answer, under "vendors", holds for all of them.
  bool HasVendorConsent(int /*vendorId*/) const override { return Choice("vendors"); }
  bool AllowsAdStorage() const override { return Choice("adStorage"); }
  bool AllowsAdPersonalization() const override { return Choice("adPersonalization"); }
  bool AllowsAdUserData() const override { return Choice("adUserData"); }
};

}  // namespace

// Each object is registered under its interface, since the classes themselves cannot be named
// outside this source file. A new service needs its class above and a line here.
void InstallAnalyticsStandIns() {
  Provide<IFirebase>(std::make_shared<FirebaseStandIn>());
  Provide<ICrashlytics>(std::make_shared<CrashlyticsStandIn>());
  Provide<IAppMetrica>(std::make_shared<AppMetricaStandIn>());
  Provide<IGameAnalytics>(std::make_shared<GameAnalyticsStandIn>());
  Provide<IAdTrace>(std::make_shared<AdTraceStandIn>());
  Provide<IConsentAnswers>(std::make_shared<ConsentAnswersStandIn>());
}

}  // namespace Brackenhold::Platform::Desktop
