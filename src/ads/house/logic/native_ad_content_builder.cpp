/*
 * Picks the first icon that meets the spec, takes every text of the ad from that icon's record,
 * then looks for a main image to go with it. The spec checks are pure functions of pixel and byte
 * counts. `Build` stops at the first unmet requirement and names it in `error`; having no main
 * image or no usable link does not fail the build.
 */
#include "ads/house/logic/native_ad_content_builder.h"

#include "ads/house/logic/ad_link_policy.h"

namespace Brackenhold::Ads::House {

namespace NativeAdAssetSpec {

// The byte budget is tested before the dimensions, so an icon of unknown pixel size still fails at
// 1048577 bytes. With known dimensions, 512 by 512 passes, while 512 by 500 and 2001 by 2001 fail.
bool IsValidIcon(int width, int height, std::int64_t sizeBytes) {
  if (sizeBytes > IconMaxSizeBytes) return false;
  if (width < 1 || height < 1) return true;
  return width == height && width <= IconMaxDimension;
}

bool IsValidImage(int width, int height, std::int64_t sizeBytes) {
  return MatchesDimensions(width, height, ImageWidth, ImageHeight) && IsWithinBudget(sizeBytes, ImageMaxSizeBytes);
}

bool IsWithinBudget(std::int64_t sizeBytes, std::int64_t maxBytes) { return sizeBytes < 1 || sizeBytes <= maxBytes; }

bool MatchesDimensions(int width, int height, int expectedWidth, int expectedHeight) {
  return width < 1 || height < 1 || (width == expectedWidth && height == expectedHeight);
}

}  // namespace NativeAdAssetSpec

namespace {

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace

std::optional<NativeAdContentModel> NativeAdContentBuilder::Build(const std::vector<NativeAdAssetInfo>& assets,
                                                                  NativeAdContentError& error) {
  if (assets.empty()) {
    error = NativeAdContentError::NoAssets;
    return std::nullopt;
  }
  const NativeAdAssetInfo* icon = nullptr;
  // Tells apart the two failures after the search: icons that were all off spec, and no icon at
  // all.
  bool iconSeen = false;
  for (const auto& asset : assets) {
    if (asset.Kind != NativeAdAssetKind::Icon) continue;
    iconSeen = true;
    if (NativeAdAssetSpec::IsValidIcon(asset.Width, asset.Height, asset.SizeBytes)) {
      icon = &asset;
      break;
    }
  }
  if (!icon) {
    error = iconSeen ? NativeAdContentError::OffSpecIcon : NativeAdContentError::MissingIcon;
    return std::nullopt;
  }
  // Only the chosen icon's texts count: a later valid icon that has a title is not tried.
  if (IsEmpty(icon->TitleText)) {
    error = NativeAdContentError::MissingTitle;
    return std::nullopt;
  }
  if (IsEmpty(icon->CallToActionText)) {
    error = NativeAdContentError::MissingCallToAction;
    return std::nullopt;
  }
  const NativeAdAssetInfo* image = FindMainImageFor(assets, icon->AdId);
  std::optional<std::string> link = AdLinkPolicy::Sanitize(icon->ClickUrl);
  if (!link && image) link = AdLinkPolicy::Sanitize(image->ClickUrl);
  error = NativeAdContentError::None;
  return NativeAdContentModel{.AdId = icon->AdId,
                              .Title = icon->TitleText,
                              .Description = icon->DescriptionText,
                              .CallToAction = icon->CallToActionText,
                              .ClickUrl = link,
                              .IconAssetId = icon->Id,
                              .MainImageAssetId = image ? image->Id : std::nullopt};
}

// The result points into `assets`, so it must not outlive that vector or a change to it.
const NativeAdAssetInfo* NativeAdContentBuilder::FindMainImageFor(const std::vector<NativeAdAssetInfo>& assets,
                                                                  const std::optional<std::string>& adId) {
  for (const auto& asset : assets) {
    if (asset.Kind != NativeAdAssetKind::MainImage) continue;
    // Two ids must both be present and differ to rule an image out.
    if (!IsEmpty(asset.AdId) && !IsEmpty(adId) && asset.AdId != adId) continue;
    if (NativeAdAssetSpec::IsValidImage(asset.Width, asset.Height, asset.SizeBytes)) return &asset;
  }
  return nullptr;
}

}  // namespace Brackenhold::Ads::House
