/*
 * Builds the reward tile: a fixed-size well whose padded column holds the picture above the
 * amount, with a ShopResourceReward wired to both.
 */
#include "meta/shop/widgets/shop_resource_reward.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;

ShopResourceReward& BuildShopResourceReward(Node& parent) {
  constexpr Vec2 kSize{250, 280};
  Node& tile = Fix(AddWell(parent, "ShopResourceReward").GetNode(), kSize);
  MakeColumn(tile, {.spacing = Theme::kStep / 2, .padding = Insets::All(Theme::kStep)});
  // Starts without a sprite, so SetData has to supply one.
  Picture& icon = AddPicture(tile, Sprite(), 150);
  Label& amount = AddLabel(tile, "Amount", {.type = Type::Action, .ellipsis = true});
  return tile.Add<ShopResourceReward>({.icon = icon, .amountText = amount});
}

}  // namespace Brackenhold::Meta::Shop
