/*
 * Picks product pictures from the ordered tiers by quantity or by position, and the no-ads icon by
 * the current language.
 */
#include "meta/shop/catalog/shop_sprite_data_base.h"

#include <algorithm>

namespace Brackenhold::Meta::Shop {
Sprite ShopSpriteDataBase::GetSpriteByQuantity(int quantity) const {
  for (size_t i = 0; i < data.size(); ++i) {
    const bool last = i + 1 == data.size();
    // With tiers 100, 500 and 1000, a quantity of 600 takes the second. 50 fits no range and runs
    // on to the last.
    if (last || (data[i].Quantity <= quantity && quantity < data[i + 1].Quantity)) return data[i].Sprite;
  }
  return {};
}

Sprite ShopSpriteDataBase::GetSpriteByIndex(int index) const {
  if (data.empty()) return {};
  return data[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(data.size()) - 1))].Sprite;
}

Sprite ShopSpriteDataBase::GetSpriteByReverseIndex(int index) const {
  if (data.empty()) return {};
  // With three tiers, 0 gives the third and 5 is held at 2, which gives the first.
  return GetSpriteByIndex(static_cast<int>(data.size()) - 1 - std::clamp(index, 0, static_cast<int>(data.size()) - 1));
}

Sprite ShopSpriteDataBase::GetNoAdsIcon() const {
  const bool persian = languageVariable && languageVariable->Value().name == Game::LanguageType::Persian;
  return persian ? noAdsFaIcon : noAdsEnIcon;
}

}  // namespace Brackenhold::Meta::Shop
