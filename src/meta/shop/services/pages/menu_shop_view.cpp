#include "meta/shop/services/pages/menu_shop_view.h"

#include "backend/data/config/shop_config.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"
#include "meta/shop/catalog/shop_extra_product_eligibility.h"
#include "meta/shop/services/catalog/shop_manager.h"

namespace Brackenhold::Meta::Shop {
namespace {

template <class Card>
void DeactivateFrom(const std::vector<Handle<Card>>& cards, size_t count) {
  for (size_t i = count; i < cards.size(); ++i) {
    if (Card* card = cards[i].Get()) card->GetNode().SetActive(false);
  }
}

/// Reuses the card of slot `index` or makes one, and shows it with its product.
template <class Card, class Make>
Card& CardAt(std::vector<Handle<Card>>& cards, size_t index, Make make) {
  if (cards.size() <= index) cards.resize(index + 1);
  if (!cards[index].Get()) cards[index] = Handle<Card>(make());
  Card& card = *cards[index].Get();
  card.GetNode().SetActive(true);
  return card;
}

}  // namespace

void MenuShopView::OnCreated() {
  PageView::OnCreated();
  Listen(this, *onShopInitializedEvent, &MenuShopView::OnShopInitialized);
  Listen(this, *onShopItemsInitialized, &MenuShopView::OnItemsInitialized);
}

void MenuShopView::OnActivated() {
  if (!_wiring.bundleCollapseController)
    _wiring.bundleCollapseController = GetNode().Get<ShopBundleCollapseController>();
  if (_wiring.bundleCollapseController) _wiring.bundleCollapseController->ResetState();
  ShowWaiting(_wiring.overlay);
  _wiring.containers.noAdsContainer.SetActive(false);
  _wiring.containers.coinPackContainer.SetActive(false);
  _wiring.containers.specialContainer.SetActive(false);
  OnItemsInitialized(&*shopItemsVariable);
}

void MenuShopView::OnShopInitialized(bool success) {
  MyDebug::Info("MenuShopView: OnShopInitialized: {}", success ? "True" : "False");
  ReportShopInitialized(_wiring.overlay, success, _wiring.shopUIInitializedEvent);
}

void MenuShopView::EnsureActiveLayoutAssets() {
  const ShopUiLayoutVariant variant = Pelm::Config::ShopConfigPrefs::CurrentInstance().shopUiLayout;
  if (_hasActiveLayout && _activeLayoutVariant == variant) return;
  const ShopUiLayoutAssets* resolved =
      _wiring.shopUiLayoutCatalog ? _wiring.shopUiLayoutCatalog->Resolve(variant) : nullptr;
  if (!resolved) {
    MyDebug::LogWarning("Shop UI layout catalog is missing or incomplete; using the page's own templates for {}.",
                        EnumName(variant));
  }
  if (_hasActiveLayout) DestroyAllCards();
  _activeLayoutAssets = resolved ? *resolved : _wiring.ownAssets;
  _activeLayoutVariant = variant;
  _hasActiveLayout = true;
  _cachedItems.reset();
  MyDebug::Info("Shop UI layout selected: {}", EnumName(variant));
}

void MenuShopView::DestroyAllCards() {
  const auto destroy = [](auto& cards) {
    for (auto& card : cards) {
      if (auto* shown = card.Get()) shown->GetNode().Destroy();
    }
    cards.clear();
  };
  destroy(_coinPackCards);
  destroy(_bundleCards);
  destroy(_noAdsCards);
  destroy(_specialCards);
  _specialCardLimitedStates.clear();
  if (FreeGemButton* free = _freeGemCard.Get()) {
    free->DeInitialize();
    free->GetNode().SetActive(false);
    free->GetNode().Destroy();
  }
  _freeGemCard = {};
}

bool MenuShopView::HasItemsChanged(const std::vector<BundleModel>& cached, const std::vector<BundleModel>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const BundleModel& a = cached[i];
    const BundleModel& b = items[i];
    if (a.id != b.id || a.bundleType != b.bundleType || a.expirationTimestamp != b.expirationTimestamp ||
        a.PriceValue() != b.PriceValue() || a.currency != b.currency || a.isAvailable != b.isAvailable ||
        a.isPurchased != b.isPurchased) {
      return true;
    }
  }
  return false;
}

void MenuShopView::OnItemsInitialized(ShopItemsVariable* variable) {
  EnsureActiveLayoutAssets();
  const std::optional<ShopItemsModel> value =
      variable ? std::optional(variable->Value()) : std::optional<ShopItemsModel>();
  if (!ShopManager::IsShopInitialized() || !value || value->Items.empty()) return OnShopInitialized(false);
  const std::vector<BundleModel>& items = value->Items;
  const bool unchanged = _cachedItems && _cachedItems->size() == items.size() && !HasItemsChanged(*_cachedItems, items);
  if (!unchanged) _cachedItems = items;
  // The groups point into the cache, which outlives this call.
  const CategorizedItems groups = CategorizeItems(*_cachedItems);
  unchanged ? Refresh(groups) : Rebuild(groups);
  RebuildContainers(_wiring.containers);
}

void MenuShopView::Refresh(const CategorizedItems& groups) {
  OnShopInitialized(true);
  EnsureFreeGemCard();
  RefreshCardVisuals();
  RefreshContainerVisibility();
  ApplyShopCollapseState(groups);
}

void MenuShopView::Rebuild(const CategorizedItems& groups) {
  OnShopInitialized(true);
  EnsureFreeGemCard();
  _wiring.containers.specialContainer.SetActive(!groups.bundles.empty() || !groups.specials.empty());
  _wiring.containers.coinPackContainer.SetActive(!groups.coinPacks.empty());
  _wiring.containers.noAdsContainer.SetActive(!groups.noAds.empty());
  UpdateSpecialCards(groups.specials);
  UpdateBundleCards(groups.bundles, static_cast<int>(groups.specials.size()));
  UpdateCoinPackCards(groups.coinPacks);
  UpdateNoAdsCards(groups.noAds);
  RefreshContainerVisibility();
  ApplyShopCollapseState(groups);
}

void MenuShopView::UpdateSpecialCards(const std::vector<const BundleModel*>& specials) {
  for (size_t i = 0; i < specials.size(); ++i) {
    const bool limited = specials[i]->expirationTimestamp >= 0;
    if (_specialCards.size() <= i) {
      _specialCards.resize(i + 1);
      _specialCardLimitedStates.resize(i + 1);
    }
    ShopBundleCard* card = _specialCards[i].Get();
    if (!card || _specialCardLimitedStates[i] != limited) {
      if (card) {
        card->GetNode().SetActive(false);
        card->GetNode().Destroy();
      }
      Node& container = _wiring.containers.specialContainer;
      card = limited ? &static_cast<ShopBundleCard&>(_activeLayoutAssets.limitedBundleCard(container))
                     : &_activeLayoutAssets.specialBundleCard(container);
      _specialCards[i] = Handle<ShopBundleCard>(*card);
      _specialCardLimitedStates[i] = limited;
    }
    card->GetNode().SetActive(true);
    card->Initialize(*specials[i]);
    card->ApplyVisualData(Styles() ? &Styles()->specialOfferVisualModel : nullptr);
    card->GetNode().SetSiblingIndex(static_cast<int>(i));
  }
  DeactivateFrom(_specialCards, specials.size());
}

void MenuShopView::UpdateBundleCards(const std::vector<const BundleModel*>& bundles, int specialCount) {
  for (size_t i = 0; i < bundles.size(); ++i) {
    ShopBundleCard& card = CardAt(_bundleCards, i, [this]() -> ShopBundleCard& {
      return _activeLayoutAssets.normalBundleCard(_wiring.containers.specialContainer);
    });
    card.Initialize(*bundles[i]);
    card.ApplyVisualData(Styles() ? Styles()->GetVisualModelByIndex(static_cast<int>(i)) : nullptr);
    card.GetNode().SetSiblingIndex(specialCount + static_cast<int>(i));
  }
  DeactivateFrom(_bundleCards, bundles.size());
}

void MenuShopView::UpdateCoinPackCards(const std::vector<const BundleModel*>& coinPacks) {
  for (size_t i = 0; i < coinPacks.size(); ++i) {
    CoinPackCard& card = CardAt(_coinPackCards, i, [this]() -> CoinPackCard& {
      return _activeLayoutAssets.coinPackCard(_wiring.containers.coinPackContainer);
    });
    card.Initialize(*coinPacks[i]);
    card.ApplyVisualData(Styles() ? Styles()->GetVisualModelByIndex(static_cast<int>(i)) : nullptr);
  }
  DeactivateFrom(_coinPackCards, coinPacks.size());
}

void MenuShopView::UpdateNoAdsCards(const std::vector<const BundleModel*>& noAds) {
  for (size_t i = 0; i < noAds.size(); ++i) {
    CardAt(_noAdsCards, i, [this]() -> NoAdsCard& {
      return _activeLayoutAssets.noAdsCard(_wiring.containers.noAdsContainer);
    }).Initialize(*noAds[i]);
  }
  DeactivateFrom(_noAdsCards, noAds.size());
}

void MenuShopView::EnsureFreeGemCard() {
  Node& container = _wiring.containers.freeContainer;
  if (!_freeGemCard.Get()) {
    FreeGemButton* found = container.GetInChildren<FreeGemButton>(Search::IncludeInactive);
    _freeGemCard = Handle<FreeGemButton>(found ? *found : _activeLayoutAssets.freeGemCard(container));
  }
  FreeGemButton& free = *_freeGemCard.Get();
  free.GetNode().SetActive(true);
  free.Initialize("shop");
  for (FreeGemButton* other : container.GetAllInChildren<FreeGemButton>(Search::IncludeInactive)) {
    if (other == &free) continue;
    other->DeInitialize();
    other->GetNode().SetActive(false);
  }
}

void MenuShopView::RefreshCardVisuals() {
  if (!Styles()) return;
  for (size_t i = 0; i < _coinPackCards.size(); ++i) {
    if (CoinPackCard* card = _coinPackCards[i].Get()) {
      card->ApplyVisualData(Styles()->GetVisualModelByIndex(static_cast<int>(i)));
    }
  }
  for (size_t i = 0; i < _bundleCards.size(); ++i) {
    if (ShopBundleCard* card = _bundleCards[i].Get()) {
      card->ApplyVisualData(Styles()->GetVisualModelByIndex(static_cast<int>(i)));
    }
  }
  for (const Handle<ShopBundleCard>& special : _specialCards) {
    if (ShopBundleCard* card = special.Get()) card->ApplyVisualData(&Styles()->specialOfferVisualModel);
  }
}

void MenuShopView::RefreshContainerVisibility() {
  const auto anyActive = [](const auto& cards) {
    return std::ranges::any_of(cards,
                               [](const auto& card) { return card.Get() && card.Get()->GetNode().IsActiveSelf(); });
  };
  _wiring.containers.coinPackContainer.SetActive(anyActive(_coinPackCards));
  _wiring.containers.specialContainer.SetActive(anyActive(_bundleCards) || anyActive(_specialCards));
  _wiring.containers.noAdsContainer.SetActive(anyActive(_noAdsCards));
  const FreeGemButton* free = _freeGemCard.Get();
  _wiring.containers.freeContainer.SetActive(free && free->GetNode().IsActiveSelf());
}

void MenuShopView::ApplyShopCollapseState(const CategorizedItems& groups) {
  if (!_wiring.bundleCollapseController) return;
  std::vector<const BundleModel*> products;
  std::vector<Node*> cards;
  const auto pair = [&](const std::vector<const BundleModel*>& group, auto cardOf) {
    for (size_t i = 0; i < group.size(); ++i) {
      Component* card = cardOf(i);
      if (!card) continue;
      products.push_back(group[i]);
      cards.push_back(&card->GetNode());
    }
  };
  const auto at = [](const auto& handles, size_t i) -> Component* {
    return i < handles.size() ? handles[i].Get() : nullptr;
  };
  pair(groups.bundles, [&](size_t i) { return at(_bundleCards, i); });
  pair(groups.specials, [&](size_t i) { return at(_specialCards, i); });
  pair(groups.coinPacks, [&](size_t i) { return at(_coinPackCards, i); });
  pair(groups.noAds, [&](size_t i) { return at(_noAdsCards, i); });
  FreeGemButton* free = _freeGemCard.Get();
  _wiring.bundleCollapseController->SetProducts(products, cards, free ? &free->GetNode() : nullptr,
                                                ShopExtraProductEligibility::FreeGemCardVisibility);
}

}  // namespace Brackenhold::Meta::Shop
