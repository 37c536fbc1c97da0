/*
 * Sorts a copy of the stores by `order`; entries with equal numbers keep their listed sequence.
 */
#include "backend/data/config/share_urls_config.h"

#include <algorithm>

namespace Brackenhold::Pelm::Config {

std::vector<StoreUrl> ShareUrlsConfig::GetSortedStores() const {
  std::vector<StoreUrl> sorted = stores;
  std::ranges::stable_sort(sorted, {}, &StoreUrl::order);
  return sorted;
}

}  // namespace Brackenhold::Pelm::Config
