// The backend's ad groups, their ads and assets, as the selection answers them and the settings keep them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Ads::House {

/// Why the backend picked the group; read, used for nothing else.
enum class SelectionReason { performance_optimized, only_eligible, round_robin, random };
LURBIN_ENUM_NAMES(SelectionReason, performance_optimized, only_eligible, round_robin, random);

/// The typed reading of an asset's type text.
enum class AssetType { image, video, header_text, description_text, button_text, logo, native_icon, native_image };
LURBIN_ENUM_NAMES(AssetType, image, video, header_text, description_text, button_text, logo, native_icon, native_image);

struct Asset {
  std::optional<std::string> id;
  std::optional<std::string> asset_type;
  std::optional<std::string> text_content;
  std::optional<std::string> alt_text;
  std::optional<int> width;
  std::optional<int> height;
  /// An absolute http(s) address, or a path on the API's scheme and authority.
  std::optional<std::string> url;
  LURBIN_JSON(id, asset_type, text_content, alt_text, width, height, url)
};

struct Ad {
  std::optional<std::string> id;
  /// The format it serves by name; empty serves every format.
  std::optional<std::string> format;
  std::optional<Asset> main_header;
  std::optional<Asset> action_button;
  std::optional<Asset> description;
  std::optional<Asset> main_image;
  std::optional<Asset> main_video;
  std::optional<Asset> icon;
  std::optional<Asset> logo;
  LURBIN_JSON(id, format, main_header, action_button, description, main_image, main_video, icon, logo)
};

struct AdGroup {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> campaign_id;
  std::optional<std::string> campaign_name;
  /// Kept with the stored group; the client reports no impressions.
  std::optional<std::string> impression_url;
  std::optional<std::string> click_url;
  std::optional<std::vector<Ad>> image_ads;
  std::optional<std::vector<Ad>> video_ads;
  std::optional<std::vector<Ad>> native_ads;

  /// A new list: the image ads, then the video ads, then the native ads.
  std::vector<Ad> AllAds() const;

  /// The stored form carries "allAds" too; reading ignores it.
  void MapJson(JsonMapper& json);
};

struct AdGroupSelectResponse {
  std::optional<AdGroup> ad_group;
  SelectionReason selection_reason = SelectionReason::performance_optimized;
};

/// The body of one selection: the format's name and the ids already seen, in the caller's order.
std::string SelectRequestBody(std::string_view format, const std::vector<std::string>& previousAdGroups,
                              const std::vector<std::string>& previousCampaigns);

/// A 2xx body. Empty text is "no group" (only_eligible); the literal null is none at all. Throws JsonError for a body
/// that is not the answer, an unknown reason included.
std::optional<AdGroupSelectResponse> ReadSelectResponse(std::string_view body);

}  // namespace Brackenhold::Ads::House
