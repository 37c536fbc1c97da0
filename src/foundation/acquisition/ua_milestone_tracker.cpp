/*
 * Turns the start of analytics and the ad callbacks into milestone reports. Wire subscribes to the
 * start once per run, and OnILRD brings revenue into the base currency before it is added up.
 */
#include "foundation/acquisition/ua_milestone_tracker.h"

#include "engine/core/per_run.h"
#include "foundation/acquisition/ua_milestones.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/money/exchange_rate_helper.h"

namespace Brackenhold::inline Foundation::UaMilestoneTracker {
namespace {

/// Its subscriptions were made in this run.
PerRun<bool> _wired;

void OnAnalyticsInitCalled() {
  const int session = AnalyticsPrefs::SessionCount();
  // A count below 2 makes today the install day if none is recorded; a higher one marks the day as
  // unknown.
  UaMilestones::ReportSessionStart(session < 2);
  UaMilestones::ReportSession(session);
}

std::optional<double> TryConvertToBaseCurrency(const AdImpression& metaData, const ExchangeRate& rialRate) {
  constexpr std::string_view kContext = "UaMilestoneTracker";
  // Missing revenue comes back as an empty result, and revenue that needs no conversion comes back
  // unchanged.
  if (!metaData.revenue || !ExchangeRateHelper::ShouldConvertCurrency(metaData.currency)) return metaData.revenue;
  // Without a usable rate the impression is dropped, as its raw amount would distort the total.
  if (!IsUsable(ExchangeRateHelper::ValidateExchangeRate(rialRate, kContext))) return std::nullopt;
  return ExchangeRateHelper::ConvertCurrency(*metaData.revenue, rialRate, kContext,
                                             metaData.adNetwork.empty() ? "Unknown" : metaData.adNetwork);
}

}  // namespace

void Wire() {
  if (*_wired) return;
  *_wired = true;
  AnalyticsManager::OnInitCalled->Add(&OnAnalyticsInitCalled);
  // If analytics was started before this call, the handler has missed the event and is run
  // directly.
  if (AnalyticsManager::InitCalled()) OnAnalyticsInitCalled();
}

void OnRewardAdCompleted() { UaMilestones::ReportRewardedAdCompleted(); }

void OnILRD(const AdImpression& metaData, const ExchangeRate& rialRate) {
  if (!metaData.isPriceDisclosed || AnalyticsPrefs::UserDebugMode()) return;
  if (const auto amount = TryConvertToBaseCurrency(metaData, rialRate))
    UaMilestones::ReportAdRevenue(static_cast<float>(*amount));
}

}  // namespace Brackenhold::inline Foundation::UaMilestoneTracker
