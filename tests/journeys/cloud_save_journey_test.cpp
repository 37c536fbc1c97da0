// The player's progress on their account: its first upload once the Marathon opens, and a second device that finds
// the account's progress and restores it, or keeps its own.
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "drive/commands.h"
#include "engine/scene/scenes.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

using Pelm::Core::Authentication::AuthenticationManager;
using Middleware = CloudSave::CloudSaveMiddleware;

class CloudSaveJourneyTest : public JourneyTest {
 protected:
  /// A device of the player's own, in its own folder, past the lessons.
  void UseDevice(std::string_view name) {
    UsePhone({.dataFolder = DataFolder().parent_path() / name});
    BeAnEnglishPlayerPastTheLessons();
  }

  /// What the backend keeps under a key of the signed-in player, as its operator prints it.
  std::string Stored(const std::string& key) {
    const std::string shown =
        player->device.Backend().Run("show-save", {Pelm::Core::PelmServices::UserInfo().uuid, key});
    return shown.substr(0, shown.find('\n'));
  }

  /// The uploads that the game sent of its state.
  int Posted() const { return CountLogged("chars to PlayerData"); }

  /// The account area links Google, as it will ask for it.
  void LinkGoogle() {
    AuthenticationManager::RegisterNewService(AuthenticationManager::AuthType::Google);
    player->Until([] { return AuthenticationManager::UserKnowinglyAuthenticated(); }, "the link to Google");
  }

  void WinTheLevelOnTheBoard() {
    player->Until(
        [] {
          const std::vector<std::string> buttons = OnScreen::Buttons();
          return std::ranges::count(buttons, "SubmitButton") + std::ranges::count(buttons, "PauseButton") == 2;
        },
        "the board");
    player->Guess(Drive::Commands(*player, 1).Run("answer")["word"].ToString());
    player->Until("JourneyWinView", 10);
  }

  void WinTheLevel() {
    player->TapWhenReady("JourneyButton");
    WinTheLevelOnTheBoard();
  }
};

TEST_F(CloudSaveJourneyTest, TheFirstUploadWaitsForTheMarathonAndTheNextLevelsForTheThrottle) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(9);
  player->Until("Menu");
  player->Wait(5);
  EXPECT_EQ(Posted(), 0) << "the Marathon is still closed";

  WinTheLevel();  // Level 10 opens the Marathon.
  player->Wait(2);
  EXPECT_EQ(Posted(), 1);
  EXPECT_EQ(Prefs::GetString(Middleware::UploadCacheKey), Stored("PlayerData"));

  player->TapWhenReady("NextButton");
  WinTheLevelOnTheBoard();
  player->Wait(3);
  EXPECT_EQ(Posted(), 1) << "a second level within three minutes";
}

TEST_F(CloudSaveJourneyTest, ASecondDeviceRestoresTheAccountAndTheFirstThenKeepsItsOwnLevel) {
  UseDevice("phone-a");
  AtJourneyLevel(14);
  SetBalance("Coin", 420);
  player->Until("Menu");
  LinkGoogle();
  player->Background(1);
  player->Until([&] { return !Prefs::GetString(Middleware::UploadCacheKey).empty(); }, "A's upload");

  UseDevice("phone-b");
  AtJourneyLevel(3);
  SetBalance("Coin", 780);
  player->Until("Menu");
  LinkGoogle();
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Journey level 14"));
  EXPECT_TRUE(Shows("Coins 420"));
  player->Tap("PrimaryButton");
  player->Tap("PrimaryButton");
  player->Until("SplashScreenView", 5);
  player->Until([] { return Scenes::Active().name == "Menu" && !OnScreen::IsShown("SplashScreenView"); },
                "the menu after the restore");
  player->Wait(3);
  EXPECT_TRUE(Shows("Level 14"));
  EXPECT_EQ(StoredBalance("Coin"), 780);
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 0);
  EXPECT_EQ(CountLogged("Restarting onto the restored state"), 1);
  EXPECT_EQ(Json::Parse(Stored("PlayerData"))["coins"], 780);

  UseDevice("phone-a");
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Coins 780"));
  player->Tap("SecondaryButton");
  player->TapWhenReady("PrimaryButton");
  player->Until(
      [] {
        return Scenes::Active().name == "Menu" && !OnScreen::IsShown("SplashScreenView") &&
               !OnScreen::IsShown("RestoreSaveView");
      },
      "the menu after keeping the device");
  player->Wait(3);
  EXPECT_TRUE(Shows("Level 14"));
  EXPECT_EQ(StoredBalance("Coin"), 780);
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 0);
  EXPECT_EQ(Stored("PlayerData"), Prefs::GetString(Middleware::UploadCacheKey));
}

}  // namespace
}  // namespace Brackenhold::Testing
