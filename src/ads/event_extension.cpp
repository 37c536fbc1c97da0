/*
 * Sends ad records to the analytics services. LogAdEvent() takes actions: it remembers load
 * errors, decides how much of the event to report, and passes it to the running sinks under a
 * standard and sometimes a legacy name. LogIlrd() takes revenue records: it filters them, converts
 * the currency where needed and hands the result to a second list of sinks. Each sink puts the
 * record into its own service's terms. Nothing is queued, so a sink that is not running misses the
 * event.
 */
#include "ads/event_extension.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>

#include "backend/data/config/exchange_rates.h"
#include "engine/core/json_tree.h"
#include "engine/core/per_run.h"
#include "engine/core/service.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/analytics/providers/app_metrica_events.h"
#include "foundation/analytics/providers/firebase_events.h"
#include "foundation/analytics/providers/firebase_parameters.h"
#include "foundation/analytics/providers/game_analytics_events.h"
#include "foundation/logging/my_debug.h"
#include "foundation/money/exchange_rate_helper.h"
#include "platform/analytics/app_metrica.h"
#include "platform/analytics/firebase.h"
#include "platform/analytics/game_analytics.h"

namespace Brackenhold::Ads {
namespace {

using Platform::GameAnalyticsAdAction;
using Platform::GameAnalyticsAdError;
using Platform::GameAnalyticsAdType;

template <class Provider>
bool IsProviderRunning() {
  // A missing provider and one that is not initialized both count as not running.
  const Provider* provider = AnalyticsManager::GetRunningService<Provider>();
  return provider && provider->IsInitialized();
}

// Sends the prepared fields for revenue and actions alike. Standard events reuse the legacy path
// and with it the test for an empty name.
class FirebaseExtension final : public IAdEventExtension {
 public:
  void LogILRD(const AdIlrdMetaData& record, const CustomFields& dataDict) override {
    MyDebug::Verbose(" Ad ILRD sent to Firebase: {} - {} - {}", "ad_impression", EnumName(record.adType),
                     record.ADNetwork);
    Service<Platform::IFirebase>().LogEvent("ad_impression", ConvertToFirebaseParameters(dataDict));
  }
  void LogEvent(const AdActionMetaData& /*record*/, const CustomFields& dataDict,
                const std::string& suggestedName) override {
    LogLegacyEvent(suggestedName, dataDict);
  }
  void LogLegacyEvent(const std::string& eventName, const CustomFields& dataDict) override {
    if (!eventName.empty()) Service<Platform::IFirebase>().LogEvent(eventName, ConvertToFirebaseParameters(dataDict));
  }
  bool IsInitialized() const override { return IsProviderRunning<FirebaseEvents>(); }
  std::string_view Name() const override { return "AdsEventControllerFirebaseExtension"; }
};

// Types without a case count as Other, so their revenue is still reported.
Platform::AppMetricaAdType AppMetricaTypeOf(AdType adType) {
  switch (adType) {
    case AdType::Interstitial: return Platform::AppMetricaAdType::Interstitial;
    case AdType::Rewarded: return Platform::AppMetricaAdType::Rewarded;
    case AdType::Banner: return Platform::AppMetricaAdType::Banner;
    case AdType::Native: return Platform::AppMetricaAdType::Native;
    default: return Platform::AppMetricaAdType::Other;
  }
}

// Builds a typed revenue report from the record itself, not from the prepared fields, while events
// go out as a name with JSON text.
class AppMetricaExtension final : public IAdEventExtension {
 public:
  void LogILRD(const AdIlrdMetaData& record, const CustomFields& /*dataDict*/) override {
    // A missing amount is not the same as zero: an optional that holds 0 passes this test and is
    // reported.
    if (!record.Revenue) return;
    MyDebug::Verbose("Ad ILRD sent to AppMetrica: {} - {}", EnumName(record.adType), record.ADNetwork);
    // fmt writes the shortest text that reads back as the same double, so 0.0125 becomes "0.0125"
    // and is not cut to fixed decimals.
    Service<Platform::IAppMetrica>().ReportAdRevenue({.revenue = fmt::format("{}", *record.Revenue),
                                                      .currency = record.Currency,
                                                      .adType = AppMetricaTypeOf(record.adType),
                                                      .adNetwork = record.ADNetwork,
                                                      .adUnitName = record.ADUnitName,
                                                      .precision = std::string(EnumName(record.priceAccuracy))});
  }
  void LogEvent(const AdActionMetaData& /*record*/, const CustomFields& dataDict,
                const std::string& suggestedName) override {
    LogLegacyEvent(suggestedName, dataDict);
  }
  void LogLegacyEvent(const std::string& eventName, const CustomFields& dataDict) override {
    if (!eventName.empty()) Service<Platform::IAppMetrica>().ReportEvent(eventName, dataDict.ToJson().Dump());
  }
  bool IsInitialized() const override { return IsProviderRunning<AppMetricaEvents>(); }
  std::string_view Name() const override { return "AdsEventControllerAppMetricaExtension"; }
};

// Actions without a case, such as FailedLoad, become Undefined.
GameAnalyticsAdAction GameAnalyticsActionOf(AdAction action) {
  switch (action) {
    case AdAction::Show: return GameAnalyticsAdAction::Show;
    case AdAction::FailedShow: return GameAnalyticsAdAction::FailedShow;
    case AdAction::Loaded: return GameAnalyticsAdAction::Loaded;
    case AdAction::Clicked: return GameAnalyticsAdAction::Clicked;
    case AdAction::RewardReceived: return GameAnalyticsAdAction::RewardReceived;
    case AdAction::Request: return GameAnalyticsAdAction::Request;
    default: return GameAnalyticsAdAction::Undefined;
  }
}

GameAnalyticsAdType GameAnalyticsTypeOf(AdType adType) {
  switch (adType) {
    case AdType::Interstitial: return GameAnalyticsAdType::Interstitial;
    case AdType::Rewarded: return GameAnalyticsAdType::RewardedVideo;
    case AdType::Banner: return GameAnalyticsAdType::Banner;
    default: return GameAnalyticsAdType::Undefined;
  }
}

// Several errors share one target: LimitReached and Privacy, for example, both become
// InvalidRequest. None and Undefined end as Undefined, which LogEvent() below treats as nothing to
// attach.
GameAnalyticsAdError GameAnalyticsErrorOf(AdError error) {
  switch (error) {
    case AdError::Unknown: return GameAnalyticsAdError::Unknown;
    case AdError::Offline: return GameAnalyticsAdError::Offline;
    case AdError::NoFill:
    case AdError::NetworkError: return GameAnalyticsAdError::NoFill;
    case AdError::InternalError: return GameAnalyticsAdError::InternalError;
    case AdError::InvalidRequest:
    case AdError::LimitReached:
    case AdError::Privacy:
    case AdError::ConfigurationError: return GameAnalyticsAdError::InvalidRequest;
    case AdError::UnableToPrecache: return GameAnalyticsAdError::UnableToPrecache;
    default: return GameAnalyticsAdError::Undefined;
  }
}

// Takes action events and ignores revenue and legacy names. The action, type and placement in the
// typed ad replace the event name the other sinks use.
class GameAnalyticsExtension final : public IAdEventExtension {
 public:
  void LogILRD(const AdIlrdMetaData& /*record*/, const CustomFields& /*dataDict*/) override {}
  void LogEvent(const AdActionMetaData& record, const CustomFields& dataDict,
                const std::string& /*suggestedName*/) override {
    Platform::GameAnalyticsAd ad{.action = GameAnalyticsActionOf(record.adAction),
                                 .type = GameAnalyticsTypeOf(record.adType),
                                 .sdkName = record.MediationName(),
                                 .placement = std::string(EnumName(AdEventMetaData::GetCurrentAdPlace(record.adType)))};
    // The last load failure tells more than the show failure's own error.
    if (ad.action == GameAnalyticsAdAction::FailedShow) {
      // This is the latest load failure of any ad type. After a NoFill failure a failed show is
      // sent with NoFill; if no load has failed yet, the result is Undefined and the error stays
      // unset.
      const GameAnalyticsAdError error = GameAnalyticsErrorOf(EventExtension::LastAdLoadError());
      if (error != GameAnalyticsAdError::Undefined) ad.error = error;
    }
    Service<Platform::IGameAnalytics>().SendAd(ad, dataDict.ToJson());
    MyDebug::Verbose("Ad Event sent to GA: {} - {} - {} - {} - {}", EnumName(ad.action), EnumName(ad.type), ad.sdkName,
                     ad.placement, ad.error ? EnumName(*ad.error) : "Undefined");
  }
  void LogLegacyEvent(const std::string& /*eventName*/, const CustomFields& /*dataDict*/) override {}
  bool IsInitialized() const override { return IsProviderRunning<GameAnalyticsEvents>(); }
  std::string_view Name() const override { return "AdsEventControllerGameAnalyticsExtension"; }
};

using Sinks = std::vector<std::unique_ptr<IAdEventExtension>>;

Sinks MakeSinks() {
  Sinks sinks;
  sinks.push_back(std::make_unique<FirebaseExtension>());
  sinks.push_back(std::make_unique<AppMetricaExtension>());
  sinks.push_back(std::make_unique<GameAnalyticsExtension>());
  return sinks;
}

// Both lists hold the same kinds of sink in separate objects: `extensions` gets the actions and
// `ilrdExtensions` the revenue records.
struct State {
  AdError lastAdLoadError = AdError::None;
  // Standing conditions already met in this run, one entry for each mix of action, type and error.
  std::set<std::tuple<AdAction, AdType, AdError>> reportedConditions;
  Sinks extensions = MakeSinks();
  Sinks ilrdExtensions = MakeSinks();
};
PerRun<State> state;

// Actions outside this list, such as Show and Clicked, are reported in full unless the format
// itself is heavy.
constexpr std::array heavyEvents{AdAction::Undefined,  AdAction::Request,    AdAction::Loaded,
                                 AdAction::FailedLoad, AdAction::FailedShow, AdAction::Closed};
// A banner is heavy whatever its action, and as it is not among the diagnostic formats below, its
// actions never reach the sinks.
constexpr std::array heavyFormatEvents{AdType::Banner};
// The exception to the heavy rule: if both the action and the format are listed, the event still
// goes out under its standard name.
constexpr std::array WaterfallDiagnosticEvents{AdAction::Request, AdAction::Loaded, AdAction::FailedLoad,
                                               AdAction::FailedShow};
constexpr std::array WaterfallDiagnosticFormats{AdType::Rewarded, AdType::Interstitial};
/// Failures that last while they last: each kind is reported once per run.
constexpr std::array StandingConditionErrors{AdError::Offline};

template <class T, std::size_t N>
bool IsIn(const std::array<T, N>& set, T value) {
  return std::ranges::find(set, value) != set.end();
}

/// Names the sinks that are not yet running; they miss this event.
void LogSkipped(const Sinks& sinks, std::string_view what) {
  std::vector<std::string_view> waiting;
  for (const auto& sink : sinks) {
    if (!sink->IsInitialized()) waiting.push_back(sink->Name());
  }
  if (!waiting.empty()) {
    MyDebug::Info(" {} not sent to {} because they are not initialized.", what,
                  fmt::format("{}", fmt::join(waiting, ", ")));
  }
}

void SendStandard(const AdActionMetaData& record, const CustomFields& fields) {
  const std::string name = AdEnumsExtensions::GetAdEventName(record.adAction);
  MyDebug::Verbose(" Standard ad event sent: {}", name);
  LogSkipped(state->extensions, fmt::format("Ad event {}", name));
  for (const auto& sink : state->extensions) {
    if (sink->IsInitialized()) sink->LogEvent(record, fields, name);
  }
}

// Takes the fields by value, so that "Mediation" can be added without changing the caller's set.
void SendLegacy(const AdActionMetaData& record, CustomFields fields) {
  const std::string name = AdEnumsExtensions::GetAdEventNameLegacy(record.adAction, record.adType);
  // An empty name means that this action and type have no legacy event.
  if (name.empty()) return;
  MyDebug::Verbose(" Legacy ad event sent: {}", name);
  fields.Set("Mediation", record.MediationName());
  LogSkipped(state->extensions, fmt::format("Ad event {}", name));
  for (const auto& sink : state->extensions) {
    if (sink->IsInitialized()) sink->LogLegacyEvent(name, fields);
  }
}

}  // namespace

namespace EventExtension {

AdError LastAdLoadError() { return state->lastAdLoadError; }

// A heavy event gets through only as a diagnostic one. Rewarded with Show is Full, Interstitial
// with Loaded is StandardOnly, and both Rewarded with Closed and Banner with Show are None.
AdEventReporting ClassifyReporting(const AdActionMetaData& record) {
  if (!IsIn(heavyFormatEvents, record.adType) && !IsIn(heavyEvents, record.adAction)) return AdEventReporting::Full;
  if (IsIn(WaterfallDiagnosticFormats, record.adType) && IsIn(WaterfallDiagnosticEvents, record.adAction)) {
    return AdEventReporting::StandardOnly;
  }
  return AdEventReporting::None;
}

// Asking also records the condition, so this must be called once per event; a second call for the
// same event would answer true.
bool IsRepeatedStandingCondition(const AdActionMetaData& record) {
  if (!IsIn(StandingConditionErrors, record.adError)) return false;
  // emplace() tells whether the entry is new. The first Offline load failure of a rewarded ad
  // gives false here, the next one gives true, and the same failure of an interstitial counts as
  // new again.
  return !state->reportedConditions.emplace(record.adAction, record.adType, record.adError).second;
}

void LogAdEvent(const AdActionMetaData& record) {
  // Stored ahead of the filter, so failures that are not reported, such as a banner's, also count
  // as the last load error.
  if (record.adAction == AdAction::FailedLoad) state->lastAdLoadError = record.adError;
  const CustomFields fields = record.ToDictionary();
  MyDebug::Verbose(" Generated data: {}", fields.ToJson().Dump());
  const AdEventReporting reporting = ClassifyReporting(record);
  // The order matters: for None the second test is skipped, so a condition is marked as reported
  // only when its event is about to be sent.
  if (reporting == AdEventReporting::None || IsRepeatedStandingCondition(record)) {
    MyDebug::Verbose(" Heavy ad event received: {} - {} - {}", EnumName(record.adAction), EnumName(record.adType),
                     record.MediationName());
  } else {
    MyDebug::Info(" Ad Event received: {} - {} - {}", EnumName(record.adAction), EnumName(record.adType),
                  record.MediationName());
    SendStandard(record, fields);
    if (reporting == AdEventReporting::Full) SendLegacy(record, fields);
  }
  // Cleared after the sends, because GameAnalyticsExtension asks for the current ad place while it
  // sends.
  if (record.adType == AdType::Interstitial) LastPlaces().LastInterstitialAdPlace = AdPlace::Unknown;
  if (record.adType == AdType::Rewarded) LastPlaces().LastRewardedAdPlace = AdPlace::Unknown;
}

// Gives the record unchanged if its currency needs no conversion or it has no amount, a converted
// copy, or nothing if the rate is unusable or the conversion fails. On nothing LogIlrd() drops the
// record, so no sink gets an amount that should have been converted and was not.
std::optional<AdIlrdMetaData> TranslateToKnownCurrencies(const AdIlrdMetaData& record) {
  if (!ExchangeRateHelper::ShouldConvertCurrency(record.Currency) || !record.Revenue) return record;
  const ExchangeRate& rate = Pelm::Config::ExchangeRatesPrefs::IRRExchangeRate();
  if (!ExchangeRateHelper::IsUsable(ExchangeRateHelper::ValidateExchangeRate(rate, "EventExtension"))) {
    return std::nullopt;
  }
  const std::optional<double> converted = ExchangeRateHelper::ConvertCurrency(
      *record.Revenue, rate, "EventExtension", record.ADNetwork.empty() ? "Unknown" : record.ADNetwork);
  if (!converted) return std::nullopt;
  // Works on a copy, so the caller's record stays as it was. Amount and currency change together,
  // because either alone would misstate the revenue.
  AdIlrdMetaData result = record;
  result.Revenue = converted;
  // A rate that names no base currency leaves the code empty.
  result.Currency = rate.base_currency ? rate.base_currency->code : std::string();
  return result;
}

void LogIlrd(const AdIlrdMetaData& record) {
  // A price of undisclosed accuracy is not counted as revenue, so the record stops before any
  // conversion or sink.
  if (record.priceAccuracy == PriceAccuracy::Undisclosed) return;
  if (AnalyticsPrefs::UserDebugMode()) return MyDebug::Verbose(" Ignoring ILRD event because UserDebugMode is enabled");
  MyDebug::Verbose(" Generated data: {}", record.ToDictionary().ToJson().Dump());
  LogSkipped(state->ilrdExtensions, "Ad ILRD");
  const std::optional<AdIlrdMetaData> converted = TranslateToKnownCurrencies(record);
  if (!converted) return;
  // Built from the converted record, so sinks that read the fields and sinks that read the record
  // get the same amount.
  const CustomFields fields = converted->ToDictionary();
  MyDebug::Verbose(" Regenerated ILRD data after conversion: {}", fields.ToJson().Dump());
  for (const auto& sink : state->ilrdExtensions) {
    if (!sink->IsInitialized()) continue;
    // The cast picks out the Firebase sink by its type; the other sinks still get AdMob records.
    // The network name must match exactly for the skip to apply.
    if (converted->ADNetwork == "AdMob" && dynamic_cast<const FirebaseExtension*>(sink.get())) {
      MyDebug::Verbose(" Skipped sending AdMob ILRD to Firebase to prevent duplicate revenue tracking.");
      continue;
    }
    sink->LogILRD(*converted, fields);
  }
}

}  // namespace EventExtension

}  // namespace Brackenhold::Ads
