// One cached file of a house ad, kept under the key of its format, type and asset id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/house/logic/ad_format.h"
#include "ads/house/logic/ad_models.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"

namespace Brackenhold::Ads::House {

struct AssetCacheEntry {
  std::optional<std::string> Id;
  House::AssetType AssetType = House::AssetType::image;
  House::AdFormat AdFormat = House::AdFormat::banner;
  std::optional<std::string> LocalPath;
  /// After resolution against the API's address.
  std::optional<std::string> OriginalUrl;
  std::optional<std::string> ClickUrl;
  std::optional<int> Width;
  std::optional<int> Height;
  std::optional<std::string> AltText;
  DateTime CachedAt;
  std::optional<std::string> AdId;
  std::optional<std::string> MainHeaderText;
  std::optional<std::string> ActionButtonText;
  std::optional<std::string> DescriptionText;

  /// The file's length now; 0 when it is gone or cannot be read.
  std::int64_t FileSize() const;
  /// A path whose file exists.
  bool IsValid() const;
  /// The cache key, but for an entry without an id.
  std::string DisplayName() const;
  AssetCacheEntry Clone() const { return *this; }
  std::string ToString() const;

  /// The stored form carries the three derived values too; reading ignores them.
  void MapJson(JsonMapper& json);

  bool operator==(const AssetCacheEntry&) const = default;
};

}  // namespace Brackenhold::Ads::House
