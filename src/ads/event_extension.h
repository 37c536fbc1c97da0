// Turns ad action and revenue records into analytics events. Load and failure traffic is mostly held back; the most
// telling actions also go out under their older names, and revenue in rials is converted first. Static: the ad manager
// attaches it while it is active.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ads/ad_event_records.h"

namespace Brackenhold::Ads {

enum class AdEventReporting { None, StandardOnly, Full };

/// One analytics service's door for ad events.
class IAdEventExtension {
 public:
  virtual ~IAdEventExtension() = default;

  virtual void LogILRD(const AdIlrdMetaData& record, const CustomFields& dataDict) = 0;
  virtual void LogEvent(const AdActionMetaData& record, const CustomFields& dataDict,
                        const std::string& suggestedName) = 0;
  virtual void LogLegacyEvent(const std::string& eventName, const CustomFields& dataDict) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::string_view Name() const = 0;
};

namespace EventExtension {

void LogAdEvent(const AdActionMetaData& record);
void LogIlrd(const AdIlrdMetaData& record);

AdEventReporting ClassifyReporting(const AdActionMetaData& record);
/// Records the condition; true when the same offline failure was already reported in this run.
bool IsRepeatedStandingCondition(const AdActionMetaData& record);
/// None when the record is to be dropped.
std::optional<AdIlrdMetaData> TranslateToKnownCurrencies(const AdIlrdMetaData& record);
AdError LastAdLoadError();

}  // namespace EventExtension

}  // namespace Brackenhold::Ads
