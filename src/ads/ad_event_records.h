// What happened to an ad, as every ad network reports it: the action records and the revenue of one impression.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "foundation/analytics/custom_fields.h"
#include "foundation/money/ad_impression.h"

namespace Brackenhold::inline Engine {
class Node;
}

namespace Brackenhold::Ads {

class IAdService;
struct NativeBannerReferences;

/// When the ad manager starts its networks.
enum class InitType { Manual, Start, AfterConsent };
LURBIN_ENUM_NAMES(InitType, Manual, Start, AfterConsent);

enum class AdAction {
  Undefined,
  Show,
  FailedLoad,
  FailedShow,
  Loaded,
  Clicked,
  Closed,
  RewardReceived,
  Completed,
  Request
};
LURBIN_ENUM_NAMES(AdAction, Undefined, Show, FailedLoad, FailedShow, Loaded, Clicked, Closed, RewardReceived, Completed,
                  Request);

enum class AdType { Undefined, Interstitial, Rewarded, Banner, Unknown, Native, Splash };
LURBIN_ENUM_NAMES(AdType, Undefined, Interstitial, Rewarded, Banner, Unknown, Native, Splash);

enum class AdError {
  None,
  Undefined,
  Unknown,
  Offline,
  NoFill,
  InternalError,
  InvalidRequest,
  UnableToPrecache,
  LimitReached,
  Privacy,
  NetworkError,
  ConfigurationError,
};
LURBIN_ENUM_NAMES(AdError, None, Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest, UnableToPrecache,
                  LimitReached, Privacy, NetworkError, ConfigurationError);

enum class AdPlace { BottomBanner, Unknown };
LURBIN_ENUM_NAMES(AdPlace, BottomBanner, Unknown);

enum class PriceAccuracy { Undisclosed, Bid, Floor, Rate, CPM };
LURBIN_ENUM_NAMES(PriceAccuracy, Undisclosed, Bid, Floor, Rate, CPM);

/// Where the last rewarded and interstitial ad were shown. The ad manager sets them, the reporting resets them.
struct LastAdPlaces {
  AdPlace LastRewardedAdPlace = AdPlace::Unknown;
  AdPlace LastInterstitialAdPlace = AdPlace::Unknown;
};
LastAdPlaces& LastPlaces();

/// The base of every ad event. `Mediation` is null when the ad manager reports a failure of its own.
class AdEventMetaData {
 public:
  AdEventMetaData(IAdService* mediation, AdType adType, AdError adError = AdError::None)
      : Mediation(mediation), adType(adType), adError(adError) {}
  virtual ~AdEventMetaData() = default;
  AdEventMetaData(const AdEventMetaData&) = default;
  AdEventMetaData& operator=(const AdEventMetaData&) = default;

  /// The analytics fields of the record, in a fixed order.
  virtual CustomFields ToDictionary() const;
  /// The adapter's name, or "Unknown".
  std::string MediationName() const;

  static AdPlace GetCurrentAdPlace(AdType adType);

  IAdService* Mediation;
  AdType adType;
  AdError adError;
};

class AdActionMetaData final : public AdEventMetaData {
 public:
  /// A failure without an error is logged and kept all the same.
  AdActionMetaData(IAdService* mediation, AdType adType, AdAction adAction, AdError adError = AdError::None,
                   std::optional<std::string> nativePlacementId = {},
                   const NativeBannerReferences* nativeReferences = nullptr);

  CustomFields ToDictionary() const override;

  AdAction adAction;
  std::optional<std::string> NativePlacementId;
  /// What a native show was asked with.
  const NativeBannerReferences* NativeReferences;
};

/// The revenue of one shown ad.
class AdIlrdMetaData final : public AdEventMetaData {
 public:
  AdIlrdMetaData(IAdService* mediation, AdType adType) : AdEventMetaData(mediation, adType) {}

  CustomFields ToDictionary() const override;
  /// As attribution and the acquisition milestones read it.
  AdImpression ToImpression() const;

  std::string ADNetwork;
  std::string ADUnitName;
  std::optional<double> Revenue;
  std::string Currency;
  PriceAccuracy priceAccuracy = PriceAccuracy::Undisclosed;
};

namespace NativeAdPlacements {

inline constexpr std::string_view Default = "default";
inline constexpr std::string_view LeaderboardRow = "leaderboard_row";
inline constexpr std::string_view All[] = {Default, LeaderboardRow};

/// Blank gives "default"; anything else loses its surrounding white space, and keeps its case.
std::string Normalize(std::optional<std::string_view> placementId);

}  // namespace NativeAdPlacements

/// The scene objects of a native ad's layout, which a view hands to an adapter.
struct NativeBannerReferences {
  Node* TitleObject = nullptr;
  Node* DescriptionObject = nullptr;
  Node* CTAObject = nullptr;
  Node* IconObject = nullptr;
  Node* LandscapeObject = nullptr;
  Node* ContainerObject = nullptr;
};

/// What a shown native ad gives back to its view. A picture is empty when the ad has none.
struct NativeBannerAdData {
  NativeBannerAdData(IAdService* mediation, std::string title, std::string description, std::string callToActionText,
                     Sprite iconImage, Sprite landscapeBannerImage, std::optional<std::string_view> placementId)
      : Mediation(mediation),
        PlacementId(NativeAdPlacements::Normalize(placementId)),
        Title(std::move(title)),
        Description(std::move(description)),
        CallToActionText(std::move(callToActionText)),
        IconImage(std::move(iconImage)),
        LandscapeBannerImage(std::move(landscapeBannerImage)) {}

  IAdService* Mediation;
  std::string PlacementId;
  std::string Title;
  std::string Description;
  std::string CallToActionText;
  Sprite IconImage;
  Sprite LandscapeBannerImage;
};

namespace AdEnumsExtensions {

std::string GetAdEventName(AdAction action);
/// The older names, which reports still rely on: `Show` maps to "_Request", `Request` to "_LoadRequest".
std::string GetAdEventNameLegacy(AdAction action, AdType adType);

}  // namespace AdEnumsExtensions

}  // namespace Brackenhold::Ads
