#include "backend/data/config/share_urls_config.h"

#include <algorithm>

namespace Brackenhold::Config {

std::vector<StoreUrl> ShareUrlsConfig::GetSortedStores() const {
  std::vector<StoreUrl> sorted = stores;
  std::ranges::stable_sort(sorted, {}, &StoreUrl::order);
  return sorted;
}

}  // namespace Brackenhold::Config
