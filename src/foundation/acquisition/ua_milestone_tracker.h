// Feeds the acquisition milestones that no screen reports: sessions, rewarded ads and ad revenue.
#pragma once

#include "foundation/money/ad_impression.h"
#include "foundation/money/exchange_rate.h"

namespace Brackenhold::inline Foundation::UaMilestoneTracker {

/// Has each session reported once analytics has counted it. It runs before the first scene.
void Wire();

// For the events of the ad hub.
void OnRewardAdCompleted();
/// `rialRate` converts revenue in rials.
void OnILRD(const AdImpression& metaData, const ExchangeRate& rialRate);

}  // namespace Brackenhold::inline Foundation::UaMilestoneTracker
