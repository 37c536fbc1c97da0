/*
 * Turns the shop's product list into cards on the home's shop page. The shop events and the page's
 * activation both end in ShowItems, which compares the list with the cached copy and then either
 * refreshes the cards in place or rebuilds them. While the page sleeps, PrepareStepAsleep makes
 * the same cards a step at a time. Both paths share the cached items, the groups and the count of
 * cards shown, so a rebuild on waking goes on from where the steps stopped. The layout assets have
 * to be chosen before any card is made, because every template comes from them.
 */
#include "meta/shop/services/pages/menu_shop_view.h"

#include "backend/data/config/shop_config.h"
#include "engine/ui/layout.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"
#include "meta/shop/catalog/shop_extra_product_eligibility.h"
#include "meta/shop/services/catalog/shop_manager.h"

namespace Brackenhold::Meta::Shop {
namespace {

// Cards past the count are hidden, not destroyed, so that CardAt can use them again when the list
// grows. With five cards and three products, slots 3 and 4 go inactive; with fewer cards than
// products the loop doesn't run.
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
  // The slot is empty when it has just been added or when its card is gone; only then is `make`
  // called.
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
  // Comes before ShowItems, which ends by handing the collapse its products and cards again.
  _content->collapse.ResetState();
  // No loading wave first: showing the items below ends the page's waiting either way, the overlay gone or telling
  // that the shop is not open, in this same call. The rest of the page is not active yet; the layout that follows its
  // activation lays the cards out with it. The containers of products shown stay as they are, their cards not woken
  // twice.
  if (ShowItems(&*shopItemsVariable)) return;
  _content->containers.noAdsContainer.SetActive(false);
  _content->containers.coinPackContainer.SetActive(false);
  _content->containers.specialContainer.SetActive(false);
}

// Serves as the event's handler and is also called directly: Refresh and Rebuild report success
// through it, and ShowItems reports failure when there is nothing to show.
void MenuShopView::OnShopInitialized(bool success) {
  MyDebug::Info("MenuShopView: OnShopInitialized: {}", success ? "True" : "False");
  ReportShopInitialized(_content->overlay, success, _wiring.shopUIInitializedEvent);
}

// Runs before every showing, so a layout variant changed in the configuration takes effect at the
// next one. While the variant stays the same it returns at once.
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
  // The requested variant is stored even when the page's own templates stand in for it, so the
  // lookup and its warning aren't repeated on each call.
  _activeLayoutVariant = variant;
  _hasActiveLayout = true;
  // With the cache empty, the next TakeItems counts any list as new and starts a rebuild. The
  // groups point into the cache, so they have to be emptied with it.
  _cachedItems.reset();
  _groups = {};
  _cardsShown = 0;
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
  // Runs parallel to _specialCards, so the two are cleared and resized together.
  _specialCardLimitedStates.clear();
  if (FreeGemButton* free = _freeGemCard.Get()) {
    free->DeInitialize();
    free->GetNode().SetActive(false);
    free->GetNode().Destroy();
  }
  _freeGemCard = {};
}

// Compares position by position, so the same products in another order count as changed. Both
// lists must have the same length, which TakeItems checks first; a longer `items` would read past
// the end of `cached`.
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
  if (ShowItems(variable)) RebuildContainers(_content->containers);
}

bool MenuShopView::ShowItems(ShopItemsVariable* variable) {
  EnsureActiveLayoutAssets();
  const std::optional<ShopItemsModel> value =
      variable ? std::optional(variable->Value()) : std::optional<ShopItemsModel>();
  // A null variable, a shop not yet initialized and an empty list all end here: failure is
  // reported and the existing cards are left untouched.
  if (!ShopManager::IsShopInitialized() || !value || value->Items.empty()) {
    OnShopInitialized(false);
    return false;
  }
  TakeItems(value->Items);
  // The flag may have been set by an earlier step asleep and not by the TakeItems above. An
  // unchanged list therefore still gets its Rebuild when the page wakes.
  _isRebuilding ? Rebuild() : Refresh();
  return true;
}

// First the page's frame is laid out, so that each card's texts are shaped at the width that it will have; then the
// free coins' card is made, and the products' cards shown one a step, each one's texts shaped in the steps after it.
bool MenuShopView::PrepareStepAsleep() {
  if (!ShopManager::IsShopInitialized() || shopItemsVariable->Value().Items.empty()) return false;
  // The exchange lets only the first call lay out the frame. If each card's texts are shaped in
  // one call, two products take these steps: frame, free card, its texts, card 0, its texts, card
  // 1, its texts, and then false for nothing left.
  if (!std::exchange(_frameLaidOutAhead, true)) {
    Layout::RebuildNow(GetNode());
    return true;
  }
  EnsureActiveLayoutAssets();
  // The card waiting here is finished before another is made. Its handle stays set until the
  // shaping reports that it is done, which may take several steps.
  if (Node* shown = _cardToShape.Get()) {
    if (ShapeCardsTextsAhead(*shown)) _cardToShape = {};
    return true;
  }
  if (!_freeGemCard.Get()) {
    // The free card is only found or made here; EnsureFreeGemCard activates and initializes it
    // when the page shows its items.
    _cardToShape = Handle<Node>(FreeGemCard().GetNode());
    return true;
  }
  TakeItems(shopItemsVariable->Value().Items);
  if (_cardsShown == CardCount()) return false;
  _cardToShape = Handle<Node>(ShowCard(_cardsShown++));
  return true;
}

// A card is as wide as its container.
bool MenuShopView::ShapeCardsTextsAhead(Node& card) { return Layout::ShapeTextsAhead(card, card.Parent()->Size().x); }

void MenuShopView::TakeItems(const std::vector<BundleModel>& items) {
  // An unchanged list leaves _cardsShown and _isRebuilding alone, which is what lets the steps
  // asleep and the later rebuild continue each other's work.
  if (_cachedItems && _cachedItems->size() == items.size() && !HasItemsChanged(*_cachedItems, items)) return;
  _cachedItems = items;
  // Grouped from the cached copy, not from `items`, since the groups keep pointers and the
  // caller's list may not outlive this call.
  _groups = CategorizeItems(*_cachedItems);
  _cardsShown = 0;
  _isRebuilding = true;
}

size_t MenuShopView::CardCount() const {
  return _groups.specials.size() + _groups.bundles.size() + _groups.coinPacks.size() + _groups.noAds.size();
}

// Takes each group's size off the index until it falls inside a group. With 2 specials, 3 bundles
// and 1 coin pack, index 5 becomes 3, then 0, and shows the first coin pack; index 6 ends as the
// first no-ads card. The index must be below CardCount(), as the last group isn't checked.
Node& MenuShopView::ShowCard(size_t index) {
  if (index < _groups.specials.size()) return ShowSpecialCard(index);
  index -= _groups.specials.size();
  if (index < _groups.bundles.size()) return ShowBundleCard(index);
  index -= _groups.bundles.size();
  if (index < _groups.coinPacks.size()) return ShowCoinPackCard(index);
  return ShowNoAdsCard(index - _groups.coinPacks.size());
}

// For an unchanged list: the product cards aren't initialized again, only their styles, the
// containers and the collapse are brought up to date.
void MenuShopView::Refresh() {
  OnShopInitialized(true);
  EnsureFreeGemCard();
  RefreshCardVisuals();
  RefreshContainerVisibility();
  ApplyShopCollapseState();
}

// Cards made ahead while the page slept are kept; the others are shown now.
void MenuShopView::Rebuild() {
  OnShopInitialized(true);
  EnsureFreeGemCard();
  // Decided from the groups, since some of the cards may not exist yet; RefreshContainerVisibility
  // settles it from the cards afterwards.
  _content->containers.specialContainer.SetActive(!_groups.bundles.empty() || !_groups.specials.empty());
  _content->containers.coinPackContainer.SetActive(!_groups.coinPacks.empty());
  _content->containers.noAdsContainer.SetActive(!_groups.noAds.empty());
  while (_cardsShown < CardCount()) ShowCard(_cardsShown++);
  // Has to precede the visibility check: a card left active from a longer list would keep its
  // container open with no product in it.
  HideCardsOfNoProduct();
  RefreshContainerVisibility();
  ApplyShopCollapseState();
  _isRebuilding = false;
}

Node& MenuShopView::ShowSpecialCard(size_t index) {
  const BundleModel& special = *_groups.specials[index];
  // A timestamp of zero counts as limited too; only a negative one means that the offer has no
  // end.
  const bool limited = special.expirationTimestamp >= 0;
  if (_specialCards.size() <= index) {
    _specialCards.resize(index + 1);
    _specialCardLimitedStates.resize(index + 1);
  }
  ShopBundleCard* card = _specialCards[index].Get();
  // Limited and unlimited offers use different templates, so a card can't be reused when its slot
  // changes from one kind to the other; it is replaced.
  if (!card || _specialCardLimitedStates[index] != limited) {
    if (card) {
      card->GetNode().SetActive(false);
      card->GetNode().Destroy();
    }
    Node& container = _content->containers.specialContainer;
    card = limited ? &static_cast<ShopBundleCard&>(_activeLayoutAssets.limitedBundleCard(container))
                   : &_activeLayoutAssets.specialBundleCard(container);
    _specialCards[index] = Handle<ShopBundleCard>(*card);
    _specialCardLimitedStates[index] = limited;
  }
  card->GetNode().SetActive(true);
  card->Initialize(special);
  card->ApplyVisualData(Styles() ? &Styles()->specialOfferVisualModel : nullptr);
  card->GetNode().SetSiblingIndex(static_cast<int>(index));
  return card->GetNode();
}

Node& MenuShopView::ShowBundleCard(size_t index) {
  ShopBundleCard& card = CardAt(_bundleCards, index, [this]() -> ShopBundleCard& {
    return _activeLayoutAssets.normalBundleCard(_content->containers.specialContainer);
  });
  card.Initialize(*_groups.bundles[index]);
  card.ApplyVisualData(Styles() ? Styles()->GetVisualModelByIndex(static_cast<int>(index)) : nullptr);
  // Bundles share the specials' container and come after them: with 2 specials, bundle 1 gets
  // sibling index 3.
  card.GetNode().SetSiblingIndex(static_cast<int>(_groups.specials.size() + index));
  return card.GetNode();
}

Node& MenuShopView::ShowCoinPackCard(size_t index) {
  CoinPackCard& card = CardAt(_coinPackCards, index, [this]() -> CoinPackCard& {
    return _activeLayoutAssets.coinPackCard(_content->containers.coinPackContainer);
  });
  card.Initialize(*_groups.coinPacks[index]);
  card.ApplyVisualData(Styles() ? Styles()->GetVisualModelByIndex(static_cast<int>(index)) : nullptr);
  return card.GetNode();
}

Node& MenuShopView::ShowNoAdsCard(size_t index) {
  NoAdsCard& card = CardAt(_noAdsCards, index, [this]() -> NoAdsCard& {
    return _activeLayoutAssets.noAdsCard(_content->containers.noAdsContainer);
  });
  card.Initialize(*_groups.noAds[index]);
  return card.GetNode();
}

void MenuShopView::HideCardsOfNoProduct() {
  DeactivateFrom(_specialCards, _groups.specials.size());
  DeactivateFrom(_bundleCards, _groups.bundles.size());
  DeactivateFrom(_coinPackCards, _groups.coinPacks.size());
  DeactivateFrom(_noAdsCards, _groups.noAds.size());
}

FreeGemButton& MenuShopView::FreeGemCard() {
  if (!_freeGemCard.Get()) {
    Node& container = _content->containers.freeContainer;
    // A card already in the container is adopted before a new one is made, even if it is inactive.
    FreeGemButton* found = container.GetInChildren<FreeGemButton>(Search::IncludeInactive);
    _freeGemCard = Handle<FreeGemButton>(found ? *found : _activeLayoutAssets.freeGemCard(container));
  }
  return *_freeGemCard.Get();
}

void MenuShopView::EnsureFreeGemCard() {
  FreeGemButton& free = FreeGemCard();
  free.GetNode().SetActive(true);
  free.Initialize("shop");
  // Leaves one free card at work; any others in the container are deinitialized and hidden.
  for (FreeGemButton* other :
       _content->containers.freeContainer.GetAllInChildren<FreeGemButton>(Search::IncludeInactive)) {
    if (other == &free) continue;
    other->DeInitialize();
    other->GetNode().SetActive(false);
  }
}

// Uses the same index for each style as the Show methods do, so a refresh keeps a card's look tied
// to its place in the group. Without styles the cards stay as they are.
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

// Reads each card's own active flag, not whether its parents are active too; otherwise a hidden
// container would make its cards count as hidden and could never open again. A group without cards
// closes its container.
void MenuShopView::RefreshContainerVisibility() {
  const auto anyActive = [](const auto& cards) {
    return std::ranges::any_of(cards,
                               [](const auto& card) { return card.Get() && card.Get()->GetNode().IsActiveSelf(); });
  };
  _content->containers.coinPackContainer.SetActive(anyActive(_coinPackCards));
  _content->containers.specialContainer.SetActive(anyActive(_bundleCards) || anyActive(_specialCards));
  _content->containers.noAdsContainer.SetActive(anyActive(_noAdsCards));
  const FreeGemButton* free = _freeGemCard.Get();
  _content->containers.freeContainer.SetActive(free && free->GetNode().IsActiveSelf());
}

// Builds two parallel lists, the product at each position belonging to the card at the same one. A
// product without a card is left out of both, so the positions keep matching. Bundles come before
// specials here, unlike in ShowCard.
void MenuShopView::ApplyShopCollapseState() {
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
  // Returns the common base type, so that one `pair` serves all the kinds of card, and null for a
  // slot that was never made.
  const auto at = [](const auto& handles, size_t i) -> Component* {
    return i < handles.size() ? handles[i].Get() : nullptr;
  };
  pair(_groups.bundles, [&](size_t i) { return at(_bundleCards, i); });
  pair(_groups.specials, [&](size_t i) { return at(_specialCards, i); });
  pair(_groups.coinPacks, [&](size_t i) { return at(_coinPackCards, i); });
  pair(_groups.noAds, [&](size_t i) { return at(_noAdsCards, i); });
  FreeGemButton* free = _freeGemCard.Get();
  _content->collapse.SetProducts(products, cards, free ? &free->GetNode() : nullptr,
                                 ShopExtraProductEligibility::FreeGemCardVisibility);
}

}  // namespace Brackenhold::Meta::Shop
