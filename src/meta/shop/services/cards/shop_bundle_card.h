// A bundle of several payouts: its title, description, icon, payouts in rows, an optional promotion tagline and the
// removal of ads when it includes that. Special bundles take the special-offer style.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "meta/shop/catalog/shop_sprite_data_base.h"
#include "meta/shop/services/cards/shop_card_base.h"
#include "meta/shop/services/cards/shop_card_item_info.h"
#include "ui/widgets/object_rotator.h"

namespace Brackenhold::Meta::Shop {

enum class ShopBundleCardLayoutMode { Legacy, Redesigned };

class ShopBundleCard : public ShopCardBase {
 public:
  /// Makes one payout entry under `row`.
  using PayoutTemplate = std::function<ShopCardItemInfo&(Node& row)>;

  struct Wiring {
    ShopCardBase::Wiring base;
    Label& description;
    Label* title = nullptr;
    Node& rewardsContainer;
    PayoutTemplate payoutTemplate;
    Picture* icon = nullptr;
    const ShopSpriteDataBase* bundleIconData = nullptr;
    Picture* noAdsIcon = nullptr;
    Node* noAdsContainer = nullptr;
    Shape& background;
    Shape* innerBorder = nullptr;
    Shape* outterBorder = nullptr;
    /// The outer border's shine; the card takes a copy of its own.
    std::optional<Material> shineMaterial;
    Node* taglineParent = nullptr;
    Label* taglineText = nullptr;
    /// Turns behind the card while it shows a tagline.
    Ui::ObjectRotator* rayObject = nullptr;
    Node* badgeTaglineParent = nullptr;
    Label* badgeTaglineText = nullptr;
    Label* badgeTaglineNumberText = nullptr;
    ShopBundleCardLayoutMode layoutMode = ShopBundleCardLayoutMode::Redesigned;
    /// The first coins, and an odd one after them, get rows of their own.
    bool featuredPayoutLayout = false;
    int payoutsPerRow = 3;
    float payoutSpacing = 8;
  };

  explicit ShopBundleCard(Wiring wiring) : ShopCardBase(wiring.base), _wiring(std::move(wiring)) {}

  void Initialize(const BundleModel& bundle) override;
  void ApplyVisualData(const ShopCardVisualModel* model);

 private:
  void HandleItemInfo(const std::vector<Payouts>& payouts, const BundleModel& bundle);
  void HandleLegacyItemInfo(std::vector<Payouts> payouts, const BundleModel& bundle);
  void SpawnInGridRows(const std::vector<Payouts>& payouts);
  void SpawnRow(const std::vector<const Payouts*>& payouts);
  ShopCardItemInfo& SpawnEntry(Node& parent, const Payouts& payout);
  /// Shows the no-ads block with the last no-ads payout's icon when there is one, and leaves the others.
  std::vector<Payouts> SeparateNoAds(const std::vector<Payouts>& payouts);
  void HandleTagline(const BundleModel& bundle);
  void ApplyTopPlayerMaterial();
  /// The text as this card shows it in the game's language.
  void SetShownText(Label& label, const std::string& text) const;

  Wiring _wiring;
  std::optional<ShopCardVisualModel> _visualData;
  std::optional<Material> _shineMaterialInstance;
};

/// Payouts by kind: coins, hints, removed letters, skips, unlimited hearts, hearts, the removal of ads, then the rest,
/// each kind in the product's order.
std::vector<Payouts> OrderPayouts(const std::vector<Payouts>& payouts);

}  // namespace Brackenhold::Meta::Shop
