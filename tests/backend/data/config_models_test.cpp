/*
 * Checks the remote config models and the Prefs classes that store them: reading back after a
 * restart, falling back to defaults, and the rules computed from their values. Restart and Reset
 * force the next read to come from the store, so tests call them after writing prefs directly. The
 * shop's defaults depend on the store set in AnalyticsPrefs, which therefore has to be set before
 * a ShopConfig is built or read.
 */
#include "backend/data/config/config_fill.h"
#include "backend/data/config/economy_config.h"
#include "backend/data/config/exchange_rates.h"
#include "backend/data/config/feature_flags_config.h"
#include "backend/data/config/leaderboard_config.h"
#include "backend/data/config/mediation_config.h"
#include "backend/data/config/multiplayer_config.h"
#include "backend/data/config/pelm_shop_type.h"
#include "backend/data/config/resource_config.h"
#include "backend/data/config/share_urls_config.h"
#include "backend/data/config/shop_config.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace Brackenhold::Pelm::Config {
namespace {

using ConfigModels = Testing::EngineTest;
using testing::ElementsAre;
using testing::Field;

TEST_F(ConfigModels, ASavedModelOutlivesTheRunAndItsListsReplaceTheDefaults) {
  // The single tier must come back as a list of one, not be appended to the default tiers.
  EconomyPrefs::Save({.spinnerCost = 200, .dailyChallengeBadgeRewardTiers = {{}}});
  ExchangeRatesPrefs::Save({});
  PelmShopTypePrefs::Save(" One ");
  Restart();
  EXPECT_EQ(EconomyPrefs::CurrentInstance().spinnerCost, 200);
  EXPECT_EQ(EconomyPrefs::CurrentInstance().dailyChallengeBadgeRewardTiers.size(), 1);
  // The default rate has to survive being written as text and read again without losing a digit.
  EXPECT_EQ(ExchangeRatesPrefs::IRRExchangeRate().rate, 1.5971889474524837e-06);
  EXPECT_EQ(PelmShopTypePrefs::CurrentValue(), "One");
}

TEST_F(ConfigModels, AnUnreadableCopyGivesTheDefaultsAndIsParsedOnlyOnce) {
  // Text that is not JSON, JSON of the wrong shape, and an object whose second member is bad. The
  // last must not be half applied: spinnerCost stays at the default 150 although its own value, 1,
  // was readable.
  for (const char* garbage : {"<html>", "[1]", R"({"spinnerCost":1,"freeGemCount":null})"}) {
    Prefs::SetString("BH_RemoteConfig_economy", garbage);
    Restart();
    EXPECT_EQ(EconomyPrefs::CurrentInstance().spinnerCost, 150);
    EXPECT_EQ(EconomyPrefs::CurrentInstance().freeGemCount, 50);
    // Two reads above but one logged line: the failed parse is remembered and not repeated for
    // each read.
    EXPECT_EQ(CountLogged(garbage), 1);
  }
}

TEST_F(ConfigModels, TheLineAboutAnUnreadableCopyNamesItsModel) {
  Prefs::SetString("BH_RemoteConfig_economy", "<html>");
  Prefs::SetString("BH_RemoteConfig_resource_config", "<body>");
  Restart();
  // The two models are read in the opposite order to their writing, so each line's name has to
  // come from the model being read.
  EXPECT_EQ(ResourceConfigPrefs::CurrentInstance().ResourceRemoteConfigs.size(), 1U);
  EXPECT_EQ(EconomyPrefs::CurrentInstance().spinnerCost, 150);
  EXPECT_EQ(CountLogged("Cannot read the stored Resource Config"), 1);
  EXPECT_EQ(CountLogged("Cannot read the stored Economy"), 1);
}

TEST_F(ConfigModels, EachStoreHasItsOfflineCatalogue) {
  const std::tuple<Store, const char*, size_t, const char*, const char*> cases[] = {
      {Store::GooglePlay, "Default", 18, "0.99", "com.brackenhold.lurbin.noads"},
      {Store::Myket, "Default", 15, "290000.00000", "com.brackenhold.lurbin.NoAds"},
      {Store::AppStore, "Pelm", 15, "290000.00000", "com.brackenhold.lurbin.NoAds"},
  };
  for (const auto& [store, sdk, count, price, noAds] : cases) {
    AnalyticsPrefs::SetStore(store);
    // Only enable is given, so the rest comes from the offline catalogue of the store set just
    // above.
    const auto shop = FromJsonText<ShopConfig>(R"({"enable":false})", kReplaceJson);
    EXPECT_FALSE(shop.enable);
    EXPECT_EQ(shop.sdk, sdk);
    // Fatal on purpose, because the lines below index into the list.
    ASSERT_EQ(shop.catalog.items.size(), count);
    EXPECT_EQ(shop.catalog.items[0].price_model.value_or(Meta::Shop::PriceModel()).amount, price);
    EXPECT_EQ(shop.catalog.items[0].virtual_currencies.at(0).Quantity, 1000);
    EXPECT_EQ(shop.catalog.items[6].sku, noAds);
    EXPECT_EQ(shop.metaData.at(0).specialOfferType, Meta::Shop::SpecialOfferType::Starter);
  }
}

// A pack's description opens with the coins it grants, in either language; the rescue pack once said 500 and granted
// 1,000.
TEST_F(ConfigModels, EveryOfflinePackSaysTheCoinsItGrants) {
  // The description's first word without its thousands separators; empty unless it is a number in the language's
  // digits ("Coin Pack 4" says nothing of its coins).
  const auto coinsSaid = [](std::string_view description, std::string_view language) {
    std::string word(description.substr(0, description.find(' ')));
    std::erase(word, ',');
    const std::string digits = language == "fa" ? Text::ToPersianDigits("0123456789") : "0123456789";
    // A Persian digit takes two bytes in UTF-8, so the word is walked two bytes at a time for "fa"
    // and one otherwise. "1,000 coins" gives "1000", while "Coin" fails at its first letter and
    // gives an empty string.
    for (size_t at = 0; at < word.size(); at += language == "fa" ? 2 : 1)
      if (digits.find(word.substr(at, language == "fa" ? 2 : 1)) == std::string::npos) return std::string();
    return word;
  };
  for (const Store store : {Store::GooglePlay, Store::Myket, Store::AppStore}) {
    AnalyticsPrefs::SetStore(store);
    // The loop's reference to a member keeps the temporary ShopConfig alive to the end. Calling a
    // function that returns a reference instead would not extend its life in the same way.
    for (const auto& item : ShopConfig().catalog.items) {
      // Items that grant no coins have no amount to state.
      if (item.virtual_currencies.empty() || item.virtual_currencies[0].Quantity == 0) continue;
      const std::string coins = std::to_string(item.virtual_currencies[0].Quantity);
      for (const auto& texts : item.localizations) {
        const std::string said = coinsSaid(texts.description, texts.language);
        if (said.empty()) continue;
        EXPECT_EQ(said, texts.language == "fa" ? Text::ToPersianDigits(coins) : coins)
            << item.sku << " in " << texts.language << ": " << texts.description;
      }
    }
  }
}

// The shop's copy, its entry too, reads the shipped catalogue only for members it leaves out, to the same model.
TEST_F(ConfigModels, TheShopsCopyAndEntryReadAsOverTheOfflineCatalogue) {
  // Made to differ from the offline defaults in each member touched, so that a default slipping in
  // where the copy has a value shows up in the comparison.
  ShopConfig changed;
  changed.enable = true;
  changed.catalog.items.resize(1);
  changed.metaData.clear();
  Json copy = ToJson(changed);
  Json withoutCatalogue = copy;
  withoutCatalogue.Remove("catalog");
  Json withNulls = copy;
  withNulls.Set("metaData", nullptr).Set("catalog", nullptr);
  // Built from the copy without a catalogue, so that "CATALOG" is the only one present and must be
  // matched regardless of case.
  Json otherCase = withoutCatalogue;
  otherCase.Set("CATALOG", ToJson(changed.catalog));
  const std::pair<const char*, Json> cases[] = {{"the copy the game stores", copy},
                                                {"a copy without the catalogue", withoutCatalogue},
                                                {"members set to null", withNulls},
                                                {"a member named in other letters", otherCase},
                                                {"an empty object", Json::Object()}};
  for (const auto& [name, json] : cases) {
    // The yardstick: the same JSON read plainly over a default ShopConfig. Both routes below must
    // give the same text.
    const std::string overTheCatalogue = ToJsonText(FromJson<ShopConfig>(json, kReplaceJson));
    Prefs::SetString(PrefsKey("shop_config"), json.Dump());
    ShopConfigPrefs::Reset();
    EXPECT_EQ(ToJsonText(ShopConfigPrefs::CurrentInstance()), overTheCatalogue) << name;
    // The second route: the config arrives as an entry whose value is JSON text inside a string,
    // and FillModels puts it in place.
    const Json remoteConfigs = Json::Object({{"shop_config", json.Dump()}});
    FillModels(&remoteConfigs, nullptr);
    EXPECT_EQ(ToJsonText(ShopConfigPrefs::CurrentInstance()), overTheCatalogue) << name << ", as an entry";
  }
  ShopConfigPrefs::Reset();
  EXPECT_EQ(ShopConfigPrefs::CurrentInstance().catalog.items.size(), ShopConfig().catalog.items.size())
      << "the last case's catalogue is the offline one";
  // Guards the check above: with a single offline item, the sizes would also match for the
  // one-item catalogue made earlier.
  EXPECT_GT(ShopConfig().catalog.items.size(), 1U);
}

TEST_F(ConfigModels, PrizesComeFromSoundSegmentsAndOtherwiseFromTheTiers) {
  LeaderboardConfig config;
  // With segments off the tiers decide: rank 15 earns nothing, and an amount of 700 leads back to
  // rank 2.
  EXPECT_EQ(config.GetGemRewardAmountForRank(3), 500);
  EXPECT_EQ(config.GetGemRewardAmountForRank(15), 0);
  EXPECT_EQ(config.GetRankFromRewardAmount(700), 2);

  config.weeklySettings.useSegments = true;
  EXPECT_EQ(config.GetGemRewardAmountForRank(15), 200);
  // Rank 51 lies past the segments and earns nothing.
  EXPECT_EQ(config.GetGemRewardAmountForRank(51), 0);

  using Segment = Social::Leaderboards::LeaderboardSegment;
  // Each entry spoils only the last segment: a shifted start, a wrong name, a negative reward, no
  // rewards at all. One bad segment discards them all, so rank 15 gets the tiers' 0 and not the
  // segments' 200.
  const std::function<void(Segment&)> faults[] = {
      [](Segment& segment) { segment.minRank += 1; },
      [](Segment& segment) { segment.segmentName = Social::Leaderboards::SegmentName::Master; },
      [](Segment& segment) { segment.rewards = {.shardAmount = -1}; },
      [](Segment& segment) { segment.rewards.reset(); },
  };
  for (const auto& spoil : faults) {
    LeaderboardConfig spoiled = config;
    spoil(spoiled.weeklySettings.segments.back());
    EXPECT_EQ(spoiled.GetGemRewardAmountForRank(15), 0);
    EXPECT_EQ(spoiled.GetGemRewardAmountForRank(1), 1000);
  }

  // Replacing the settings whole also turns useSegments off again. Rank 1 falls in both tiers and
  // their amounts add up, 700 + 50 = 750, so 750 leads to rank 1. Ranks 2 and 3 share 700, which
  // names no single rank and gives 0.
  config.weeklySettings = {.rewardTiers = std::vector<RewardTier>{{1, 3, 700}, {1, 1, 50}}};
  EXPECT_EQ(config.GetRankFromRewardAmount(750), 1);
  EXPECT_EQ(config.GetRankFromRewardAmount(700), 0);
}

TEST_F(ConfigModels, DuelsStayOffAfterAnUpdateUntilTheServerAnswers) {
  // The stored true is not enough by itself: duels stay off until the server's answer is noted,
  // and that note survives the restart.
  MultiplayerConfigPrefs::Save({.duelsEnabled = true});
  EXPECT_FALSE(MultiplayerConfigPrefs::IsDuelsEnabled());
  MultiplayerConfigPrefs::NoteServerAnswered();
  Restart();
  EXPECT_TRUE(MultiplayerConfigPrefs::IsDuelsEnabled());

  // The note holds only for the app version it was made under, so a new version turns duels off
  // again although the stored flag is still true.
  Platform::Device().appVersion = "99.0.0";
  MultiplayerConfigPrefs::Reset();
  EXPECT_FALSE(MultiplayerConfigPrefs::IsDuelsEnabled());
}

TEST_F(ConfigModels, DebugModeForcesEveryFlagButNudging) {
  FeatureFlagsConfigPrefs::Save({false, false, false, false});
  EXPECT_FALSE(FeatureFlagsConfigPrefs::IsAskFriendEnabled());
  AnalyticsPrefs::SetUserDebugMode(true);
  EXPECT_TRUE(FeatureFlagsConfigPrefs::IsAskFriendEnabled());
  EXPECT_TRUE(FeatureFlagsConfigPrefs::IsInGameQuestEnabled());
  EXPECT_TRUE(FeatureFlagsConfigPrefs::IsUnlockContentNotificationEnabled());
  // Nudging keeps its saved value, false, even in debug mode.
  EXPECT_FALSE(FeatureFlagsConfigPrefs::IsNudgeFriendEnabled());
}

TEST_F(ConfigModels, OrderedListsSortStably) {
  // B and A share order 1 and must stay as listed. Sorting by name, or with an unstable sort,
  // could put A first.
  const MediationConfig mediation{.preferredMediations = {{"C", 2}, {"B", 1}, {"A", 1}}};
  EXPECT_THAT(mediation.GetSortedPreferredMediations(), ElementsAre("B", "A", "C"));
  const ShareUrlsConfig share{.stores = {{.order = 5}, {.order = 1}}};
  EXPECT_THAT(share.GetSortedStores(), ElementsAre(Field(&StoreUrl::order, 1), Field(&StoreUrl::order, 5)));
}

}  // namespace
}  // namespace Brackenhold::Pelm::Config
