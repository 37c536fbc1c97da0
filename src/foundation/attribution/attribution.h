// The game's door to attribution. Without a service every call does nothing.
//
//   Attribution::TrackToken(Attribution::EventToken("coinShortage"));
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/attribution/attribution_service.h"

namespace Brackenhold::inline Foundation::Attribution {

/// At first the AdTrace service.
std::unique_ptr<IAttributionService>& Service();
bool IsAvailable();

/// The token that "eventTokens" in the "attribution" settings holds for a milestone; empty when there is none.
std::string EventToken(std::string_view milestone);

void Initialize(const AnalyticsConfig& config);
void SetCanTrackEvents(bool canTrack);
void SetCanTrackRevenueEvents(bool canTrack);
void TrackAdRevenue(const AdImpression& metaData);
void TrackToken(const std::string& token, const CustomFields& parameters = {});
void TrackLevelStart(int level);
void TrackRevenue(const BusinessReport& purchase, const std::string& transactionId);
void TrackResourceEvent(BrackenholdResourceFlowType resourceFlow, const std::string& resourceType, float amount,
                        const std::string& reason, const std::string& source);
void TrackTutorialStart();
void TrackTutorialFinish();

}  // namespace Brackenhold::inline Foundation::Attribution
