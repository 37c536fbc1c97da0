/*
 * Plays the game against the local backend and checks how served tunables reach the player and
 * what the device sends back with a fetch. A test puts a value on the backend with Serve, lets a
 * start of the game pick it up, and reads the result from the texts drawn in NoHeartView or from
 * the stored preferences. The fixture's balances steer this path, since a player without hearts is
 * shown the recharge price. Two tests wrap the device's server handler to record requests on their
 * way to the backend.
 */
#include "backend/data/config/economy_config.h"
#include "backend/data/remote_config/ab_testing_prefs.h"
#include "backend/data/remote_config/remote_config_prefs.h"
#include "drive/device.h"
#include "engine/core/text.h"
#include "engine/net/http_message.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

/// Tunables that the backend serves, as a player meets them.
class RemoteConfigJourneyTest : public EconomyJourneyTest {
 protected:
  RemoteConfigJourneyTest() {
    SetBalance("Heart", 0);
    SetBalance("Coin", 123);  // Apart from any price.
  }

  void Serve(const std::string& key, const std::string& json) {
    player->device.Backend().Run("set-config", {key, json});
  }

  /// The offer that a player without hearts meets at the Journey button.
  void AskForHearts() {
    OpenMenu();
    player->TapWhenReady("JourneyButton");
    player->Until("NoHeartView");
    player->Wait(1);
  }

  // Breaks each stored model with bytes that are neither JSON nor valid UTF-8. The count lets a
  // caller prove that something was damaged, which a changed key prefix would otherwise hide.
  static int DamageStoredModels() {
    int damaged = 0;
    for (const std::string& key : Prefs::Keys()) {
      if (!key.starts_with("BH_RemoteConfig_")) continue;
      Prefs::SetString(key, "{\xFF garbage");
      ++damaged;
    }
    return damaged;
  }

  // Compares whole texts, so "40" is not found in "400" and a price cannot pass as part of another
  // number.
  static bool ShowsExactly(std::string_view text) { return std::ranges::count(OnScreen::Texts(), text) > 0; }
};

TEST_F(RemoteConfigJourneyTest, AServedHeartPriceReachesTheNoHeartViewAndHoldsOffline) {
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("500"));

  Serve("economy", R"({"HeartRechargePrice":40})");
  player->device.Restart();
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("40"));
  EXPECT_FALSE(ShowsExactly("500"));
  // Comparing the whole object as JSON also catches a field that the one-key answer changed by
  // mistake.
  EXPECT_EQ(ToJson(Pelm::Config::EconomyPrefs::CurrentInstance()),
            ToJson(Pelm::Config::Economy{.HeartRechargePrice = 40}))
      << "every other default stays";

  // Going offline before the restart leaves the device's own storage as the one source of the 40.
  player->device.SetOnline(false);
  player->device.Restart();
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("40"));
  EXPECT_FALSE(ShowsExactly("500"));
}

TEST_F(RemoteConfigJourneyTest, GarbageInTheStoredModelsGivesTheLastAnswerOrElseTheDefaultsAndTheGameStarts) {
  Serve("economy", R"({"HeartRechargePrice":40})");
  AskForHearts();
  ASSERT_TRUE(ShowsExactly("40"));
  player->device.SetOnline(false);

  player->device.Restart();
  EXPECT_GE(DamageStoredModels(), 26);
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("40")) << "the models are filled again from the last answer";

  player->device.Restart();
  DamageStoredModels();
  // With the cached answer broken as well and the device still offline, neither source of the 40
  // is left, so the price falls back to 500.
  Prefs::SetString(Pelm::RemoteConfig::RemoteConfigPrefs::CacheKey(), "{\xFF garbage");
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("500"));
  EXPECT_EQ(ToJson(Pelm::Config::EconomyPrefs::CurrentInstance()), ToJson(Pelm::Config::Economy()));
}

TEST_F(RemoteConfigJourneyTest, EachFetchTellsTheBackendHowThePlayerPlays) {
  SetBalance("Heart", 5);
  std::vector<Json> sent;
  // The init-capture keeps the former handler, so the new one forwards to it and does not call
  // itself.
  player->device.server = [&sent, backend = player->device.server](const HttpRequest& request) {
    if (Text::Contains(request.url, "/remoteconfig/")) sent.push_back(Json::Parse(request.body)["properties"]);
    return backend(request);
  };
  OpenMenu();
  player->TapWhenReady("JourneyButton");
  WaitForBoard();
  // The third guess wins, so one game of one gives a winRate of 100 and an averageGuess of 3.0.
  for (const char* guess : {"RAIN", "HOME", "SALT"}) player->Guess(guess);
  player->Until("JourneyWinView");

  player->device.Restart();
  OpenMenu();
  ASSERT_EQ(sent.size(), 2U);
  const Json& properties = sent.back();
  std::vector<std::string> names;
  for (const JsonMember& member : properties.Members()) names.push_back(member.name);
  const std::vector<std::string> games = {"sessionCount", "currentStreak", "bestStreak",   "gamesPlayed",
                                          "gamesWon",     "winRate",       "averageGuess", "dailyRewardStreak"};
  EXPECT_THAT(names, testing::IsSupersetOf(games));
  // Gives a name's position, so the loop checks that the eight game properties stand side by side
  // in this order, whatever comes before or after them.
  const auto at = [&](std::string_view name) { return std::ranges::find(names, name) - names.begin(); };
  for (std::size_t i = 1; i < games.size(); ++i) EXPECT_EQ(at(games[i]), at(games[i - 1]) + 1) << games[i];
  EXPECT_EQ(properties["sessionCount"], 2);
  EXPECT_EQ(properties["gamesPlayed"], 1);
  EXPECT_EQ(properties["gamesWon"], 1);
  EXPECT_EQ(properties["winRate"], 100);
  EXPECT_EQ(properties["averageGuess"], 3.0);
  EXPECT_EQ(properties["currentJourneyLevel"], 2);
  EXPECT_EQ(sent.front()["gamesPlayed"], 0);
  EXPECT_EQ(sent.front()["averageGuess"], 0.0);
}

TEST_F(RemoteConfigJourneyTest, AnArmForEverySessionSetsThePriceUntilItIsWithdrawn) {
  std::vector<std::string> cohorts;
  player->device.server = [&cohorts, backend = player->device.server](const HttpRequest& request) {
    if (request.method == "POST" && request.url.ends_with("/users/")) {
      const Json body = Json::TryParse(request.body).value_or(Json());
      if (const Json* cohort = body["properties"].Find("brackenhold_cohort_id")) cohorts.push_back(cohort->ToString());
    }
    return backend(request);
  };
  // StringConfig is JSON inside a JSON string, hence the escaped quotes. The arm covers 100
  // percent of users and overrides "economy", so 7 replaces the default 500 although no economy
  // value is served.
  Serve("ABTesting", R"({"Challengers":[{"ChallengerId":"cheap","StringConfig":"{\"HeartRechargePrice\":7}",
      "KeyToChallenge":"economy","ActivationEvent":"session_start","PercentInWholeUsers":100}]})");
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("7"));
  EXPECT_EQ(Pelm::RemoteConfig::ABTestingPrefs::GetLastExperimentId(), "cheap");
  player->device.Restart();
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("7"));
  EXPECT_EQ(std::ranges::count(cohorts, "cheap"), 1) << "the cohort reaches the backend once";

  Serve("ABTesting", R"({"Challengers":[]})");
  player->device.Restart();
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("500"));
  EXPECT_EQ(Pelm::RemoteConfig::ABTestingPrefs::GetLastExperimentId(), "Default");
}

}  // namespace
}  // namespace Brackenhold::Testing
