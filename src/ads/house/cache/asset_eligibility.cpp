/*
 * Decides which ads of a group can serve a format, and classifies and names their assets for
 * caching. Image and video ads both pass through one format test, Matches, so the yes/no check and
 * the list builder agree on those ads, while native ads are taken by list alone. The functions
 * keep no state between calls and trace their decisions through verbose logging.
 */
#include "ads/house/cache/asset_eligibility.h"

#include <algorithm>
#include <array>

#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House::AssetCache {

namespace {

// Gives AdsOf something with static lifetime to refer to, so an absent list reads as an empty one
// without a copy.
const std::vector<Ad> kNoAds;

// The result refers into the caller's ad group when the list is present, so it must not outlive
// that group.
const std::vector<Ad>& AdsOf(const std::optional<std::vector<Ad>>& list) { return list ? *list : kNoAds; }

std::string Id(const Ad& ad) { return ad.id.value_or(""); }

// `kind` names the list in the lines, "image_ad" or "video_ad"; `verb` is how a formatless ad is taken.
bool Matches(const Ad& ad, AdFormat format, std::string_view kind, std::string_view verb) {
  // A missing format and an empty string both count as no restriction.
  if (!ad.format || ad.format->empty()) {
    MyDebug::Verbose("  - {} {} has no format, {} for {}", kind, Id(ad), verb, EnumName(format));
    return true;
  }
  const auto parsed = ParseNameOrNumber<AdFormat>(*ad.format);
  // Compares an optional with a value: a format that does not parse is an empty optional, equals
  // no format, and so excludes the ad.
  const bool matches = parsed == format;
  MyDebug::Verbose("  - {} {} format: '{}' -> {} (matches: {})", kind, Id(ad), *ad.format,
                   EnumName(parsed.value_or(AdFormat::banner)), matches ? "True" : "False");
  return matches;
}

bool AnyMatches(const std::vector<Ad>& ads, AdFormat format, std::string_view kind) {
  for (const Ad& ad : ads) {
    MyDebug::Verbose("  - {} id: {}, format: '{}'", kind, Id(ad), ad.format.value_or("NULL"));
  }
  // any_of stops at the first match, so later ads get no match line. The loop above has already
  // logged every ad of the list.
  return std::ranges::any_of(ads, [&](const Ad& ad) { return Matches(ad, format, kind, "assuming match"); });
}

void AddMatching(const std::vector<Ad>& ads, AdFormat format, std::string_view kind, std::string_view plural,
                 std::vector<Ad>& eligible) {
  const size_t before = eligible.size();
  for (const Ad& ad : ads) {
    if (Matches(ad, format, kind, "including")) eligible.push_back(ad);
  }
  if (eligible.size() > before) {
    MyDebug::Verbose("Found {} matching {} ads for {}", eligible.size() - before, plural, EnumName(format));
  }
}

}  // namespace

bool HasAdsForFormat(const AdGroup& adGroup, AdFormat format) {
  const auto& images = AdsOf(adGroup.image_ads);
  const auto& videos = AdsOf(adGroup.video_ads);
  MyDebug::Verbose("Checking ad group for {} format:", EnumName(format));
  MyDebug::Verbose("  - image_ads count: {}", images.size());
  MyDebug::Verbose("  - video_ads count: {}", videos.size());
  // Both lists are tested before the results are combined, so the log covers videos even when an
  // image has matched.
  const bool image = AnyMatches(images, format, "image_ad");
  const bool video = AnyMatches(videos, format, "video_ad");
  const bool native = format == AdFormat::native && !AdsOf(adGroup.native_ads).empty();
  const bool has = image || video || native;
  auto word = [](bool value) { return value ? "True" : "False"; };
  MyDebug::Verbose("HasAdsForFormat({}): {} (image: {}, video: {}, native: {})", EnumName(format), word(has),
                   word(image), word(video), word(native));
  return has;
}

std::vector<Ad> GetEligibleAdsForFormat(const AdGroup& adGroup, AdFormat format) {
  MyDebug::Verbose("Getting eligible ads for {} format", EnumName(format));
  std::vector<Ad> eligible;
  AddMatching(AdsOf(adGroup.video_ads), format, "video_ad", "video", eligible);
  AddMatching(AdsOf(adGroup.image_ads), format, "image_ad", "image", eligible);
  // Native ads are appended whole, without a look at their own format field, after any image or
  // video ads that matched.
  if (format == AdFormat::native && !AdsOf(adGroup.native_ads).empty()) {
    const auto& natives = AdsOf(adGroup.native_ads);
    eligible.insert(eligible.end(), natives.begin(), natives.end());
    MyDebug::Verbose("Found {} native ads", natives.size());
  }
  MyDebug::Verbose("Total eligible ads for {}: {} (including both videos and images)", EnumName(format),
                   eligible.size());
  return eligible;
}

AssetType DetermineAssetType(const Asset& asset) {
  if (asset.asset_type && !asset.asset_type->empty()) {
    // A declared type that does not parse is not an error; the address decides instead.
    if (const auto declared = ParseNameOrNumber<AssetType>(*asset.asset_type)) return *declared;
  }
  if (!asset.url || asset.url->empty()) return AssetType::image;
  const std::string& url = *asset.url;
  const size_t separator = url.find_last_of("/\\");
  const size_t dot = url.rfind('.');
  // A dot before the last separator belongs to a folder or host, not to an extension: in
  // "v1.2/clip" the dot is at 2 and the separator at 4, so the result is image.
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return AssetType::image;
  static constexpr std::array<std::string_view, 4> kVideos{".mp4", ".webm", ".avi", ".mov"};
  // The extension keeps its dot to match the table, and lower case lets "CLIP.MP4" count as a
  // video.
  const std::string extension = Text::ToLower(std::string_view(url).substr(dot));
  return std::ranges::find(kVideos, extension) != kVideos.end() ? AssetType::video : AssetType::image;
}

// Assets without an id share one key per format and type. An id that is present but empty is kept
// as it is, so the key then ends in an underscore.
std::string GenerateCacheKey(AdFormat format, AssetType assetType, const std::optional<std::string>& assetId) {
  return EnumName(format) + "_" + EnumName(assetType) + "_" + assetId.value_or("default");
}

}  // namespace Brackenhold::Ads::House::AssetCache
