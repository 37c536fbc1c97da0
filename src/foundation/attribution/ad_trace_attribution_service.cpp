/*
 * Turns the game's attribution calls into AdTrace events. Initialize starts the client at most
 * once per object and sets the two switches that decide whether plain events and revenue events
 * may go out. Each tracking method asks MayTrack first, which reads that shared state, and then
 * builds an event from its arguments and a token. An event refused on the way is logged and
 * dropped, not kept for later, so Initialize has to come first.
 */
#include "foundation/attribution/ad_trace_attribution_service.h"

#include "engine/core/format.h"
#include "engine/core/service.h"
#include "engine/storage/settings.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/attribution/attribution.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "platform/analytics/ad_trace.h"
#include "platform/device.h"

namespace Brackenhold::inline Foundation {
namespace {

// The resource events' tokens are plain names, not tokens issued per event.
constexpr char sourceEventNameToken[] = "source_token";
constexpr char sinkEventNameToken[] = "sink_token";

const Json& AttributionSettings() { return Settings::Section("attribution"); }

/// Logs that `operation` is ignored when `applies`, and gives `applies` back.
bool Ignores(std::string_view operation, bool applies, std::string_view reason) {
  if (applies) MyDebug::Verbose("[AdTraceHelper] - Ignoring event {} because {}", operation, reason);
  return applies;
}

// Initialize stops here on an iPhone too, so the client is never started there and `_initCalled`
// stays false.
bool IgnoresOnThisPlatform(std::string_view operation) {
  return Ignores(operation, Platform::IsIPhone(), "platform is not supported");
}

// Asked for ad revenue, purchases and resource events, so that play in debug mode does not add to
// those figures. Custom tokens, level starts and tutorial steps do not ask it and go out in debug
// mode as well.
bool IgnoresInDebugMode(std::string_view operation) {
  return Ignores(operation, AnalyticsPrefs::UserDebugMode(), "UserDebugMode is enabled");
}

// The secrets are keyed by the store's enum name: Store::Myket looks under "secretInfos", then
// "Myket". A store without a usable entry gives none, and the client is then started without a
// secret.
std::optional<Platform::AdTraceSecretInfo> TryGetSecretInfoForStore(Store store) {
  return TryFromJson<Platform::AdTraceSecretInfo>(AttributionSettings()["secretInfos"][EnumName(store)]);
}

void Track(const Platform::AdTraceEvent& event) { Service<Platform::IAdTrace>().Track(event); }

}  // namespace

// With `enableAdTrace` off this returns before anything is changed, the switches included. If the
// client was never started, MayTrack goes on refusing every event.
void AdTraceAttributionService::Initialize(const AnalyticsConfig& config) {
  if (!config.enableAdTrace) return;
  // The switches are set before the check for an earlier start, so a second call with a new config
  // still changes what may be sent although it does not start the client again.
  SetCanTrackEvents(config.adTracecanTrackEvents);
  SetCanTrackRevenueEvents(config.adTracecanTrackRevEvents);
  if (IgnoresOnThisPlatform("Initialize") || _initCalled) return;

  const Store store = Utils::GetStore();
  const Platform::AdTraceLaunch launch{.appToken = AttributionSettings()["appToken"].ToString(),
                                       .appSecret = TryGetSecretInfoForStore(store)};
  if (launch.appSecret) MyDebug::Verbose("[AdTraceHelper] - App secret set for store {}", store);
  Service<Platform::IAdTrace>().Start(launch);
  // Set only after Start has returned: if Start throws, the flag stays false and a later
  // Initialize tries again.
  _initCalled = true;
  MyDebug::Verbose("[AdTraceHelper] - testing Initialize initCalled={0}", ToText(_initCalled));
}

void AdTraceAttributionService::SetCanTrackEvents(bool canTrack) {
  _canTrackEvents = canTrack;
  MyDebug::Verbose("[AdTraceHelper] - SetCanTrackEvents canTrack={0}", ToText(canTrack));
}

void AdTraceAttributionService::SetCanTrackRevenueEvents(bool canTrack) {
  _canTrackRevEvents = canTrack;
  MyDebug::Verbose("[AdTraceHelper] - SetCanTrackRevenueEvents canTrack={0}", ToText(canTrack));
}

// Asks in turn for the platform, the start and the switch that belongs to `kind`. Ad revenue and
// purchases share the revenue switch, and everything else hangs on the event switch. With
// `_canTrackEvents` false and `_canTrackRevEvents` true, TrackRevenue passes while TrackLevelStart
// is dropped.
bool AdTraceAttributionService::MayTrack(std::string_view operation, Kind kind) const {
  static constexpr char kTooEarly[] =
      "AdTraceEvents: {} called before Initialize. Please make sure to call Initialize before sending events.";
  // The platform comes before the start check because `_initCalled` is never set on an iPhone. The
  // other way round, each event there would log a warning or an error about a missing Initialize
  // instead of one verbose line.
  if (IgnoresOnThisPlatform(operation)) return false;
  if (!_initCalled) {
    // A purchase that comes too early is logged as an error, since real income goes unreported;
    // other kinds get a warning. Both are lost.
    kind == Kind::Purchase ? MyDebug::LogError(kTooEarly, operation) : MyDebug::LogWarning(kTooEarly, operation);
    return false;
  }
  // Ignores answers true when the event is to be dropped, so it is handed the switch negated and
  // its answer is negated again.
  return kind == Kind::Event ? !Ignores(operation, !_canTrackEvents, "CanTrackEvents is false")
                             : !Ignores(operation, !_canTrackRevEvents, "CanTrackRevEvents is false");
}

void AdTraceAttributionService::TrackAdRevenue(const AdImpression& metaData) {
  if (!MayTrack("TrackAdRevenue", Kind::AdRevenue)) return;
  // Tests whether a revenue is present, not how large it is: an impression worth 0 passes if it
  // has a currency. The log line at the end dereferences the revenue and relies on this check.
  if (!metaData.revenue || metaData.currency.empty()) {
    return MyDebug::LogWarning(
        "AdTraceEvents: TrackAdRevenue called with null metaData, revenue or currency. Revenue and currency are "
        "required to track ad revenue.");
  }
  // Comes after the input check, so incomplete impressions are still warned about in debug mode.
  if (IgnoresInDebugMode("TrackAdRevenue")) return;
  Track({.token = Attribution::EventToken("ad_revenue_event_token"),
         .revenue = metaData.revenue,
         .currency = metaData.currency,
         .values = {
             {"ad_network", metaData.adNetwork}, {"ad_unit_name", metaData.adUnitName}, {"ad_type", metaData.adType}}});
  MyDebug::Verbose("[AdTraceHelper] - testing TrackAdRevenue metaData={} {} network={} unit={} type={}",
                   *metaData.revenue, metaData.currency, metaData.adNetwork, metaData.adUnitName, metaData.adType);
}

// The log calls this operation TrackCustomToken, which is the name to search for there. The token
// is the caller's own and is not looked up in the settings.
void AdTraceAttributionService::TrackToken(const std::string& token, const CustomFields& parameters) {
  if (!MayTrack("TrackCustomToken")) return;
  if (token.empty()) {
    return MyDebug::LogWarning(
        "AdTraceEvents: TrackCustomToken called with null or empty event token. Please provide a valid event token to "
        "track the event.");
  }
  Platform::AdTraceEvent event{.token = token};
  for (const auto& [name, value] : parameters) {
    // A field without a value is left out of the event instead of being sent as an empty text.
    if (value.HasValue()) event.values.emplace_back(name, value.ToString());
  }
  Track(event);
  MyDebug::Verbose("[AdTraceHelper] - testing TrackCustomToken parameters={}", parameters.Count());
}

// Only levels listed under "levelStartTokens" are reported, keyed by the number as text: level 5
// looks for "5". Any other level sends nothing and logs the levels that are listed.
void AdTraceAttributionService::TrackLevelStart(int level) {
  if (!MayTrack("TrackLevelStart")) return;
  const Json& tokens = AttributionSettings()["levelStartTokens"];
  if (const Json* token = tokens.Find(std::to_string(level))) {
    Track({.token = token->ToString(), .values = {{"level", std::to_string(level)}}});
    return MyDebug::Verbose("[AdTraceHelper] - testing TrackLevelStart level={0}", level);
  }
  // Gathered only for the message: entries named "1" and "5" are shown as "1, 5".
  std::vector<std::string> levels;
  for (const JsonMember& member : tokens.Members()) levels.push_back(member.name);
  MyDebug::Verbose(
      "AdTraceEvents: TrackLevelStart called with unsupported level {0}. Please make sure to use one of the supported "
      "levels: {1}",
      level, Text::Join(levels, ", "));
}

// Amount and currency go out as they come. Unlike TrackAdRevenue, nothing here checks them, so the
// caller must fill in both.
void AdTraceAttributionService::TrackRevenue(const BusinessReport& purchase, const std::string& transactionId) {
  if (!MayTrack("TrackRevenue", Kind::Purchase) || IgnoresInDebugMode("TrackRevenue")) return;
  Track({.token = Attribution::EventToken("purchase_event_token"),
         .revenue = purchase.amount,
         .currency = purchase.currency,
         .transactionId = transactionId,
         .values = {{"item_type", purchase.itemType},
                    {"item_id", purchase.itemId},
                    {"cart_type", purchase.cartType},
                    {"payment_sdk", EnumName(purchase.paymentSDK)}}});
  MyDebug::Verbose(
      "[AdTraceHelper] - testing TrackRevenue currency={0} amount={1} itemType={2} itemId={3} cartType={4} "
      "paymentSDK={5} transactionId={6}",
      purchase.currency, purchase.amount, purchase.itemType, purchase.itemId, purchase.cartType, purchase.paymentSDK,
      transactionId);
}

void AdTraceAttributionService::TrackResourceEvent(BrackenholdResourceFlowType resourceFlow,
                                                   const std::string& resourceType, float amount,
                                                   const std::string& reason, const std::string& source) {
  using enum BrackenholdResourceFlowType;
  if (!MayTrack("TrackResourceEvent")) return;
  // The token below is chosen between two cases and takes whatever is not SourceFlow for a sink,
  // so any other value has to be turned away here.
  if (resourceFlow != SourceFlow && resourceFlow != SinkFlow) {
    return MyDebug::LogWarning(
        "AdTraceEvents: TrackResourceEvent called with undefined resource flow. Please specify a valid resource flow.");
  }
  if (IgnoresInDebugMode("TrackResourceEvent")) return;
  // The amount travels as a text value beside the reason and not in the event's revenue, so
  // resource flows do not count as income.
  Track({.token = resourceFlow == SourceFlow ? sourceEventNameToken : sinkEventNameToken,
         .values = {
             {"amount", ToText(amount)}, {"reason", reason}, {"source", source}, {"resource_type", resourceType}}});
  MyDebug::Verbose(
      "[AdTraceHelper] - testing TrackResourceEvent resourceFlow={0} resourceType={1} amount={2} reason={3} source={4}",
      resourceFlow, resourceType, amount, reason, source);
}

void AdTraceAttributionService::TrackTutorialStart() { TrackTutorial("TrackTutorialStart", "tutorialStartEventToken"); }

void AdTraceAttributionService::TrackTutorialFinish() {
  TrackTutorial("TrackTutorialFinish", "tutorialFinishEventToken");
}

// `operation` is the name that the log shows, and `milestone` is the key of the token in the
// settings. The two differ, so renaming one does not call for renaming the other.
void AdTraceAttributionService::TrackTutorial(std::string_view operation, std::string_view milestone) const {
  if (!MayTrack(operation)) return;
  Track({.token = Attribution::EventToken(milestone)});
  MyDebug::Verbose("[AdTraceHelper] - testing {}", operation);
}

}  // namespace Brackenhold::inline Foundation
