// The shop's special offer: its popup, and the home's button while an offer runs.
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/offers/special_offer_popup_data.h"
#include "meta/shop/services/catalog/shop_sprites.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Meta::Shop;
using Game::ResourceType;

// The kind is separate from the type so that one type's icon can go with another name, as with the
// Heart icon and "UnLimitedHeart" below. The result is an item in every case, which is why Starter
// writes out its coins as currency.
Payouts Payout(ResourceType type, std::string_view kind, int quantity) {
  return {.quantity = quantity,
          .payoutType = PayoutType::Item,
          .icon = Game::DefinitionOf(type).Icon,
          .subType = std::string(kind)};
}

/// The shipped starter: ads removed, coins, and one of each help.
BundleModel Starter(std::vector<Payouts> extra = {}) {
  BundleModel bundle;
  bundle.id = "com.brackenhold.lurbin.special.starterpack";
  // The fields go by position: language, title, description, promotion. The empty string holds the
  // place of the description; without it the promotion would land there.
  bundle.localizations = {{"en", "Chef’s Special", "", "One-Time"},
                          {"fa", "پیشنهاد سرآشپز", "", "یک‌بار خرید"}};
  bundle.price = "1.99";
  bundle.currency = "USD";
  bundle.payouts = {
      {.quantity = 1, .payoutType = PayoutType::Item, .icon = ShopSprites().GetNoAdsIcon(), .subType = "NoAds"},
      {.quantity = 2000,
       .payoutType = PayoutType::Currency,
       .icon = Game::DefinitionOf(ResourceType::Coin).Icon,
       .subType = "Coin"},
      Payout(ResourceType::Hint, "Hint", 1),
      Payout(ResourceType::RemoveLetter, "RemoveLetter", 1),
      Payout(ResourceType::SkipLevel, "SkipLevel", 1)};
  // The extras follow the five fixed payouts, so the order above stays the same.
  // PopupWithManyPayouts passes two and gets seven.
  for (Payouts& payout : extra) bundle.payouts.push_back(std::move(payout));
  // The 2000 is the coin payout's quantity again; change both together, or the picture no longer
  // fits the amount.
  bundle.icon = ShopSprites().GetSpriteByQuantity(2000);
  bundle.bundleType = BundleType::SpecialBundle;
  // Counted from the call, so each popup opens with nearly the full 72 hours left.
  bundle.expirationTimestamp = DateTime::UtcNow().Ticks() + 72 * TimeSpan::kTicksPerHour;
  return bundle;
}

void Popup(Studio& studio) { studio.ShowPanel(LurbinPanelIds::SPECIALOFFERPOPUP, SpecialOfferPopupData{Starter()}); }

/// More helps than the shipped bundles hold, two to a row.
void PopupWithManyPayouts(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::SPECIALOFFERPOPUP,
                   SpecialOfferPopupData{Starter(
                       {Payout(ResourceType::Heart, "UnLimitedHeart", 6), Payout(ResourceType::Hint, "Hint", 2)})});
}

/// A player at Journey level 8 whose starter window runs, its automatic showings used up.
void HomeWithOffer(Studio& studio) {
  // The clock is read once for both timestamps, so the window in the record is exactly 72 hours
  // long.
  const std::int64_t now = DateTime::UtcNow().Ticks();
  // The record is stored before the game starts, so that the home finds an offer already running.
  // Format fills only {0}, the end of the window, and {1}, its start, and the JSON's own braces
  // stand as they are; fmt::format would need those doubled.
  Prefs::SetString("PurchaseRecords",
                   Format(R"([{"id": "com.brackenhold.lurbin.special.starterpack", "isTriggered": true,
                     "isSetExpirationTime": true, "expirationTimestamp": {0}, "lastSetExpirationTime": {1},
                     "specialOfferSchemaVersion": 1, "popupImpressionsInCurrentWindow": 10, "isWindowCharged": true,
                     "lifetimeWindowCount": 1}])",
                          now + 72 * TimeSpan::kTicksPerHour, now));
  studio.PlayToMenuAtLevel(8, Studio::kAnnouncedAtLevelEight);
  studio.Wait(2);
}

const Exhibits kSpecialOffer{
    {"SpecialOfferPopup", Popup},
    {"SpecialOfferPopupManyPayouts", PopupWithManyPayouts},
    {"SpecialOfferButton", HomeWithOffer},
};

}  // namespace
}  // namespace Brackenhold::Gallery
