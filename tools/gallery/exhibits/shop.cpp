// The shop's cards, as the pages show them: offers, bundles, coin packs, free coins and the removal of ads.
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/ui/fitters.h"
#include "gallery/exhibit.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/services/cards/shop_card_styles.h"
#include "meta/shop/services/cards/shop_cards_layout.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "meta/shop/services/free_coins/free_coins_layout.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Meta::Shop;
using namespace Ui::Kit;
using Game::ResourceType;

// Coins count as currency and every other type as an item. The icon is the plain one and the
// subtype is the enum's own name, so a payout that needs another icon or name, such as unlimited
// hearts, has to be written out by the caller.
Payouts Payout(ResourceType type, int quantity) {
  return {.quantity = quantity,
          .payoutType = type == ResourceType::Coin ? PayoutType::Currency : PayoutType::Item,
          .icon = Game::DefinitionOf(type).Icon,
          .subType = EnumName(type)};
}

// Fills what the cards share and leaves the rest at its defaults. A timed offer must set its
// expiration on the result, as Bundles does for the starter. The localizations are stored English
// first, then Persian.
BundleModel Product(std::string id, std::string price, std::vector<Payouts> payouts, const Localozation& english,
                    const Localozation& persian) {
  BundleModel product;
  product.id = std::move(id);
  product.price = std::move(price);
  product.currency = "USD";
  product.payouts = std::move(payouts);
  product.localizations = {english, persian};
  // As the shop gives it: the pile of the product's coins.
  product.icon = Art::kCoinPile;
  return product;
}

// The column is docked to the top and the fitter sets its height from its content, so callers just
// add cards to the returned node and it grows downwards. Nothing here limits the height to the
// screen.
Node& CardColumn(Studio& studio) {
  Node& column = AddColumn(AddSafeArea(studio.Stage()), "Cards",
                           {.spacing = 2 * Theme::kStep, .padding = Insets::All(Theme::kMargin)});
  DockTop(column, 0, 0, 0);
  column.Add<SizeFitter>({.height = true});
  return column;
}

/// A timed offer and a bundle with a badge.
void Bundles(Studio& studio, ShopUiLayoutVariant variant) {
  // The same variant chooses the styles here and the cards below; mixing two would put one
  // layout's visuals on the other's card.
  const ShopCardVisualModelData& styles = ShopCardStyles(variant);
  Node& column = CardColumn(studio);

  BundleModel starter =
      Product("com.brackenhold.lurbin.special.starterpack", "1.99",
              {Payout(ResourceType::Coin, 2000), Payout(ResourceType::Hint, 1), Payout(ResourceType::RemoveLetter, 1),
               Payout(ResourceType::SkipLevel, 1)},
              {.language = "en", .title = "Chef's Special", .productPromotion = "One-Time"},
              {.language = "fa", .title = "پیشنهاد سرآشپز", .productPromotion = "یک‌بار خرید"});
  // A tick is 100 nanoseconds, so an hour is 3,600 × 10,000,000 ticks.
  constexpr std::int64_t kTicksPerHour = 36'000'000'000;
  // Counted from now, so the offer is still running whenever the exhibit is opened, with 2 days
  // and 23 hours on its clock. The constant is 64 bits wide because the product, about 2.6
  // trillion ticks, would not fit in 32.
  starter.expirationTimestamp = Time::UtcTicks() + 71 * kTicksPerHour;
  ShopLimitedBundleCard& offer = BuildLimitedBundleCard(column, variant);
  offer.Initialize(starter);
  offer.ApplyVisualData(&styles.specialOfferVisualModel);

  ShopBundleCard& bundle = BuildBundleCard(column, variant, /*special=*/false);
  // The last payout is written out by hand, since Payout would give the plain heart icon and the
  // name "Heart". Its quantity of 24 goes with the "day of hearts" in the description, so change
  // the two together.
  bundle.Initialize(Product("com.brackenhold.lurbin.bundlepack1", "4.99",
                            {Payout(ResourceType::Coin, 5000),
                             Payout(ResourceType::Hint, 1),
                             Payout(ResourceType::RemoveLetter, 1),
                             Payout(ResourceType::SkipLevel, 1),
                             {.quantity = 24,
                              .payoutType = PayoutType::Item,
                              .icon = Game::DefinitionOf(ResourceType::Heart).UnLimitIcon,
                              .subType = "UnLimitedHeart"}},
                            {.language = "en",
                             .title = "Mind Spark",
                             .description = "5,000 coins, helps and a day of hearts",
                             .productPromotion = "!50% more coins"},
                            {.language = "fa",
                             .title = "جرقه ذهن",
                             .description = "۵,۰۰۰ سکه، کمک‌ها و یک روز جان بی‌نهایت",
                             .productPromotion = "!۵۰٪ سکه بیشتر"}));
  bundle.ApplyVisualData(styles.GetVisualModelByIndex(1));
  studio.Wait(0.5);
}

/// Three coin packs and the free coins.
void Coins(Studio& studio, ShopUiLayoutVariant variant) {
  const ShopCardVisualModelData& styles = ShopCardStyles(variant);
  Node& column = CardColumn(studio);
  Node& packs = AddRow(column, "CoinPacks", {.spacing = Theme::kStep});
  // One row for each card, in order of price. The row's index also gives the product id and the
  // visual model, so moving a row changes all of these.
  const struct {
    const char* price;
    int coins;
  } kPacks[] = {{"0.99", 1000}, {"4.99", 5000}, {"6.99", 10000}};
  // With i = 1 the card gets the id ending in coinpack2, the price 4.99, 5,000 coins and visual
  // model 1. The bound is written by hand and must not exceed the rows of kPacks.
  for (int i = 0; i < 3; ++i) {
    CoinPackCard& pack = BuildCoinPackCard(packs, variant);
    BundleModel product =
        Product(fmt::format("com.brackenhold.lurbin.coinpack{}", i + 1), kPacks[i].price,
                {Payout(ResourceType::Coin, kPacks[i].coins)}, {.language = "en"}, {.language = "fa"});
    pack.Initialize(product);
    pack.ApplyVisualData(styles.GetVisualModelByIndex(i));
  }

  FreeGemButton& free = BuildFreeCoinsCard(column, variant);
  free.Initialize("shop");
  studio.Wait(0.1);
  // As for a player who has reached the free coins.
  free.UnlockContent();
  studio.Wait(0.5);
}

/// The menu of a player at Journey level 8, whose shop is open and whose free coins are unlocked, once the shop is
/// ready.
void MenuWithTheShop(Studio& studio, int purchases = 0) {
  // The preferences are written before the game is started, so that they are already there when it
  // reads them.
  Prefs::SetInt("IsAdPurchased", 1);
  // Zero leaves the key unwritten instead of storing a 0, so the player looks like one who never
  // had a purchase recorded.
  if (purchases > 0) Prefs::SetInt("Shop.HasCompletedAnyPurchase", purchases);
  studio.PlayToMenuAtLevel(8, Studio::kAnnouncedAtLevelEight);
  // The shop gets ready in its own time, so this waits for its state and not for a fixed delay.
  // The second of rest comes after that.
  studio.Until([] { return ShopManager::IsShopInitialized(); }, "the shop", 20);
  studio.Wait(1);
}

void ShopPage(Studio& studio) {
  MenuWithTheShop(studio);
  studio.Tap("ShopTab");
  studio.Wait(1.5);
}

/// Scrolled to its end, where "see more" waits for a player who has bought before.
void ShopPageEnd(Studio& studio) {
  MenuWithTheShop(studio, /*purchases=*/1);
  studio.Tap("ShopTab");
  studio.Wait(1);
  // Each drag covers 0.6 of the height, from 0.8 to 0.2, and six make 3.6 heights. If the page
  // grows much longer, more drags are needed to reach its end.
  for (int drag = 0; drag < 6; ++drag) {
    studio.Drag({0.5f, 0.8f}, {0.5f, 0.2f});
    studio.Wait(0.3);
  }
  studio.Wait(1);
}

// Opens the in-game shop panel straight over the menu; no level is started for it.
void ShopInGame(Studio& studio) {
  MenuWithTheShop(studio);
  studio.ShowPanel(LurbinPanelIds::SHOPINGAMEVIEW);
  studio.Wait(1);
}

void PurchaseSheetOverTheShop(Studio& studio) {
  ShopPage(studio);
  // The button is found by its price, so this follows the product's price and the way it is
  // written: a change to either needs a change here.
  studio.Tap("4.99 $");
  studio.Wait(0.5);
}

// The lambdas are there because an exhibit is called with the studio alone. MenuWithTheShop needs
// one in spite of its default for `purchases`, since a default argument is lost when a function is
// passed by pointer.
const Exhibits kShop{
    {"ShopPage", &ShopPage},
    {"ShopPageEnd", &ShopPageEnd},
    {"ShopInGameView", &ShopInGame},
    {"HomeWithTheShop", [](Studio& studio) { MenuWithTheShop(studio); }},
    {"PurchaseSheetOverTheShop", &PurchaseSheetOverTheShop},
    {"ShopBundleCards", [](Studio& studio) { Bundles(studio, ShopUiLayoutVariant::Redesigned); }},
    {"ShopBundleCardsLegacy", [](Studio& studio) { Bundles(studio, ShopUiLayoutVariant::Legacy); }},
    {"ShopCoinCards", [](Studio& studio) { Coins(studio, ShopUiLayoutVariant::Redesigned); }},
    {"ShopCoinCardsLegacy", [](Studio& studio) { Coins(studio, ShopUiLayoutVariant::Legacy); }},
};

}  // namespace
}  // namespace Brackenhold::Gallery
