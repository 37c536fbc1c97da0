// Which cached files make a house native ad: a square icon with the ad's title and call to action, and a landscape
// main image of the same ad when there is one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"

namespace Brackenhold::Ads::House {

enum class NativeAdAssetKind { Icon, MainImage };

enum class NativeAdContentError { None, NoAssets, MissingIcon, OffSpecIcon, MissingTitle, MissingCallToAction };
LURBIN_ENUM_NAMES(NativeAdContentError, None, NoAssets, MissingIcon, OffSpecIcon, MissingTitle, MissingCallToAction);

/// A size below 1 stands for one not known and never disqualifies.
namespace NativeAdAssetSpec {
inline constexpr int IconMaxDimension = 2000;
inline constexpr int IconMaxSizeMb = 1;
inline constexpr int ImageWidth = 1200;
inline constexpr int ImageHeight = 628;
inline constexpr int ImageMaxSizeMb = 2;
inline constexpr std::int64_t IconMaxSizeBytes = 1048576;
inline constexpr std::int64_t ImageMaxSizeBytes = 2097152;

bool IsValidIcon(int width, int height, std::int64_t sizeBytes);
bool IsValidImage(int width, int height, std::int64_t sizeBytes);
bool IsWithinBudget(std::int64_t sizeBytes, std::int64_t maxBytes);
bool MatchesDimensions(int width, int height, int expectedWidth, int expectedHeight);
}  // namespace NativeAdAssetSpec

struct NativeAdAssetInfo {
  std::optional<std::string> Id;
  NativeAdAssetKind Kind = NativeAdAssetKind::Icon;
  int Width = 0;
  int Height = 0;
  /// 0 when the file is missing or unreadable.
  std::int64_t SizeBytes = 0;
  std::optional<std::string> ClickUrl;
  std::optional<std::string> AdId;
  std::optional<std::string> TitleText;
  std::optional<std::string> DescriptionText;
  std::optional<std::string> CallToActionText;
};

struct NativeAdContentModel {
  std::optional<std::string> AdId;
  std::optional<std::string> Title;
  std::optional<std::string> Description;
  std::optional<std::string> CallToAction;
  std::optional<std::string> ClickUrl;
  std::optional<std::string> IconAssetId;
  std::optional<std::string> MainImageAssetId;

  bool HasMainImage() const { return MainImageAssetId && !MainImageAssetId->empty(); }
};

namespace NativeAdContentBuilder {
std::optional<NativeAdContentModel> Build(const std::vector<NativeAdAssetInfo>& assets, NativeAdContentError& error);
/// The first valid main image of the ad; an image or an ad without an id matches any.
const NativeAdAssetInfo* FindMainImageFor(const std::vector<NativeAdAssetInfo>& assets,
                                          const std::optional<std::string>& adId);
}  // namespace NativeAdContentBuilder

}  // namespace Brackenhold::Ads::House
