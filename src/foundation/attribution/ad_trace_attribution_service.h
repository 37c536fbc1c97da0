// Attribution through AdTrace, with the tokens and secrets of the "attribution" settings.
#pragma once

#include <string>
#include <string_view>

#include "foundation/attribution/attribution_service.h"

namespace Brackenhold::inline Foundation {

class AdTraceAttributionService final : public IAttributionService {
 public:
  /// A later call sets the switches again and leaves the running client alone.
  void Initialize(const AnalyticsConfig& config) override;
  void SetCanTrackEvents(bool canTrack) override;
  void SetCanTrackRevenueEvents(bool canTrack) override;

  void TrackAdRevenue(const AdImpression& metaData) override;
  void TrackToken(const std::string& token, const CustomFields& parameters) override;
  void TrackLevelStart(int level) override;
  void TrackRevenue(const BusinessReport& purchase, const std::string& transactionId) override;
  void TrackResourceEvent(BrackenholdResourceFlowType resourceFlow, const std::string& resourceType, float amount,
                          const std::string& reason, const std::string& source) override;
  void TrackTutorialStart() override;
  void TrackTutorialFinish() override;

 private:
  enum class Kind { Event, AdRevenue, Purchase };

  /// The gate of every tracking operation; it logs why it refuses.
  bool MayTrack(std::string_view operation, Kind kind = Kind::Event) const;
  void TrackTutorial(std::string_view operation, std::string_view milestone) const;

  bool _initCalled = false;
  bool _canTrackEvents = true;
  bool _canTrackRevEvents = true;
};

}  // namespace Brackenhold::inline Foundation
