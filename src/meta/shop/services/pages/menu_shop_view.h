// The shop page of the home: the catalogue's products as cards in groups, the free coins and, where the configuration
// folds them away, the extra products behind "see more". It keeps its cards and refreshes them in place while the
// products stay the same, and rebuilds what changed.
#pragma once

#include <optional>
#include <vector>

#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/services/pages/shop_bundle_collapse_controller.h"
#include "meta/shop/services/pages/shop_page_parts.h"
#include "meta/shop/services/pages/shop_ui_layout_assets.h"
#include "ui/framework/pager/deck_button_view.h"
#include "ui/framework/pager/page_view.h"

namespace Brackenhold::Meta::Shop {

class MenuShopView final : public Ui::PageView {
 public:
  struct Wiring {
    Ui::PageView::Wiring page;
    GameEvent* shopUIInitializedEvent = nullptr;
    /// Its own templates and styles, for a layout catalogue that is missing or incomplete.
    ShopUiLayoutAssets ownAssets;
    const ShopUiLayoutCatalog* shopUiLayoutCatalog = nullptr;
  };

  explicit MenuShopView(Wiring wiring) : PageView(wiring.page), _wiring(std::move(wiring)) {}

  /// Its containers and overlay, made after the view, and the counters shown over the page.
  void SetContent(const ShopPageContent& content, std::vector<Node*> resourceDisplays) {
    _content.emplace(content);
    SetResourceDisplays(std::move(resourceDisplays));
  }

  void OnItemsInitialized(ShopItemsVariable* variable);
  void OnShopInitialized(bool success);

  void NotifyPageEnter() override { PageView::NotifyPageEnter(); }
  void NotifyPageExit() override { PageView::NotifyPageExit(); }
  /// A step of its cards' making, their texts shaped; the page shows them once it wakes.
  bool PrepareStepAsleep() override;

 private:
  void OnCreated() override;
  void OnActivated() override;

  void EnsureActiveLayoutAssets();
  void DestroyAllCards();
  static bool HasItemsChanged(const std::vector<BundleModel>& cached, const std::vector<BundleModel>& items);
  bool ShapeCardsTextsAhead(Node& card);
  /// Builds or refreshes the cards and says whether the shop has products to show.
  bool ShowItems(ShopItemsVariable* variable);
  /// Keeps the products that the cards are to show; other ones than before start a rebuild, every card shown again.
  void TakeItems(const std::vector<BundleModel>& items);
  size_t CardCount() const;
  /// The card of the `index`th product of the groups, in the order specials, bundles, coin packs, no-ads.
  Node& ShowCard(size_t index);
  void Refresh();
  void Rebuild();
  Node& ShowSpecialCard(size_t index);
  Node& ShowBundleCard(size_t index);
  Node& ShowCoinPackCard(size_t index);
  Node& ShowNoAdsCard(size_t index);
  void HideCardsOfNoProduct();
  /// Finds or makes it.
  FreeGemButton& FreeGemCard();
  void EnsureFreeGemCard();
  void RefreshCardVisuals();
  void RefreshContainerVisibility();
  void ApplyShopCollapseState();
  const ShopCardVisualModelData* Styles() const { return _activeLayoutAssets.visualModelData; }

  Wiring _wiring;
  std::optional<ShopPageContent> _content;
  std::optional<std::vector<BundleModel>> _cachedItems;
  /// Of the cached products, pointing into them.
  CategorizedItems _groups;
  /// The products whose cards show them, from the first: all of them once the page has been active.
  size_t _cardsShown = 0;
  /// Cards are shown for other products than when the page was last active, some of them maybe while it slept.
  bool _isRebuilding = false;
  bool _frameLaidOutAhead = false;
  /// Shown asleep, its texts not all shaped yet: the first texts of a kind take long to shape, so they have steps of
  /// their own.
  Handle<Node> _cardToShape;
  std::vector<Handle<CoinPackCard>> _coinPackCards;
  std::vector<Handle<ShopBundleCard>> _bundleCards;
  std::vector<Handle<ShopBundleCard>> _specialCards;
  /// One a special card: made from the limited template.
  std::vector<bool> _specialCardLimitedStates;
  std::vector<Handle<NoAdsCard>> _noAdsCards;
  Handle<FreeGemButton> _freeGemCard;
  ShopUiLayoutAssets _activeLayoutAssets;
  ShopUiLayoutVariant _activeLayoutVariant = ShopUiLayoutVariant::Redesigned;
  bool _hasActiveLayout = false;
};

/// The page for the home's pager; it keeps its list clear of the tab bar under it.
MenuShopView& BuildMenuShopPage(Node& pages, float tabBarHeight);
/// The shop's button for a slot of the home's tab bar.
Ui::DeckButtonView& BuildShopTab(Node& slot);

}  // namespace Brackenhold::Meta::Shop
