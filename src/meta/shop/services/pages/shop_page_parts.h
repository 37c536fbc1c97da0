// What both shop pages share: their containers, the waiting overlay, the sorting of products into groups and the
// report of the shop's state.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "foundation/events/game_event.h"
#include "game/board/widgets/lurbin_loading.h"
#include "meta/shop/catalog/bundle_model.h"

namespace Brackenhold::Meta::Shop {

struct ShopContainers {
  Node& noAdsContainer;
  Node& coinPackContainer;
  /// Special bundles first, then the others by price.
  Node& specialContainer;
  Node& freeContainer;
};

/// Stands over the cards until the shop is ready, and says so when it is not.
struct ShopOverlay {
  Node& overlay;
  Game::Board::LurbinLoading& loading;
  /// Shown once waiting has ended without a shop.
  Node& unavailable;
};

struct CategorizedItems {
  /// By ascending price.
  std::vector<const BundleModel*> bundles;
  std::vector<const BundleModel*> specials;
  std::vector<const BundleModel*> coinPacks;
  std::vector<const BundleModel*> noAds;
};

CategorizedItems CategorizeItems(const std::vector<BundleModel>& items);

/// Starts waiting for the shop: the overlay with its loading tiles.
void ShowWaiting(const ShopOverlay& overlay);
/// Ends waiting: the overlay goes on success and stays with its message on failure.
void ReportShopInitialized(const ShopOverlay& overlay, bool success, GameEvent* shopUIInitialized);

/// Brings the containers' layouts up to date at once.
void RebuildContainers(const ShopContainers& containers);

class ShopBundleCollapseController;

/// What both pages show under their heads: the containers in a list that scrolls, "see more", and the overlay.
struct ShopPageContent {
  ShopContainers containers;
  ShopOverlay overlay;
  ShopBundleCollapseController& collapse;
};

/// In `column`, under what stands there already. `room` is kept clear below the list's end.
ShopPageContent BuildShopPageContent(Node& column, float room);

}  // namespace Brackenhold::Meta::Shop
