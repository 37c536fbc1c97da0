/*
 * Assembles two pieces of the home's shop: its page and its tab button. The page is a ShopPage
 * node with a MenuShopView, whose counters, title and card list are made in a callback and handed
 * to the view through SetContent. The tab joins the deck's parts with a badge and a ShopDeckButton
 * that switches that badge on and off.
 */
#include "game/resources/views/resource_counters.h"
#include "meta/shop/services/pages/menu_shop_view.h"
#include "meta/shop/services/pages/shop_deck_button.h"
#include "meta/shop/services/shop_art.h"
#include "ui/kit/kit.h"
#include "ui/kit/tab_page.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

MenuShopView& BuildMenuShopPage(Node& pages, float tabBarHeight) {
  Node& page = pages.AddChild("ShopPage");
  // AddPageWithContentLater is given this to call, so the height is captured by copy; `page`
  // stands for the node itself, which must still exist when the content is built.
  const auto make = [&page, tabBarHeight](MenuShopView& view) {
    // The shop's content keeps the deck's room under its own scroll list.
    const auto [column, hud] = AddTabPage(page, "ShopHud");
    Node& hearts = Game::BuildHeartCounter(hud).GetNode();
    Node& coins = Game::BuildCoinCounter(hud).GetNode();
    AddSpacer(hud);
    AddText(column, "Shop/Title", {.type = Type::Title});
    view.SetContent(BuildShopPageContent(column, tabBarHeight), {&hearts, &coins});
  };
  return Ui::AddPageWithContentLater<MenuShopView>(
      page, make,
      MenuShopView::Wiring{.page = {.contentName = Game::ContentName::Shop, .pageViewType = Ui::PageViewType::Shop},
                           .ownAssets = ShopLayoutAssets(ShopUiLayoutVariant::Redesigned),
                           .shopUiLayoutCatalog = &ShopLayouts()});
}

Ui::DeckButtonView& BuildShopTab(Node& slot) {
  const DeckTabParts deck = AddDeckTab(slot, "ShopTab", ShopArt::kShopTab, "Shop/Title");
  Node& tab = deck.node;
  const BadgeParts badge = AddBadge(deck.icon.GetNode(), kRose, 36);
  tab.Add<ShopDeckButton>({.deck = App::LockedTab(deck, Game::ContentName::Shop),
                           .badge = badge.node,
                           .specialContentTypeVariable = &*shopSpecialContentTypeVariable});
  return AddDeckButtonView(deck);
}

}  // namespace Brackenhold::Meta::Shop
