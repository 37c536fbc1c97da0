#include "backend/data/config/economy_config.h"
#include "backend/data/remote_config/remote_config_prefs.h"
#include "drive/device.h"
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

  static int DamageStoredModels() {
    int damaged = 0;
    for (const std::string& key : Prefs::Keys()) {
      if (!key.starts_with("BH_RemoteConfig_")) continue;
      Prefs::SetString(key, "{\xFF garbage");
      ++damaged;
    }
    return damaged;
  }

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
  EXPECT_EQ(ToJson(Config::EconomyPrefs::CurrentInstance()), ToJson(Config::Economy{.HeartRechargePrice = 40}))
      << "every other default stays";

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
  Prefs::SetString(Pelm::RemoteConfig::RemoteConfigPrefs::CacheKey(), "{\xFF garbage");
  AskForHearts();
  EXPECT_TRUE(ShowsExactly("500"));
  EXPECT_EQ(ToJson(Config::EconomyPrefs::CurrentInstance()), ToJson(Config::Economy()));
}

}  // namespace
}  // namespace Brackenhold::Testing
