/*
 * Covers the path of catalogue data from JSON text to what the player reads: parsing items,
 * turning price texts into numbers, choosing localized texts, sorting payouts by kind and
 * formatting amounts. Unusable input mostly yields a fallback value, in some cases with a log
 * message that the tests count. Formatting of coins and quantity templates depends on the current
 * language, which the last test switches midway.
 */
#include "engine/core/json.h"
#include "engine/localization/localization.h"
#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/catalog/items_response.h"
#include "meta/shop/catalog/payout_helper_utils.h"
#include "meta/shop/catalog/string_formater_utils.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using Game::LanguageType;

class CatalogRecordsTest : public EngineTest {};

TEST_F(CatalogRecordsTest, AnItemReadsItsKeysInAnyCaseAndKeepsTheScaleOfItsPrice) {
  // The keys mix SKU, Items, Name and Quantity with lower-case spellings, and all must land in the
  // same fields. The amount is a string in the JSON and stays one, so its five decimals survive.
  const auto response = FromJsonText<ItemsResponse>(R"({"Items": [{
      "SKU": "pack", "price_model": {"currency": "IRR", "amount": "290000.00000"},
      "virtual_currencies": [{"name": "Coin", "quantity": 5}],
      "inventory_items": [{"Name": "Hint", "Quantity": 2}]}]})");
  // Stops the test before items[0] would read past the end of an empty list.
  ASSERT_EQ(response.items.size(), 1);
  const Item& item = response.items[0];
  EXPECT_EQ(item.sku, "pack");
  EXPECT_EQ(item.price_model->amount, "290000.00000");
  EXPECT_EQ(item.virtual_currencies.at(0).Quantity, 5);
  EXPECT_EQ(item.inventory_items.at(0).Quantity, 2);
}

TEST_F(CatalogRecordsTest, APriceThatIsNoNumberCountsAsNothingAndSaysSo) {
  // Spaces around the number are ignored, and exponents are read too: -1.5e2 is -150.
  const ProductModel product{.id = "pack", .price = " 4.99 "};
  EXPECT_DOUBLE_EQ(product.PriceValue(), 4.99);
  EXPECT_DOUBLE_EQ((ProductModel{.price = "-1.5e2"}.PriceValue()), -150);

  const BundleModel grouped(ProductModel{.id = "big", .price = "1,000"}, Sprite());
  // A grouping comma makes the whole text invalid: the result is 0, neither 1 nor 1000. The
  // message says bundle or product according to the type asked.
  EXPECT_EQ(grouped.PriceValue(), 0);
  EXPECT_EQ(CountLogged("Invalid price '1,000' for bundle 'big', defaulting to 0."), 1);
  // The outer parentheses are needed: without them the preprocessor would split the macro's
  // argument at the comma between the braces.
  EXPECT_EQ((ProductModel{.id = "odd", .price = "free"}.PriceValue()), 0);
  EXPECT_EQ(CountLogged("Invalid price 'free' for product 'odd', defaulting to 0."), 1);
}

TEST_F(CatalogRecordsTest, TextsAreLookedUpByTheirLanguageCode) {
  const ProductModel product{
      .id = "pack", .title = "Fallback", .localizations = {{"en", "Pack", "Coins", "Best"}, {"fa", "بسته", "سکه", ""}}};
  EXPECT_EQ(product.GetLocalizationTitle("fa"), "بسته");
  EXPECT_EQ(product.GetLocalizationDescription("en"), "Coins");
  // An empty code selects no localization, so the product's own title is used.
  EXPECT_EQ(product.GetLocalizationTitle(""), "Fallback");
  // An empty code gives no promotion at all, not the first one.
  EXPECT_EQ(product.GetLocalizationProductPromotion(""), "");

  const BundleModel bundle(product, Sprite());
  // There is no 'de' entry, so the bundle takes the first in the list, 'en', and logs that it did.
  EXPECT_EQ(bundle.GetLocalizationProductPromotion("de"), "Best");
  EXPECT_EQ(CountLogged("Bundle 'pack' has no localization for locale 'de', using first available localization."), 1);
  // With no localizations to fall back on, the bundle uses the product's own title.
  EXPECT_EQ(BundleModel(ProductModel{.title = "Plain"}, Sprite()).GetLocalizationTitle("en"), "Plain");
}

TEST_F(CatalogRecordsTest, APayoutsKindIsReadFromItsNameOrNumber) {
  const std::vector<std::pair<std::string, ShopCatalogType>> cases = {
      {"Coin", ShopCatalogType::Coin},   {"coin", ShopCatalogType::Coin},
      {"NOADS", ShopCatalogType::NoAds}, {"5", ShopCatalogType::Hint},
      {"9", ShopCatalogType::None},      {"Gem", ShopCatalogType::None},
      {"", ShopCatalogType::None},       {"UnLimitedHeart", ShopCatalogType::UnLimitedHeart}};
  // The text is streamed so that a failure names the entry of the table it came from.
  for (const auto& [text, kind] : cases) EXPECT_EQ(PayoutHelperUtils::GetPayoutType(text), kind) << text;

  Game::ResourceType type{};
  // The unlimited heart has a catalogue kind of its own but maps to the plain Heart resource.
  EXPECT_TRUE(PayoutHelperUtils::TryGetResourceTypeFromPayoutSubType("UnLimitedHeart", type));
  EXPECT_EQ(type, Game::ResourceType::Heart);
  EXPECT_FALSE(PayoutHelperUtils::TryGetResourceTypeFromPayoutSubType("NoAds", type));
  // A failed lookup still writes to its output: the Heart from the call before is replaced by XP.
  // Callers must go by the returned bool, not by the type.
  EXPECT_EQ(type, Game::ResourceType::XP);
}

TEST_F(CatalogRecordsTest, SeparatingCoinsKeepsTheLastCoinPayoutAndTheOthersInOrder) {
  const std::vector<Payouts> payouts = {{.quantity = 100, .subType = "Coin"},
                                        {.quantity = 1, .subType = "Hint"},
                                        {.quantity = 200, .subType = "coin"},
                                        {.quantity = 1, .subType = "NoAds"}};
  std::optional<Payouts> coins;
  std::vector<Payouts> others;
  // An ASSERT, because reading an empty optional through coins-> below would be undefined.
  ASSERT_TRUE(PayoutHelperUtils::TrySeparateCoinsPayout(payouts, coins, others));
  // Both coin payouts leave the list and the later one wins: 200 replaces 100, the two are not
  // summed, and others keeps just Hint and NoAds.
  EXPECT_EQ(coins->quantity, 200);
  ASSERT_EQ(others.size(), 2);
  EXPECT_EQ(others[0].subType, "Hint");
  EXPECT_EQ(others[1].subType, "NoAds");

  std::optional<Payouts> noAds;
  EXPECT_FALSE(PayoutHelperUtils::TrySeparateNoAdsPayout({payouts[0], payouts[1]}, noAds, others));
  EXPECT_FALSE(noAds);
  EXPECT_EQ(others.size(), 2);
}

TEST_F(CatalogRecordsTest, PricesCoinsAndQuantitiesReadAsThePlayerExpects) {
  using StringFormaterUtils::FormatPrice;
  // In Persian the rial amount is shown divided by ten, 290000 as 29,000; in English the same
  // amount stays whole. The last two flags choose a sign in front or a unit behind.
  EXPECT_EQ(FormatPrice(290000, "irr", LanguageType::Persian, false, true), "29,000 ت");
  EXPECT_EQ(FormatPrice(290000, "IRR", LanguageType::English, true, false), "R290,000");
  EXPECT_EQ(FormatPrice(4.99, "USD", LanguageType::English, true, false), "$4.99");
  EXPECT_EQ(FormatPrice(1.5, "eur", LanguageType::English, false, true), "1.50 EUR");

  EXPECT_EQ(StringFormaterUtils::FormatCoins(9999), "9,999");
  // Shortening starts at 10000: 10000 / 1000 gives 10K without a decimal, 12500 gives 12.5K, and
  // 9999 is still written out.
  EXPECT_EQ(StringFormaterUtils::FormatCoins(10000), "10K");
  EXPECT_EQ(StringFormaterUtils::FormatCoins(12500), "12.5K");
  // A negative quantity becomes a bare 0, without its unit. An empty unit, as below, leaves no
  // trailing space.
  EXPECT_EQ(StringFormaterUtils::FormatQuantity(-3, "H", true), "0");
  EXPECT_EQ(StringFormaterUtils::FormatQuantity(1500, "H", true), "1,500 H");
  EXPECT_EQ(StringFormaterUtils::FormatQuantity(1500, "", true), "1,500");

  EXPECT_EQ(PayoutHelperUtils::GetPayoutQuntityTextFormat("Coin"), "{0:N0}");
  EXPECT_EQ(PayoutHelperUtils::GetPayoutQuntityTextFormat("UnLimitedHeart"), "{0} H");
  // FormatCoins and the quantity template take no language argument and follow this setting, so
  // the expectations above must run before it changes. The threshold of 10000 stays the same.
  Localization::SetLanguage(Localization::kPersian);
  EXPECT_EQ(PayoutHelperUtils::GetPayoutQuntityTextFormat("unlimitedheart"), "{0} س");
  EXPECT_EQ(StringFormaterUtils::FormatCoins(9999), "9,999");
  EXPECT_EQ(StringFormaterUtils::FormatCoins(10300), "10.3 هزار");
  EXPECT_EQ(StringFormaterUtils::FormatCoins(25000), "25 هزار");
}

}  // namespace
}  // namespace Brackenhold::Testing
