// Which ads of a group serve a format, what type an asset is, and the key of a cached asset.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/house/logic/ad_format.h"
#include "ads/house/logic/ad_models.h"

namespace Brackenhold::Ads::House::AssetCache {

/// An image or video ad without a format serves every format; native ads serve the native format.
bool HasAdsForFormat(const AdGroup& adGroup, AdFormat format);
/// The matching video ads, then the matching image ads, then for native every native ad.
std::vector<Ad> GetEligibleAdsForFormat(const AdGroup& adGroup, AdFormat format);
/// The declared type, else by the address's extension: a video for the usual video files, else an image.
AssetType DetermineAssetType(const Asset& asset);
/// "format_type_id", "default" standing for no id.
std::string GenerateCacheKey(AdFormat format, AssetType assetType, const std::optional<std::string>& assetId);

}  // namespace Brackenhold::Ads::House::AssetCache
