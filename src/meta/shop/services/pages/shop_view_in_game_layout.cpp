#include "game/resources/views/resource_counters.h"
#include "meta/shop/services/pages/shop_view_in_game.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;

Ui::VexaPanel& BuildShopViewInGame(Node& parent) {
  const Page page = AddPage(parent, "ShopInGameView", "Shop/Title");
  // The board's counters stay hidden behind the shop, which shows its own across the title from the close button, in
  // the room the header keeps there.
  page.end.SetActive(false);
  Game::BuildCoinCounter(page.header);
  const ShopPageContent content = BuildShopPageContent(page.body, 0);
  return page.root.Add<ShopViewInGame>({.frame = page.frame,
                                        .overlay = content.overlay,
                                        .ownAssets = ShopLayoutAssets(ShopUiLayoutVariant::Redesigned),
                                        .containers = content.containers,
                                        .shopUiLayoutCatalog = &ShopLayouts(),
                                        .bundleCollapseController = &content.collapse});
}

}  // namespace Brackenhold::Meta::Shop
