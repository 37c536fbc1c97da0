#include "game/content/unlockable_content.h"
#include "game/resources/views/resource_counters.h"
#include "meta/shop/services/pages/menu_shop_view.h"
#include "meta/shop/services/pages/shop_deck_button.h"
#include "meta/shop/services/shop_art.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

MenuShopView& BuildMenuShopPage(Node& pages, float tabBarHeight) {
  Node& page = pages.AddChild("ShopPage");
  Node& column = AddColumn(AddSafeArea(page, BannerRoom::WhileShown), "Column",
                           {.spacing = kStep, .padding = {.left = kMargin, .right = kMargin, .top = kStep}});
  column.Stretch();
  Node& hud = FixHeight(AddRow(column, "ShopHud", {.spacing = kStep}), kTouchSize);
  Node& hearts = Game::BuildHeartCounter(hud).GetNode();
  Node& coins = Game::BuildCoinCounter(hud).GetNode();
  AddSpacer(hud);
  AddText(column, "Shop/Title", {.type = Type::Title});
  const ShopPageContent content = BuildShopPageContent(column, tabBarHeight);
  return page.Add<MenuShopView>(MenuShopView::Wiring{.page = {.contentName = Game::ContentName::Shop,
                                                              .resourceDisplays = {&hearts, &coins},
                                                              .pageViewType = Ui::PageViewType::Shop},
                                                     .overlay = content.overlay,
                                                     .ownAssets = ShopLayoutAssets(ShopUiLayoutVariant::Redesigned),
                                                     .containers = content.containers,
                                                     .shopUiLayoutCatalog = &ShopLayouts(),
                                                     .bundleCollapseController = &content.collapse});
}

Ui::DeckButtonView& BuildShopTab(Node& slot) {
  constexpr Vec2 kActiveSize{230, 200};
  constexpr Vec2 kInactiveSize{190, 170};
  Node& tab = Pin(Fix(slot.AddChild("ShopTab"), kInactiveSize), Anchor::kCenter, {0, kStep / 2});
  CatchTouches(tab);
  auto& button = tab.Add<Button>();
  AddClickFeedback(button);
  Picture& icon = AddPicture(tab, ShopArt::kShopTab, 64, kMute);
  Pin(icon.GetNode(), Anchor::kCenter);
  Node& shade = tab.AddChild("Shade").Stretch();
  shade.Add<Shape>({.color = kDeep.WithAlpha(0.5f), .corners = kRadiusTile, .blocksTouch = false});
  const BadgeParts badge = AddBadge(icon.GetNode(), kRose, 36);
  auto& content = tab.Add<Game::UnlockableContent>({.contentName = Game::ContentName::Shop, .button = &button});
  tab.Add<ShopDeckButton>({.deck = {.icon = icon,
                                    .lockIcon = Art::kLock,
                                    .overlayShade = shade,
                                    .button = button,
                                    .unlockIcon = Art::kLockOpen,
                                    .unlockableContent = content},
                           .badge = badge.node,
                           .specialContentTypeVariable = &*shopSpecialContentTypeVariable});
  return tab.Add<Ui::DeckButtonView>({.button = button,
                                      .activeSize = kActiveSize,
                                      .inactiveSize = kInactiveSize,
                                      .activeColor = kGold,
                                      .inactiveColor = kMute,
                                      .activeIconSize = Vec2(80),
                                      .inactiveIconSize = Vec2(64),
                                      .iconImage = &icon});
}

}  // namespace Brackenhold::Meta::Shop
