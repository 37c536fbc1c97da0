/*
 * Decides which shop cards are active by giving each a visibility and asking
 * ShopExtraProductEligibility about it. SetProducts fills the entries and ApplyState puts them
 * into effect; Expand sets the flag and applies again. The configuration and the player's
 * eligibility are read afresh at each application, and ResetState leads back to the folded state
 * with no entries.
 */
#include "meta/shop/services/pages/shop_bundle_collapse_controller.h"

#include <algorithm>
#include <map>

#include "backend/data/config/shop_config.h"
#include "engine/ui/layout.h"
#include "meta/shop/catalog/shop_extra_product_eligibility.h"
#include "meta/shop/services/catalog/shop_manager.h"

namespace Brackenhold::Meta::Shop {

void ShopBundleCollapseController::OnCreated() {
  if (_wiring.seeMoreButton) _wiring.seeMoreButton->onClick.Add({this, &ShopBundleCollapseController::Expand});
  ShowSeeMore(false);
}

void ShopBundleCollapseController::OnDestroyed() {
  if (_wiring.seeMoreButton) _wiring.seeMoreButton->onClick.Remove({this, &ShopBundleCollapseController::Expand});
}

// The expanded flag is left as it is, so refilling a list that the player has unfolded keeps it
// unfolded; ResetState folds it. The shorter vector sets the count: with five products and four
// cards, the fifth product gets no entry.
void ShopBundleCollapseController::SetProducts(const std::vector<const BundleModel*>& products,
                                               const std::vector<Node*>& cards, Node* otherContent,
                                               ShopItemVisibility otherVisibility) {
  _shopEntries.clear();
  if (products.empty() || cards.empty()) return ShowSeeMore(false);
  const auto& metaData = Pelm::Config::ShopConfigPrefs::CurrentInstance().metaData;
  for (size_t i = 0; i < std::min(products.size(), cards.size()); ++i) {
    if (!products[i] || !cards[i]) continue;
    _shopEntries.push_back(
        {Handle<Node>(*cards[i]), ShopExtraProductEligibility::GetItemVisibility(products[i]->id, &metaData)});
  }
  if (otherContent) _shopEntries.push_back({Handle<Node>(*otherContent), otherVisibility});
  ApplyState();
}

void ShopBundleCollapseController::ApplyState() {
  const ShopExtraDisplayMode mode = Pelm::Config::ShopConfigPrefs::CurrentInstance().extraDisplayMode;
  const bool eligible = ShopManager::CanShowExtraProductsForCurrentPlayer();
  bool hasExtra = false;
  for (const ShopEntry& entry : _shopEntries) {
    hasExtra = hasExtra || entry.Visibility == ShopItemVisibility::Extra;
    if (Node* content = entry.Content.Get()) {
      content->SetActive(ShopExtraProductEligibility::ShouldShowEntry(mode, entry.Visibility, _isExpanded, eligible));
    }
  }
  // Parents follow their cards' own flags, so this has to come after the loop; the layouts come
  // last, once the button is settled too.
  UpdateParents();
  ShowSeeMore(_wiring.seeMoreButton &&
              ShopExtraProductEligibility::ShouldShowSeeMore(mode, hasExtra, _isExpanded, eligible));
  RebuildLayouts();
}

void ShopBundleCollapseController::Expand() {
  _isExpanded = true;
  ApplyState();
}

void ShopBundleCollapseController::ResetState() {
  _isExpanded = false;
  for (const ShopEntry& entry : _shopEntries) {
    if (Node* content = entry.Content.Get()) content->SetActive(true);
  }
  // Works from the entries, so it must run before they are cleared.
  UpdateParents();
  _shopEntries.clear();
  ShowSeeMore(false);
}

void ShopBundleCollapseController::UpdateParents() const {
  std::map<Node*, bool> parents;
  for (const ShopEntry& entry : _shopEntries) {
    const Node* content = entry.Content.Get();
    if (!content || !content->Parent()) continue;
    // The node's own flag counts here, whatever its parent's state: a hidden container could
    // otherwise never be shown again. One shown card among hidden ones is enough to show the
    // parent.
    parents[content->Parent()] |= content->IsActiveSelf();
  }
  for (const auto& [parent, shown] : parents) parent->SetActive(shown);
}

void ShopBundleCollapseController::ShowSeeMore(bool shown) const {
  if (_wiring.seeMoreButton) _wiring.seeMoreButton->GetNode().SetActive(shown);
  if (_wiring.seeMoreButtonContainer) _wiring.seeMoreButtonContainer->SetActive(shown);
}

void ShopBundleCollapseController::RebuildLayouts() const {
  // Not activated yet, it stands in a page whose activation is under way, and which is laid out once it is whole.
  if (!IsActiveAndEnabled()) return;
  // The bundles come first, because the content container around them is laid out from their size.
  if (_wiring.bundleContainer) Layout::RebuildNow(*_wiring.bundleContainer);
  if (_wiring.contentContainer) Layout::RebuildNow(*_wiring.contentContainer);
}

}  // namespace Brackenhold::Meta::Shop
