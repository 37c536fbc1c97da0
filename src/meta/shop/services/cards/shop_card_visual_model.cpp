/*
 * Picks a card's style by its position; positions past the end repeat the last style, so with six
 * styles index 9 gives the sixth.
 */
#include "meta/shop/services/cards/shop_card_visual_model.h"

#include <algorithm>

namespace Brackenhold::Meta::Shop {

const ShopCardVisualModel* ShopCardVisualModelData::GetVisualModelByIndex(int index) const {
  if (shopCardVisualModels.empty()) return nullptr;
  const int last = static_cast<int>(shopCardVisualModels.size()) - 1;
  return &shopCardVisualModels[static_cast<size_t>(std::clamp(index, 0, last))];
}

}  // namespace Brackenhold::Meta::Shop
