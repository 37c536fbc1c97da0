// The shop over the board, from the coin counter and from the shortage of coins: the same groups of cards as the
// home's page, built anew at each showing, with the counters behind it hidden until it closes.
#pragma once

#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/services/pages/shop_bundle_collapse_controller.h"
#include "meta/shop/services/pages/shop_page_parts.h"
#include "meta/shop/services/pages/shop_ui_layout_assets.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Shop {

class ShopViewInGame final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    ShopOverlay overlay;
    GameEvent* shopUIInitializedEvent = nullptr;
    ShopUiLayoutAssets ownAssets;
    ShopContainers containers;
    const ShopUiLayoutCatalog* shopUiLayoutCatalog = nullptr;
    ShopBundleCollapseController* bundleCollapseController = nullptr;
  };

  explicit ShopViewInGame(Wiring wiring);

  void OnItemsInitialized(ShopItemsVariable* variable);
  void OnShopInitialized(bool success);

 private:
  void OnCreated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnDeactivated() override;

  const ShopUiLayoutAssets& ResolveLayoutAssets();
  void ClearContainers();
  void StopBlockingResourceDisplays();

  Wiring _wiring;
  ShopUiLayoutAssets _layoutAssets;
  bool _blocksResourceDisplays = false;
  bool _isShown = false;
};

Ui::VexaPanel& BuildShopViewInGame(Node& parent);

}  // namespace Brackenhold::Meta::Shop
