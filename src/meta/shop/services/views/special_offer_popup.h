// Shows one special offer: its title and picture, what it gives in rows, its tagline, the time its window has left
// and its price on the buy button. Closing it leaves the offer as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/services/cards/buy_button.h"
#include "meta/shop/services/cards/shop_price.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/object_rotator.h"

namespace Brackenhold::Meta::Shop {

class SpecialOfferPopup final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Label& title;
    /// Holds the reward items and their rows.
    Node& rewardsContainer;
    /// Adds a row of reward items to the container.
    Node& (*rowTemplate)(Node& rewardsContainer);
    /// Adds one reward item with its picture and amount to a row, taking that share of the row's width.
    void (*rewardItemTemplate)(Node& row, const Payouts& payout, float widthShare);
    Picture& icon;
    Picture& noAdsIcon;
    Node& noAdsContainer;
    Node& taglineParent;
    Label& taglineText;
    Ui::ObjectRotator& rayObject;
    BuyButton& buyButton;
    ShopPrice& price;
    Node& timer;
    /// A term with the parameter "value".
    LocalizedLabel& timerValue;
    /// The shine that sweeps the card and the title now and then; each popup takes a copy of its own.
    std::optional<Material> shineMaterial;
    Graphic* borderImage = nullptr;
    Graphic* titleImage = nullptr;
  };

  /// One payout of a row, and its share of the row's width.
  using RowItem = std::pair<Payouts, float>;

  explicit SpecialOfferPopup(const Wiring& wiring);

  void Initialize(const BundleModel& bundle);
  void ResetVisualState();
  void SetProductId(std::string productId) { _wiring.buyButton.SetProductId(std::move(productId)); }
  void SetPrice(double priceValue, const std::string& currency);
  void HandleItemInfo(const BundleModel& bundle);
  void HandleTagline(const std::string& text);
  /// The widths of the grid's items, as shares of a row.
  static std::vector<float> GetRewardItemSizes(int payoutCount);
  static std::vector<std::vector<RowItem>> BuildRows(const std::vector<Payouts>& payouts,
                                                     const std::vector<float>& widths);
  void SpawnInGridRows(const std::vector<Payouts>& payouts);
  void ApplyTopPlayerMaterial();

  static constexpr std::string_view SeedProperty = "_Seed";
  static constexpr std::string_view RandomTimingProperty = "_RandomTiming";
  static constexpr std::string_view DelayProperty = "_Delay";

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override {}

  /// Answers the end while there is time left; the timer hides once there is none.
  std::optional<std::int64_t> ShowTimeLeft();

  Wiring _wiring;
  Countdown _countdown;
  /// UTC ticks.
  std::int64_t _expirationTimestamp = 0;
  /// The promotion text of the current bundle.
  std::string _promotion;
  std::optional<Material> _shineMaterialInstance;
};

SpecialOfferPopup& BuildSpecialOfferPopup(Node& parent);

}  // namespace Brackenhold::Meta::Shop
