#include "meta/shop/services/catalog/shop_sprites.h"

#include <fmt/format.h>

#include "engine/core/per_run.h"
#include "game/language/language_events.h"

namespace Brackenhold::Meta::Shop {
namespace {

/// The smallest pile from nothing up, the largest from a hundred thousand coins.
constexpr int kTiers[] = {0, 5000, 10000, 25000, 50000, 100000};

PerRun<ShopSpriteDataBase> shopSprites{[] {
  ShopSpriteDataBase sprites{.languageVariable = &*Game::languageVariable};
  for (const int quantity : kTiers)
    sprites.data.push_back({quantity, Sprite::Load(fmt::format("art/shop/coins_{}.svg", quantity))});
  sprites.noAdsEnIcon = Sprite::Load("art/shop/no_ads_en.svg");
  sprites.noAdsFaIcon = Sprite::Load("art/shop/no_ads_fa.svg");
  return sprites;
}};

}  // namespace

const ShopSpriteDataBase& ShopSprites() { return *shopSprites; }

}  // namespace Brackenhold::Meta::Shop
