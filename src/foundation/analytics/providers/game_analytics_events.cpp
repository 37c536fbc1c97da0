/*
 * Sends game events to GameAnalytics through calls that match its own event kinds. Initialize
 * passes the user id, starts the service, applies the consent and only then opens the
 * `_isInitialized` gate; reports made earlier are dropped. Enumerations are converted by number,
 * prices become whole cents, and design names are fitted to the limits that the class declares.
 * Custom fields travel as JSON.
 */
#include "foundation/analytics/providers/game_analytics_events.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/analytics/event_name.h"
#include "foundation/logging/my_debug.h"
#include "foundation/money/decimal.h"
#include "platform/analytics/game_analytics.h"

namespace Brackenhold::inline Foundation {
namespace {

using Platform::GameAnalyticsErrors;
using Platform::GameAnalyticsFlowType;
using Platform::GameAnalyticsProgression;

constexpr char kUndefinedErrorArgument[] =
    "<color=red> ********* GameAnalytics Implementation error event:: undefined argument   </color>";
constexpr char kUndefinedResourceArgument[] =
    "<color=red> ********* GameAnalytics Implementation resource event:: undefined argument   </color>";
// Custom dimensions are numbered from 1 to this.
constexpr int kDimensionCount = 3;

Platform::IGameAnalytics& GameAnalytics() { return Service<Platform::IGameAnalytics>(); }

/// Our enumerations and the service's give the same meaning the same number.
template <class Theirs, class Ours>
Theirs Convert(Ours value) {
  // A value outside our enumeration becomes Undefined, which error and resource events test for
  // before sending.
  return IsEnumMember(value) ? static_cast<Theirs>(value) : Theirs::Undefined;
}

Json FieldsOf(const std::optional<CustomFields>& fields) { return fields ? fields->ToJson() : Json(); }

/// Halves go to the even neighbour. None when the cents do not fit.
std::optional<int> ToCents(double amount) {
  const std::optional<double> cents = MultiplyDecimals(amount, 100);
  // The range is tested on the rounded number: 21,474,836.47 gives 2,147,483,647 and fits, one
  // cent more does not. A price of 0.125 is 12.5 cents and becomes 12.
  if (!cents || std::nearbyint(*cents) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(std::nearbyint(*cents));
}

}  // namespace

void GameAnalyticsEvents::Initialize() {
  SetUserIdentifier();  // The service takes an id only before it starts.
  GameAnalytics().Start();
  SetConsents();
  // Set after the start, so no report can reach a service that has not been started.
  _isInitialized = true;
}

void GameAnalyticsEvents::SetUserIdentifier() {
  if (const std::string id = AnalyticsPrefs::CustomUserId(); !id.empty()) GameAnalytics().SetCustomId(id);
}

// The stored answer is read at each call, so a changed consent takes effect only when this is
// called again.
void GameAnalyticsEvents::SetConsents() { GameAnalytics().SetSubmissionEnabled(AnalyticsPrefs::GDPRConsent()); }

void GameAnalyticsEvents::ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) {
  if (!_isInitialized || severity < BrackenholdErrorSeverity::WarningSeverity) return;
  const auto mapped = Convert<GameAnalyticsErrors>(severity);
  if (mapped == GameAnalyticsErrors::Undefined) return Log::Info(kUndefinedErrorArgument);
  GameAnalytics().SendError(mapped, message);
}

void GameAnalyticsEvents::UserSegmentation(const std::string& /*name*/, const std::string& property, int dimension) {
  // The service gets the number of the dimension, not the name; a number outside 1 to 3 is ignored
  // without a log.
  if (_isInitialized && dimension >= 1 && dimension <= kDimensionCount)
    GameAnalytics().SetCustomDimension(dimension, property);
}

void GameAnalyticsEvents::ResourceEvent(const ResourceReport& report) {
  if (!_isInitialized) return;
  const auto flow = Convert<GameAnalyticsFlowType>(report.flowType);
  if (flow == GameAnalyticsFlowType::Undefined) return MyDebug::Verbose(kUndefinedResourceArgument);
  GameAnalytics().SendResource(flow, report.currency, report.amount, report.itemType, report.itemId);
}

void GameAnalyticsEvents::BusinessEvent(const BusinessReport& report) {
  if (!_isInitialized) return;
  if (!report.IsValid()) return MyDebug::LogWarning(BusinessReport::kInvalidWarning, report.paymentSDK);
  const std::optional<int> cents = ToCents(report.amount);
  if (!cents) {
    return MyDebug::LogError(
        "[GameAnalytics] BusinessEvent: Amount {0} is too large for int32 conversion (cents). Event dropped to prevent "
        "crash.",
        report.amount);
  }
  const Platform::GameAnalyticsPurchase purchase{report.currency, *cents, report.itemType, report.itemId,
                                                 report.cartType};
  // A store purchase carries its receipt but not the custom data; another purchase carries the
  // custom data, or empty fields when there are none, but not the receipt.
  if (report.IsOfficialStore()) {
    GameAnalytics().SendGooglePlayPurchase(purchase, report.receipt);
  } else {
    GameAnalytics().SendPurchase(purchase, report.customData.value_or(CustomFields()).ToJson());
  }
}

void GameAnalyticsEvents::DesignEvent(const DesignReport& report) {
  if (!_isInitialized) return;
  // Two steps of 40 units are cut to 31 each and joined into 63 with the separator; the whole name
  // is cut only above 164.
  GameAnalytics().SendDesign(Utils::GetEventName(*this, report.eventSteps), report.value,
                             FieldsOf(report.customFields));
}

void GameAnalyticsEvents::ProgressionEvent(const ProgressionReport& report) {
  if (!_isInitialized) return;
  GameAnalytics().SendProgression({Convert<GameAnalyticsProgression>(report.progressionStatus), report.levelType,
                                   report.levelNumber, report.score, FieldsOf(report.customFields)});
}

void GameAnalyticsEvents::NonLevelProgressionEvent(BrackenholdNonLevelStatus status,
                                                   const std::string& progressionType) {
  if (!_isInitialized) return;
  // Only the status and the first progression part are given; the remaining members keep their
  // defaults.
  GameAnalytics().SendProgression(
      {.status = Convert<GameAnalyticsProgression>(status), .progression01 = progressionType});
}

void GameAnalyticsEvents::SignUpEvent(const std::string& method, const CustomFields& extraFields) {
  // The fixed name skips GetEventName, as its 10 units are well under the step limit of 32.
  if (_isInitialized)
    GameAnalytics().SendDesign("bh_sign_up", std::nullopt, extraFields.With("method", method).ToJson());
}

}  // namespace Brackenhold::inline Foundation
