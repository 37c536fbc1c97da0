// The pictures of the shop's products: coin piles by quantity, and the removal of ads in each language.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "foundation/variables/variable.h"
#include "game/records/language_type.h"

namespace Brackenhold::Meta::Shop {

struct ShopSpriteData {
  int Quantity = 0;
  Sprite Sprite;
};

struct ShopSpriteDataBase {
  /// In ascending order of `Quantity`; at least one.
  std::vector<ShopSpriteData> data;
  VariableGeneric<Game::LanguageModel>* languageVariable = nullptr;
  Sprite noAdsEnIcon;
  Sprite noAdsFaIcon;

  /// The tier that the quantity reaches; one below the first tier gets the last, as the largest pile.
  Sprite GetSpriteByQuantity(int quantity) const;
  /// The index is held inside the tiers.
  Sprite GetSpriteByIndex(int index) const;
  /// As `GetSpriteByIndex`, counting from the last tier.
  Sprite GetSpriteByReverseIndex(int index) const;
  Sprite GetNoAdsIcon() const;
};

}  // namespace Brackenhold::Meta::Shop
