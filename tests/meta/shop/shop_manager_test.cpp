/*
 * Checks the shop from its stored configuration to the list of products it publishes. A test
 * stores a configuration, starts a ShopManager over a store that it answers by hand, and then
 * reads the remote catalogue, the shared shop items variable or the events raised. The order
 * matters: records, settings and listeners that must count from the start go in before StartShop,
 * and StartShop(false) leaves the store's reply pending until store->Answer(). Waits and campaign
 * windows run on the test's own clock and frames. Two tests skip the store and call the static
 * validation and card-kind methods directly.
 */
#include "ads/ads_prefs.h"
#include "backend/data/config/economy_config.h"
#include "backend/data/config/special_offers_config.h"
#include "engine/core/date_time.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/language/language_events.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/shop_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::ElementsAre;
namespace Records = ShopPurchaseRecordHandler;

class ShopManagerTest : public ShopTest {};

// Seven items go in and three come out: coins, zero and mixed. The others fall on one defect
// apiece: an empty sku, no localizations, no price model, no payouts. The price is given as text
// so that its trailing zeros can be seen to survive.
TEST_F(ShopManagerTest, TheCatalogueKeepsThePricesScaleAndThePayoutsOrderAndLeavesOutBrokenItems) {
  Configure({}, ItemJson("coins", "\"290000.00000\"", {{"Coin", 1000}}) + R"(,
      {"sku": "", "price_model": {"currency": "USD", "amount": 1}},
      {"sku": "textless", "price_model": {"currency": "USD", "amount": 1}, "normal_item": {"Quantity": 1}},
      {"sku": "free", "localizations": [{"language": "en"}], "normal_item": {"Quantity": 1}},
      {"sku": "empty", "price_model": {"currency": "USD", "amount": 1}, "localizations": [{"language": "en"}]},
      {"sku": "zero", "price_model": {"currency": "USD", "amount": 1}, "localizations": [{"language": "en"}],
       "normal_item": {"Quantity": 0}},
      {"sku": "mixed", "price_model": {"currency": "IRR", "amount": 5}, "localizations": [{"language": "en"}],
       "normal_item": {"Quantity": 2}, "inventory_items": [{"Name": "Hint", "Quantity": 1}],
       "virtual_currencies": [{"Name": "coin", "Quantity": 7}]})");
  ShopManager& shop = StartShop(false);
  const ProductCatalog catalog = shop.GetRemoteCatalog();

  ASSERT_EQ(catalog.models.size(), 3);
  EXPECT_EQ(catalog.models[0].price, "290000.00000");
  // A normal_item that is present gets past the payout check even with quantity 0, but it yields
  // no payout, so the product stays in the catalogue with an empty list.
  EXPECT_EQ(catalog.models[1].id, "zero");
  EXPECT_TRUE(catalog.models[1].payouts.empty());
  // One item with all three sources gives its payouts in a fixed order: normal_item as Other, then
  // inventory_items as Item, then virtual_currencies as Currency.
  const auto& mixed = catalog.models[2].payouts;
  ASSERT_EQ(mixed.size(), 3);
  EXPECT_EQ(mixed[0].payoutType, PayoutType::Other);
  EXPECT_EQ(mixed[1].payoutType, PayoutType::Item);
  EXPECT_EQ(mixed[2].payoutType, PayoutType::Currency);
  // The currency's name is kept as the configuration spells it, in lower case here, and an icon is
  // still found for it.
  EXPECT_EQ(mixed[2].subType, "coin");
  EXPECT_TRUE(mixed[2].icon);
}

TEST_F(ShopManagerTest, AnItemLeftOutSaysWhy) {
  // Returns the part of the error's text before " - ", or "kept" when nothing is thrown. If the
  // separator is missing, find gives npos and substr returns the whole message.
  const auto reason = [](std::string_view json) {
    const Item item = FromJsonText<Item>(json);
    try {
      ShopManager::ValidateItem(&item);
    } catch (const std::invalid_argument& error) {
      return std::string(error.what()).substr(0, std::string(error.what()).find(" - "));
    }
    return std::string("kept");
  };
  // The cases mend one defect at a time, which pins the order of the checks: sku, localizations,
  // price model, payouts. The first item lacks everything, yet it is the sku that is reported. An
  // empty localization object and an empty normal_item are enough to pass.
  EXPECT_EQ(reason(R"({"sku": ""})"), "ShopHandler: Item is null or SKU is empty, skipping item.");
  EXPECT_EQ(reason(R"({"sku": "a"})"), "ShopHandler: Item has no localizations, skipping item");
  EXPECT_EQ(reason(R"({"sku": "a", "localizations": [{}]})"), "ShopHandler: Item has no price model, skipping item");
  EXPECT_EQ(reason(R"({"sku": "a", "localizations": [{}], "price_model": {"amount": 1}})"),
            "ShopHandler: Item has no payouts, skipping item");
  EXPECT_EQ(reason(R"({"sku": "a", "localizations": [{}], "price_model": {"amount": 1}, "normal_item": {}})"), "kept");
}

TEST_F(ShopManagerTest, TheAlternativeCatalogueAndTheCampaignItemJoinWhileTheyHoldSomething) {
  Configure();
  Pelm::Config::Economy economy;
  // An alternative catalogue that is present but holds no items must leave the ordinary one in
  // use.
  economy.catalogAlternative = ItemsResponse{};
  // The lambda holds its own copy, so the change made to economy at the end of the test does not
  // alter what is saved here.
  Keep([economy] { Pelm::Config::EconomyPrefs::Save(economy); });
  // Whole seconds, as a configuration writes them.
  const std::int64_t start =
      clock->UtcTicks() - clock->UtcTicks() % TimeSpan::kTicksPerSecond + TimeSpan::kTicksPerHour;
  // Dropping the part of a second and adding an hour puts the start more than 59 minutes and 59
  // seconds ahead, so the first catalogue below is built before the campaign opens.
  const std::int64_t end = start + TimeSpan::kTicksPerHour;
  Pelm::Config::SpecialOffersConfig offers;
  // The start is written with a Z and the end without one. The checks at the exact ticks of both
  // ends hold only if the two texts are read as the same kind of time.
  offers.occasionalSpecialOffersData = {.startTime = DateTime::FromTicks(start).ToString("yyyy-MM-ddTHH:mm:ssZ"),
                                        .endTime = DateTime::FromTicks(end).ToString("yyyy-MM-ddTHH:mm:ss"),
                                        .item = FromJsonText<Item>(ItemJson("campaign", "1", {{"Coin", 5}})),
                                        .enabled = true};
  Keep([offers] { Pelm::Config::SpecialOffersPrefs::Save(offers); });
  ShopManager& shop = StartShop(false);

  // Six is the configured catalogue alone: the empty alternative does not replace it and the
  // campaign has yet to begin.
  EXPECT_EQ(shop.GetRemoteCatalog().models.size(), 6);
  // Both ends count, and each build adds the campaign once.
  for (const std::int64_t time : {start, end, end}) {
    clock->SetUtcTicks(time);
    const ProductCatalog catalog = shop.GetRemoteCatalog();
    EXPECT_EQ(catalog.models.size(), 7);
    EXPECT_EQ(catalog.models.back().id, "campaign");
  }
  // A single tick past the end is enough to close the window.
  clock->SetUtcTicks(end + 1);
  EXPECT_EQ(shop.GetRemoteCatalog().models.size(), 6);

  // This is saved while the shop is running, so a catalogue copied once at the start would fail
  // the next check. The campaign is already over and cannot mix in.
  economy.catalogAlternative =
      FromJsonText<ItemsResponse>("{\"items\": [" + ItemJson("alt", "1", {{"Coin", 5}}) + "]}");
  Pelm::Config::EconomyPrefs::Save(economy);
  EXPECT_EQ(shop.GetRemoteCatalog().models.at(0).id, "alt");
}

TEST_F(ShopManagerTest, TheShopPublishesWhatTheStoreSellsOnceItIsReady) {
  Configure();
  int ready = 0;
  // Registered before the start so that no announcement is missed. It counts only true, the value
  // that says the shop is ready.
  onShopInitializedEvent->RegisterListener({this, [&](bool value) { ready += value ? 1 : 0; }});
  StartShop(false);
  EXPECT_EQ(store->askedFor, "Default");
  EXPECT_FALSE(ShopManager::IsShopInitialized());
  EXPECT_TRUE(ShownIds().empty());

  // Until this reply the shop counts as not initialized and its published list is empty. The reply
  // changes both and raises the event once.
  store->Answer();
  EXPECT_TRUE(ShopManager::IsShopInitialized());
  EXPECT_EQ(ready, 1);
  // The extra pack waits for the player, the offers for their windows.
  EXPECT_THAT(ShownIds(), ElementsAre("coinpack1", "bundlepack1", "noads"));
  const auto& items = shopItemsVariable->Value().Items;
  EXPECT_EQ(items[0].bundleType, BundleType::NormalCoinPack);
  // A coin pack's icon is picked by its quantity of coins, while the ads removal is published
  // without one.
  EXPECT_EQ(items[0].icon, ShopSprites().GetSpriteByQuantity(1000));
  EXPECT_EQ(items[1].bundleType, BundleType::NormalBundlePack);
  EXPECT_EQ(items[2].bundleType, BundleType::NoAds);
  EXPECT_FALSE(items[2].icon);
}

// The wait doubles after each failure: 3, 6, then 12 seconds. Every failure is also announced with
// false, which gives the three counted at the end.
TEST_F(ShopManagerTest, AFailingStoreIsAskedAgainAfterLongerAndLongerWaits) {
  Configure();
  int failures = 0;
  onShopInitializedEvent->RegisterListener({this, [&](bool value) { failures += value ? 0 : 1; }});
  StartShop(false);
  for (const double wait : {3.0, 6.0, 12.0}) {
    store->Answer("offline");
    EXPECT_FALSE(store->IsAsked());
    // The two runs bracket the moment of the retry: with a wait of 3 the store is still left alone
    // at 2.9 seconds and has been asked by 3.1.
    RunFor(wait - 0.1);
    EXPECT_FALSE(store->IsAsked()) << wait;
    RunFor(0.2);
    EXPECT_TRUE(store->IsAsked()) << wait;
  }
  EXPECT_EQ(failures, 3);
  EXPECT_TRUE(ShownIds().empty());

  // A success after failures is announced again, and the waits start over.
  int ready = 0;
  onShopInitializedEvent->RegisterListener({this, [&](bool value) { ready += value ? 1 : 0; }});
  // The last round of the loop left the store asked again, so this reply settles that pending
  // request with a success.
  store->Answer();
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(ShopManager::IsShopInitialized());
}

TEST_F(ShopManagerTest, AShopSwitchedOffByTheServerStopsTrying) {
  Configure(R"(, "enable": false)");
  Root().AddChild("Shop").Add<ShopManager>(ShopManager::Wiring{});
  RunFrames();
  // Before the configuration arrives, the switch may still change: it is tried again after the wait.
  RunFor(10.1);
  EXPECT_EQ(CountLogged("ShopManager: ShopConfig disabled (enable=False)"), 1);
  RunFor(13);
  EXPECT_EQ(CountLogged("ShopManager: ShopConfig disabled (enable=False)"), 2);
  // Once it has arrived, the retry under way is the last.
  Pelm::Config::RemoteConfigController::FillDataFromRemote();
  // 400 seconds would leave room for many retries at the earlier pace, yet the count only goes
  // from 2 to 4.
  RunFor(400, 0.5);
  EXPECT_EQ(CountLogged("ShopManager: ShopConfig disabled (enable=False)"), 4);
  // The switch is looked at before the store is touched, so none of these tries reaches it.
  EXPECT_EQ(store->initializations, 0);
}

TEST_F(ShopManagerTest, ExtraProductsAppearWithinASecondOfTheirLevel) {
  Configure();
  StartShop();
  EXPECT_FALSE(ShopManager::CanShowExtraProductsForCurrentPlayer());
  SetJourneyLevel(20);
  // Slightly over a second, because the shop looks at the player's eligibility at intervals and
  // not at the moment the level changes.
  RunFor(1.1);
  EXPECT_TRUE(ShopManager::CanShowExtraProductsForCurrentPlayer());
  // The extra pack appears at its place in the catalogue, next to the other coin pack, and not at
  // the end of the list.
  EXPECT_THAT(ShownIds(), ElementsAre("coinpack1", "coinpack4", "bundlepack1", "noads"));
}

TEST_F(ShopManagerTest, TheAdsRemovalIsNoLongerSoldOnceOwned) {
  Configure();
  // The record must exist before the shop starts, so that the first list is already built without
  // the product.
  Records::SetIsPurchase("noads");
  StartShop();
  // Bought, it also counts as a purchase, which opens the extra pack.
  EXPECT_THAT(ShownIds(), ElementsAre("coinpack1", "coinpack4", "bundlepack1"));
}

// A restore onto a new phone brings the ads-removed setting, and none of this phone's records of the purchase, and
// starts the game again from the intro. The player may see the extra pack already, so that nothing else changes.
TEST_F(ShopManagerTest, TheAdsRemovedSettingAloneTakesTheAdsRemovalOffTheShopAsTheGameStartsAgain) {
  Configure();
  SetJourneyLevel(20);
  // Loading a scene would otherwise take the shop down with the old one. Kept, the same shop has
  // to notice the changed setting by itself.
  Scenes::KeepAcrossLoads(StartShop().GetNode());
  ASSERT_THAT(ShownIds(), ElementsAre("coinpack1", "coinpack4", "bundlepack1", "noads"));
  Ads::AdsPrefs::SetIsAdPurchased(true);
  Scenes::Register("Intro", [](Node&) {});
  Scenes::Load("Intro");
  // Gives the scene load and the shop's refresh after it a few frames to take place.
  RunFrames(3);
  EXPECT_THAT(ShownIds(), ElementsAre("coinpack1", "coinpack4", "bundlepack1"));
}

TEST_F(ShopManagerTest, TheStoresTextsGiveWayToTheConfigurationsAndItsPricesOnlyWhenAsked) {
  Configure(R"(, "overridePricesAndCurrencies": true)");
  ShopManager& shop = StartShop();
  // Hands the shop a reply directly, with a price, a currency and a title that all differ from the
  // configuration, plus a product that the configuration does not know.
  shop.OnProductsReceived({{.id = "coinpack1",
                            .price = "9",
                            .currency = "",
                            .isAvailable = true,
                            .localizations = {{"en", "store title", "", ""}}},
                           {.id = "unknown", .price = "1", .isAvailable = true}});
  const auto& items = shopItemsVariable->Value().Items;
  // The unknown product is not dropped: it stays in the list and the lack of texts is logged once.
  ASSERT_EQ(items.size(), 2);
  // The configuration's title wins over "store title". Its 0.99 USD replaces the store's 9 and
  // empty currency because the override is switched on above.
  EXPECT_EQ(items[0].GetLocalizationTitle("en"), "coinpack1 en");
  EXPECT_EQ(items[0].price, "0.99");
  EXPECT_EQ(items[0].currency, "USD");
  EXPECT_EQ(CountLogged("No remote config localizations found for product 'unknown'."), 1);
}

TEST_F(ShopManagerTest, ALanguageChangeRebuildsTheListOnlyOnceTheStoreHasAnswered) {
  Configure();
  ShopManager& shop = StartShop(false);
  Game::onLanguageChangedEvent->Raise(true);
  // The change of language came before the store's reply, so there is nothing to rebuild and the
  // list stays empty.
  EXPECT_FALSE(shopItemsVariable->Value().Items.size());
  store->Answer();
  int publications = 0;
  // Registered after the reply, so that the first publication is not counted and the number shows
  // rebuilds alone.
  onShopItemsInitialized->RegisterListener({this, [&](ShopItemsVariable*) { ++publications; }});
  // The event carries a flag, and false must not rebuild the list.
  Game::onLanguageChangedEvent->Raise(false);
  EXPECT_EQ(publications, 0);
  Game::onLanguageChangedEvent->Raise(true);
  EXPECT_EQ(publications, 1);

  // After this the shop gives out no product list and no longer reacts to the language event, so
  // the count stays at 1.
  shop.DeInitialize();
  EXPECT_FALSE(shop.GetAllProductIncludeSpecials(true));
  Game::onLanguageChangedEvent->Raise(true);
  EXPECT_EQ(publications, 1);
}

TEST_F(ShopManagerTest, CardKindsFollowThePayouts) {
  struct Case {
    std::string id;
    std::vector<std::pair<std::string, PayoutType>> payouts;
    BundleType kind;
  };
  // A lone Coin currency makes a coin pack even under a special id, but Coin given as an Item does
  // not. Coin with something else is a normal bundle, and noads is recognised by its subtype.
  // Otherwise the id decides: a special one gives SpecialBundle, even without payouts, and a plain
  // one gives None.
  const std::vector<Case> cases = {
      {"a.special.pack", {{"Coin", PayoutType::Currency}}, BundleType::NormalCoinPack},
      {"a.special.pack", {{"Hint", PayoutType::Item}}, BundleType::SpecialBundle},
      {"plain", {{"Hint", PayoutType::Item}}, BundleType::None},
      {"plain", {{"Coin", PayoutType::Item}}, BundleType::None},
      {"plain", {}, BundleType::None},
      {"a.special.pack", {}, BundleType::SpecialBundle},
      {"plain", {{"Coin", PayoutType::Currency}, {"Hint", PayoutType::Item}}, BundleType::NormalBundlePack},
      {"plain", {{"noads", PayoutType::Item}}, BundleType::NoAds},
  };
  for (const Case& c : cases) {
    BundleModel bundle;
    bundle.id = c.id;
    for (const auto& [kind, type] : c.payouts)
      bundle.payouts.push_back({.quantity = 1, .payoutType = type, .subType = kind});
    std::vector<BundleModel> bundles = {bundle};
    // The kinds are written into the vector passed in, hence the list of one and the check on its
    // first element.
    ShopManager::SetProductBundleMode(bundles);
    EXPECT_EQ(bundles[0].bundleType, c.kind) << c.id << " " << c.payouts.size();
  }
  BundleModel custom;
  custom.id = "plain";
  // This flag alone makes a special bundle: the id is plain and there are no payouts.
  custom.isPayerCustomBundle = true;
  std::vector<BundleModel> bundles = {custom};
  ShopManager::SetProductBundleMode(bundles);
  EXPECT_EQ(bundles[0].bundleType, BundleType::SpecialBundle);
  // A null argument gives content of type None instead of failing.
  EXPECT_EQ(ShopManager::CreateShopSpecialContent(nullptr).contentType, SpecialContentType::None);
}

}  // namespace
}  // namespace Brackenhold::Testing
