/*
 * Turns ad records into what the analytics and attribution code reads: ordered fields, event names
 * and an impression. The base record writes format, network and placement, and the action and
 * revenue records add their own fields after it. The placement is not stored in a record but read
 * from the shared last places while the fields are built, so whoever shows an ad sets its place
 * first. The event name functions sit apart and map an action, and for the older names also a
 * format, to a fixed string.
 */
#include "ads/ad_event_records.h"

#include <fmt/format.h>

#include "ads/i_ad_service.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {
namespace {

// Shared by every record: a new show overwrites the place that an earlier record of the same
// format would still report.
PerRun<LastAdPlaces> lastPlaces;

}  // namespace

LastAdPlaces& LastPlaces() { return *lastPlaces; }

std::string AdEventMetaData::MediationName() const { return Mediation ? Mediation->FriendlyName() : "Unknown"; }

// Only interstitial and rewarded ads have a remembered place. A banner is at the bottom by
// definition, and the remaining formats, native among them, give `Unknown`.
AdPlace AdEventMetaData::GetCurrentAdPlace(AdType adType) {
  switch (adType) {
    case AdType::Interstitial: return LastPlaces().LastInterstitialAdPlace;
    case AdType::Rewarded: return LastPlaces().LastRewardedAdPlace;
    case AdType::Banner: return AdPlace::BottomBanner;
    default: return AdPlace::Unknown;
  }
}

CustomFields AdEventMetaData::ToDictionary() const {
  // The place is looked up now, not when the record was made, so a record turned into fields after
  // a later show carries the later place.
  CustomFields fields{{"ad_format", EnumName(adType)},
                      {"ad_platform", MediationName()},
                      {"ad_placement_custom", EnumName(GetCurrentAdPlace(adType))}};
  // The error field is left out when there is none, so a reader must not expect the key on
  // successful actions.
  if (adError != AdError::None) fields.Add("ad_error_custom", EnumName(adError));
  return fields;
}

// The record keeps the bare pointer to the native references and does not own them; they must
// outlive each use of the record.
AdActionMetaData::AdActionMetaData(IAdService* mediation, AdType adType, AdAction adAction, AdError adError,
                                   std::optional<std::string> nativePlacementId,
                                   const NativeBannerReferences* nativeReferences)
    : AdEventMetaData(mediation, adType, adError),
      adAction(adAction),
      NativePlacementId(std::move(nativePlacementId)),
      NativeReferences(nativeReferences) {
  if ((adAction == AdAction::FailedLoad || adAction == AdAction::FailedShow) && adError == AdError::None) {
    MyDebug::Info("AdActionMetaData: {} requires an AdError", EnumName(adAction));
  }
}

CustomFields AdActionMetaData::ToDictionary() const {
  return AdEventMetaData::ToDictionary().With("ad_action_custom", EnumName(adAction));
}

// The base fields come first and the revenue fields follow in this order, so the two parts can be
// changed apart.
CustomFields AdIlrdMetaData::ToDictionary() const {
  CustomFields fields = AdEventMetaData::ToDictionary();
  fields.Add("ad_source", ADNetwork);
  fields.Add("ad_unit_name", ADUnitName);
  fields.Add("value", Revenue);
  fields.Add("currency", Currency);
  fields.Add("precision", EnumName(priceAccuracy));
  return fields;
}

// `Undisclosed` is the default accuracy, so an adapter that sets a revenue but no accuracy yields
// an impression whose price counts as not disclosed.
AdImpression AdIlrdMetaData::ToImpression() const {
  return {.adNetwork = ADNetwork,
          .adUnitName = ADUnitName,
          .adType = std::string(EnumName(adType)),
          .revenue = Revenue,
          .currency = Currency,
          .isPriceDisclosed = priceAccuracy != PriceAccuracy::Undisclosed};
}

namespace NativeAdPlacements {

// No value and white space alone both give "default", while " Leaderboard_Row " gives
// "Leaderboard_Row", which differs from the constant because case is kept.
std::string Normalize(std::optional<std::string_view> placementId) {
  std::string trimmed = placementId ? Text::Trim(*placementId) : std::string();
  return trimmed.empty() ? std::string(Default) : trimmed;
}

}  // namespace NativeAdPlacements

namespace AdEnumsExtensions {

std::string GetAdEventName(AdAction action) {
  switch (action) {
    case AdAction::Show: return "ad_show_custom";
    case AdAction::FailedLoad: return "ad_load_fail_custom";
    case AdAction::FailedShow: return "ad_show_fail_custom";
    case AdAction::Loaded: return "ad_load_custom";
    case AdAction::Clicked: return "ad_click_custom";
    case AdAction::Closed: return "ad_close_custom";
    case AdAction::RewardReceived: return "ad_reward_custom";
    case AdAction::Completed: return "ad_complete_custom";
    case AdAction::Request: return "ad_request_custom";
    default: return "ad_undefined_custom";
  }
}

namespace {

/// The older names of the three formats that had them, by action in the order of `AdAction`.
struct LegacyNames {
  std::string_view rewarded, interstitial, banner;
};

// clang-format off
constexpr LegacyNames kLegacyNames[] = {
    /* Undefined */      {"Show_Video_Undefined",   "Interstitial_Undefined",   "Banner_Undefined"},
    /* Show */           {"Show_Video_Request",     "Interstitial_Request",     "Banner_Request"},
    /* FailedLoad */     {"Show_Video_Load_Error",  "Interstitial_Load_Error",  "Banner_Load_Error"},
    /* FailedShow */     {"Show_Video_Error",       "Interstitial_Error",       "Banner_Error"},
    /* Loaded */         {"Show_Video_Load",        "Interstitial_Load",        "Banner_Load"},
    /* Clicked */        {"Show_Video_Click",       "Interstitial_Click",       "Banner_Click"},
    /* Closed */         {"Show_Video_Close",       "Interstitial_Close",       "Banner_Close"},
    /* RewardReceived */ {"Show_Video_Reward",      "Interstitial_Rewarded",    "Banner_Rewarded"},
    /* Completed */      {"Show_Video_Complete",    "Interstitial_Complete",    "Banner_Undefined"},
    /* Request */        {"Show_Video_LoadRequest", "Interstitial_LoadRequest", "Banner_LoadRequest"},
};
// clang-format on

}  // namespace

// A rewarded `Show` is index 1 and gives "Show_Video_Request". A format without a column is built
// from the enum names, so a native `Loaded` gives "Native_Loaded".
std::string GetAdEventNameLegacy(AdAction action, AdType adType) {
  const auto index = static_cast<std::size_t>(action);
  // The rows are found by the numeric value of the action, so the table must change together with
  // `AdAction`. A value past the end, or a negative one that turns huge in the cast, takes the
  // `Undefined` row.
  const LegacyNames& names = kLegacyNames[index < std::size(kLegacyNames) ? index : 0];
  switch (adType) {
    case AdType::Rewarded: return std::string(names.rewarded);
    case AdType::Interstitial: return std::string(names.interstitial);
    case AdType::Banner: return std::string(names.banner);
    default: return fmt::format("{}_{}", EnumName(adType), EnumName(action));
  }
}

}  // namespace AdEnumsExtensions

}  // namespace Brackenhold::Ads
