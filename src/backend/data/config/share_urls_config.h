// The links that go into shared messages.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "engine/storage/settings.h"

namespace Brackenhold::Pelm::Config {

struct StoreUrl {
  std::string name;
  std::string url;
  int order = 0;

  LURBIN_JSON(name, url, order)
};

struct ShareUrlsConfig {
  std::vector<StoreUrl> stores = {
      {.name = "AppStore", .url = Settings::Section("links")["appStore"].ToString(), .order = 0},
      {.name = "GooglePlay", .url = Settings::Section("links")["googlePlay"].ToString(), .order = 1},
  };
  /// When it is empty, duel links use a host of their own.
  std::string duelLinkHost;

  std::vector<StoreUrl> GetSortedStores() const;

  LURBIN_JSON(stores, duelLinkHost)
};

inline constexpr ConfigKey ShareUrlsConfigRemoteConfigKey{
    .name = "share_urls_config", .label = "ShareUrlsConfig", .fill = kReplaceJson};
using ShareUrlsConfigPrefs = ConfigCache<ShareUrlsConfig, ShareUrlsConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
