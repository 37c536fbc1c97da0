/*
 * Holds the building blocks of the shop pages: grouping products, switching the overlay between
 * waiting, failure and ready, and building the scrolling list with its containers.
 * BuildShopPageContent hands back references to the nodes it made, and the other functions work on
 * those without any state of their own.
 */
#include "meta/shop/services/pages/shop_page_parts.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "meta/shop/services/cards/shop_cards_layout.h"
#include "meta/shop/services/pages/shop_bundle_collapse_controller.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

// The groups hold pointers into `items`, so that vector must outlive the result and must not be
// resized meanwhile. Products of type None land in no group.
CategorizedItems CategorizeItems(const std::vector<BundleModel>& items) {
  CategorizedItems groups;
  for (const BundleModel& item : items) {
    switch (item.bundleType) {
      case BundleType::NormalBundlePack: groups.bundles.push_back(&item); break;
      case BundleType::SpecialBundle: groups.specials.push_back(&item); break;
      case BundleType::NormalCoinPack: groups.coinPacks.push_back(&item); break;
      case BundleType::NoAds: groups.noAds.push_back(&item); break;
      case BundleType::None: break;
    }
  }
  // Stable, so equal prices keep their order in the catalogue: 5, 2, 5 becomes 2, then the first
  // 5, then the second.
  std::ranges::stable_sort(groups.bundles, {}, [](const BundleModel* bundle) { return bundle->PriceValue(); });
  return groups;
}

void ShowWaiting(const ShopOverlay& overlay) {
  overlay.overlay.SetActive(true);
  overlay.unavailable.SetActive(false);
  overlay.loading.GetNode().SetActive(true);
  overlay.loading.FlipSequntially();
}

void ReportShopInitialized(const ShopOverlay& overlay, bool success, GameEvent* shopUIInitialized) {
  overlay.overlay.SetActive(!success);
  overlay.unavailable.SetActive(!success);
  overlay.loading.StopFlipping();
  overlay.loading.GetNode().SetActive(false);
  // Raised on success alone, after the overlay is down; a page without such an event passes null.
  if (success && shopUIInitialized) shopUIInitialized->Raise();
}

ShopPageContent BuildShopPageContent(Node& column, float room) {
  using namespace Ui::Kit;
  using namespace Ui::Kit::Theme;
  Node& body = GrowTall(column.AddChild("ShopBody"));
  ScrollView& list = AddScrollList(body, "ShopList", 2 * kStep);
  list.GetNode().Stretch();
  Node& content = list.Content();
  // Coins first, as most players come for them; then the offers and bundles.
  Node& coinPacks = AddGrid(content, "CoinPackContainer", 3, kCoinPackCardSize, kStep);
  Node& specials = AddColumn(content, "SpecialContainer", {.spacing = 2 * kStep});
  Node& free = AddColumn(content, "FreeContainer");
  Node& noAds = AddColumn(content, "NoAdsContainer");
  Node& seeMoreRow = AddColumn(content, "SeeMoreContainer");
  const TextButtonParts seeMore = AddSecondaryButton(seeMoreRow, "SeeMoreButton", {.term = "Shop/SeeMore"});
  // The gap is the last child of the scrolled content, so the final row can be pulled clear of
  // whatever covers `room`. The in-game shop passes 0.
  AddGap(content, room);

  // A sibling of the list rather than part of its content, so it stays put while the cards scroll.
  Node& overlay = body.AddChild("Overlay").Stretch();
  overlay.Add<Shape>({.color = kNight});
  MakeColumn(overlay, {.spacing = 2 * kStep});
  Game::Board::LurbinLoading& loading = Game::Board::BuildLurbinLoading(overlay);
  Node& unavailable = AddText(overlay, "Msg/Shop Unavailable", {.type = Type::Paragraph}).GetNode();

  auto& collapse = body.Add<ShopBundleCollapseController>({.seeMoreButton = &seeMore.button,
                                                           .seeMoreButtonContainer = &seeMoreRow,
                                                           .bundleContainer = &specials,
                                                           .contentContainer = &content});
  return {.containers = {.noAdsContainer = noAds,
                         .coinPackContainer = coinPacks,
                         .specialContainer = specials,
                         .freeContainer = free},
          .overlay = {.overlay = overlay, .loading = loading, .unavailable = unavailable},
          .collapse = collapse};
}

void RebuildContainers(const ShopContainers& containers) {
  for (Node* container : {&containers.coinPackContainer, &containers.specialContainer, &containers.noAdsContainer}) {
    Layout::RebuildNow(*container);
  }
}

}  // namespace Brackenhold::Meta::Shop
