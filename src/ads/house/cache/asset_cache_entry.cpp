/*
 * Answers questions about one cache entry from the disk at the moment of the call, and maps the
 * entry to and from its stored form, whose derived values are thus a snapshot of the time of
 * writing.
 */
#include "ads/house/cache/asset_cache_entry.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace Brackenhold::Ads::House {

std::int64_t AssetCacheEntry::FileSize() const {
  if (!LocalPath || LocalPath->empty()) return 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(*LocalPath, error);
  // The `error_code` overload does not throw for a missing file, so a vanished file ends here as
  // 0.
  return error ? 0 : static_cast<std::int64_t>(size);
}

bool AssetCacheEntry::IsValid() const {
  std::error_code error;
  return LocalPath && !LocalPath->empty() && std::filesystem::is_regular_file(*LocalPath, error);
}

std::string AssetCacheEntry::DisplayName() const {
  return fmt::format("{}_{}_{}", EnumName(AdFormat), EnumName(AssetType), Id.value_or(""));
}

std::string AssetCacheEntry::ToString() const {
  return fmt::format("AssetCacheEntry [UUID: {}, Type: {}, Format: {}, Valid: {}]", Id.value_or(""),
                     EnumName(AssetType), EnumName(AdFormat), IsValid() ? "True" : "False");
}

void AssetCacheEntry::MapJson(JsonMapper& json) {
  json.Fields(
      "Id, AssetType, AdFormat, LocalPath, OriginalUrl, ClickUrl, Width, Height, AltText, CachedAt, AdId, "
      "MainHeaderText, ActionButtonText, DescriptionText",
      Id, AssetType, AdFormat, LocalPath, OriginalUrl, ClickUrl, Width, Height, AltText, CachedAt, AdId, MainHeaderText,
      ActionButtonText, DescriptionText);
  // Past this point the entry is being written; `FileSize` and `IsValid` each ask the disk, so
  // storing many entries costs file checks for each.
  if (json.IsReading()) return;
  json.Computed("FileSize", FileSize());
  json.Computed("IsValid", IsValid());
  json.Computed("DisplayName", DisplayName());
}

}  // namespace Brackenhold::Ads::House
