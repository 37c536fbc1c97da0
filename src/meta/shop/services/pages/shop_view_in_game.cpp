/*
 * Fills the in-game shop panel with product cards when it is shown, and again when the item list
 * is announced while it is open. OnPanelShow puts the waiting overlay up, hides the containers and
 * goes straight to OnItemsInitialized, which either reports failure or clears the old cards, lifts
 * the overlay and builds new ones. _isShown makes both event handlers do nothing while the panel
 * is closed. The collapse controller gets the cards once all are built.
 */
#include "meta/shop/services/pages/shop_view_in_game.h"

#include "backend/data/config/shop_config.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"
#include "game/resources/views/resource_display_visibility.h"
#include "meta/shop/catalog/shop_extra_product_eligibility.h"
#include "meta/shop/services/catalog/shop_manager.h"

namespace Brackenhold::Meta::Shop {

ShopViewInGame::ShopViewInGame(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::SHOPINGAMEVIEW, wiring.frame), _wiring(std::move(wiring)) {}

void ShopViewInGame::OnCreated() {
  VexaPanel::OnCreated();
  Listen(this, *onShopInitializedEvent, &ShopViewInGame::OnShopInitialized);
  Listen(this, *onShopItemsInitialized, &ShopViewInGame::OnItemsInitialized);
}

void ShopViewInGame::OnPanelShow(const Ui::PanelData& /*data*/) {
  if (!_wiring.bundleCollapseController)
    _wiring.bundleCollapseController = GetNode().Get<ShopBundleCollapseController>();
  // Comes before the containers are hidden below, since a reset switches the parents of its
  // remaining entries back on.
  if (_wiring.bundleCollapseController) _wiring.bundleCollapseController->ResetState();
  Node& blocker = Frame().rootBlock ? *Frame().rootBlock : GetNode();
  Game::ResourceDisplayVisibility::RegisterForegroundBlocker(blocker);
  _blocksResourceDisplays = true;
  // Must be set before the call to OnItemsInitialized at the end, which returns at once for a
  // panel that is not shown.
  _isShown = true;
  ShowWaiting(_wiring.overlay);
  for (Node* container : {&_wiring.containers.coinPackContainer, &_wiring.containers.specialContainer,
                          &_wiring.containers.noAdsContainer, &_wiring.containers.freeContainer}) {
    container->SetActive(false);
  }
  OnItemsInitialized(&*shopItemsVariable);
}

void ShopViewInGame::OnPanelHide() {
  if (_wiring.bundleCollapseController) _wiring.bundleCollapseController->ResetState();
  _isShown = false;
  StopBlockingResourceDisplays();
}

void ShopViewInGame::OnDeactivated() {
  VexaPanel::OnDeactivated();
  StopBlockingResourceDisplays();
}

void ShopViewInGame::StopBlockingResourceDisplays() {
  // Hiding and deactivation both lead here; the exchange lets only the first through, so a
  // registration is withdrawn once. The node is chosen as in OnPanelShow, and the two choices must
  // stay the same.
  if (!std::exchange(_blocksResourceDisplays, false)) return;
  Game::ResourceDisplayVisibility::UnregisterForegroundBlocker(Frame().rootBlock ? *Frame().rootBlock : GetNode());
}

void ShopViewInGame::OnShopInitialized(bool success) {
  if (!_isShown) return;
  MyDebug::Info("ShopViewInGame: OnShopInitialized: {}", success ? "True" : "False");
  ReportShopInitialized(_wiring.overlay, success, _wiring.shopUIInitializedEvent);
}

const ShopUiLayoutAssets& ShopViewInGame::ResolveLayoutAssets() {
  const ShopUiLayoutVariant variant = Pelm::Config::ShopConfigPrefs::CurrentInstance().shopUiLayout;
  const ShopUiLayoutAssets* resolved =
      _wiring.shopUiLayoutCatalog ? _wiring.shopUiLayoutCatalog->Resolve(variant) : nullptr;
  if (resolved) {
    MyDebug::Info("In-game shop UI layout selected: {}", EnumName(variant));
  } else {
    MyDebug::LogWarning("Shop UI layout catalog is missing or incomplete; using the page's own templates for {}.",
                        EnumName(variant));
  }
  // Copied into a member, so the returned reference holds these assets until the next call. The
  // page's own templates are taken without an IsConfigured check, and a builder left empty there
  // would throw when called.
  _layoutAssets = resolved ? *resolved : _wiring.ownAssets;
  return _layoutAssets;
}

void ShopViewInGame::ClearContainers() {
  for (Node* container : {&_wiring.containers.coinPackContainer, &_wiring.containers.specialContainer,
                          &_wiring.containers.noAdsContainer, &_wiring.containers.freeContainer}) {
    // The search takes in inactive nodes, because the collapse controller may have switched a free
    // card off, and that one needs DeInitialize before its destruction too.
    for (FreeGemButton* free : container->GetAllInChildren<FreeGemButton>(Search::IncludeInactive))
      free->DeInitialize();
    container->DestroyChildren();
  }
}

void ShopViewInGame::OnItemsInitialized(ShopItemsVariable* variable) {
  if (!_isShown) return;
  const std::vector<BundleModel>* items = variable ? &variable->Value().Items : nullptr;
  // Leaves before anything is cleared: an empty list brings up the unavailable message over
  // whatever cards there were.
  if (!ShopManager::IsShopInitialized() || !items || items->empty()) return OnShopInitialized(false);
  // The cards point into this copy for as long as the collapse controller holds them.
  const std::vector<BundleModel> products = *items;
  ClearContainers();
  OnShopInitialized(true);
  const ShopUiLayoutAssets& assets = ResolveLayoutAssets();
  const ShopCardVisualModelData* styles = assets.visualModelData;
  const ShopContainers& containers = _wiring.containers;

  containers.freeContainer.SetActive(true);
  FreeGemButton& free = assets.freeGemCard(containers.freeContainer);
  free.Initialize("shop");

  std::vector<const BundleModel*> paired;
  std::vector<Node*> cards;
  // Adds to both vectors together, so that position n names a product and its own card, as
  // SetProducts expects.
  const auto keep = [&](const BundleModel& product, Component& card) {
    paired.push_back(&product);
    cards.push_back(&card.GetNode());
  };
  const CategorizedItems groups = CategorizeItems(products);
  // The sorted bundles go in first and take indexes 0, 1, 2 from the cheapest up; the specials are
  // put above them later.
  for (size_t i = 0; i < groups.bundles.size(); ++i) {
    containers.specialContainer.SetActive(true);
    ShopBundleCard& card = assets.normalBundleCard(containers.specialContainer);
    card.Initialize(*groups.bundles[i]);
    card.ApplyVisualData(styles ? styles->GetVisualModelByIndex(static_cast<int>(i)) : nullptr);
    card.GetNode().SetSiblingIndex(static_cast<int>(i));
    keep(*groups.bundles[i], card);
  }
  int coinPackIndex = 0;
  for (const BundleModel& product : products) {
    switch (product.bundleType) {
      case BundleType::NormalCoinPack: {
        containers.coinPackContainer.SetActive(true);
        CoinPackCard& card = assets.coinPackCard(containers.coinPackContainer);
        card.Initialize(product);
        card.ApplyVisualData(styles ? styles->GetVisualModelByIndex(coinPackIndex++) : nullptr);
        keep(product, card);
        break;
      }
      // With bundles B1 and B2 in place, specials S1 and S2 end up as S2, S1, B1, B2. A negative
      // timestamp gets the plain special card, zero or more the limited one.
      case BundleType::SpecialBundle: {
        containers.specialContainer.SetActive(true);
        ShopBundleCard& card = product.expirationTimestamp < 0 ? assets.specialBundleCard(containers.specialContainer)
                                                               : assets.limitedBundleCard(containers.specialContainer);
        card.Initialize(product);
        card.ApplyVisualData(styles ? &styles->specialOfferVisualModel : nullptr);
        // Each special goes above the ones before it and the bundles.
        card.GetNode().SetSiblingIndex(0);
        keep(product, card);
        break;
      }
      case BundleType::NoAds: {
        containers.noAdsContainer.SetActive(true);
        NoAdsCard& card = assets.noAdsCard(containers.noAdsContainer);
        card.Initialize(product);
        keep(product, card);
        break;
      }
      case BundleType::NormalBundlePack:
      case BundleType::None: break;
    }
  }
  if (_wiring.bundleCollapseController) {
    _wiring.bundleCollapseController->SetProducts(paired, cards, &free.GetNode(),
                                                  ShopExtraProductEligibility::FreeGemCardVisibility);
  }
  // Comes last, as SetProducts may have switched cards and containers off, which changes what
  // there is to lay out.
  RebuildContainers(containers);
}

}  // namespace Brackenhold::Meta::Shop
