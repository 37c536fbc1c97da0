// Folds the catalogue's extra products away behind "see more" when the configuration asks for it, for a player who
// may see them; a player who may not sees neither them nor the button.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/offers/offer_types.h"

namespace Brackenhold::Meta::Shop {

class ShopBundleCollapseController final : public Component {
 public:
  struct Wiring {
    Button* seeMoreButton = nullptr;
    Node* seeMoreButtonContainer = nullptr;
    Node* bundleContainer = nullptr;
    /// Laid out again after a change.
    Node* contentContainer = nullptr;
  };

  struct ShopEntry {
    Handle<Node> Content;
    ShopItemVisibility Visibility = ShopItemVisibility::AlwaysVisible;
  };

  explicit ShopBundleCollapseController(const Wiring& wiring) : _wiring(wiring) {}

  /// Pairs products with cards by position, skipping missing ones; `otherContent` has no product.
  void SetProducts(const std::vector<const BundleModel*>& products, const std::vector<Node*>& cards,
                   Node* otherContent = nullptr,
                   ShopItemVisibility otherVisibility = ShopItemVisibility::AlwaysVisible);
  void ResetState();
  /// The see-more button's action.
  void Expand();
  void ApplyState();

  bool IsExpanded() const { return _isExpanded; }

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void ShowSeeMore(bool shown) const;
  /// Shows each parent of an entry while one of its entries shows.
  void UpdateParents() const;
  void RebuildLayouts() const;

  Wiring _wiring;
  std::vector<ShopEntry> _shopEntries;
  bool _isExpanded = false;
};

}  // namespace Brackenhold::Meta::Shop
