// The player's progress on their account: its first upload once the Marathon opens, and a second device that finds
// the account's progress and restores it, or keeps its own.
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "cloud_save/public_profile/public_profile_model.h"
#include "drive/commands.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/words/word_validator_cached.h"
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
    OfferGoogle(*player);
    BeAnEnglishPlayerPastTheLessons();
    TakeThisWeeksDailyRewards();
  }

  /// What the backend keeps under a key of the signed-in player, as its operator prints it.
  std::string Stored(const std::string& key) {
    const std::string shown =
        player->device.Backend().Run("show-save", {Pelm::Core::PelmServices::UserInfo().uuid, key});
    return shown.substr(0, shown.find('\n'));
  }

  /// The uploads that the game sent of its state.
  int Posted() const { return CountLogged("chars to PlayerData"); }

  void WaitForTheBoard() {
    player->Until(
        [] {
          const std::vector<std::string> buttons = OnScreen::Buttons();
          return std::ranges::count(buttons, "SubmitButton") + std::ranges::count(buttons, "PauseButton") == 2;
        },
        "the board");
  }

  std::string Answer() { return Drive::Commands(*player, 1).Run("answer")["word"].ToString(); }

  void WinTheLevelOnTheBoard() {
    WaitForTheBoard();
    player->Guess(Answer());
    player->Until("JourneyWinView", 10);
  }

  /// Words of the level's length that are not its answer.
  static std::vector<std::string> Misses(int count) {
    const std::u16string& answer = Game::loadLevelVariable->Value().CurrentWord;
    std::vector<std::string> misses;
    for (const std::u16string& word : Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
             Game::CurrentLanguageName(), static_cast<int>(answer.size()))) {
      if (word != answer && std::ssize(misses) < count) misses.push_back(Text::ToUpper(Text::ToUtf8(word)));
    }
    return misses;
  }

  /// Device A, at Journey level 14 with 420 coins, links Google and uploads; device B, at level 3 with 780 coins,
  /// starts. `beforeTheLink` plays on B before it links the same account.
  void TwoDevicesOnOneAccount(const std::function<void()>& beforeTheLink = {}) {
    UseDevice("phone-a");
    AtJourneyLevel(14);
    SetBalance("Coin", 420);
    player->Until("Menu");
    LinkGoogle();
    player->Background(1);
    player->Until([&] { return !Prefs::GetString(Middleware::UploadCacheKey).empty(); }, "A's upload");
    account = Pelm::Core::PelmServices::UserInfo().uuid;

    UseDevice("phone-b");
    AtJourneyLevel(levelOfB);
    SetBalance("Coin", 780);
    player->Until("Menu");
    if (beforeTheLink) beforeTheLink();
    LinkGoogle();
  }

  /// A's player, whose account both devices share.
  std::string account;
  int levelOfB = 3;

  void OpenTheSettingsAndTapTheTitle(int taps) {
    player->TapWhenReady("SettingButton");
    player->Until("SettingView");
    for (int tap = 0; tap < taps; ++tap) player->TapWhenReady("Title");
  }

  void UntilTheMenu(std::string_view after) {
    player->Until(
        [] {
          return Scenes::Active().name == "Menu" && !OnScreen::IsShown("SplashScreenView") &&
                 !OnScreen::IsShown("RestoreSaveView");
        },
        after);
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

// The backend applies an upload but its answer is lost (its fault switch), and the game is killed before it learns
// more: the next start takes the account's copy for its own, asks nothing, and its record of the last upload
// becomes that copy.
TEST_F(CloudSaveJourneyTest, AnUploadAppliedWhoseAnswerWasLostThenAKillBringsNoPrompt) {
  UseDevice("killed-after-the-upload");
  AtJourneyLevel(9);
  player->Until("Menu");
  player->device.Backend().Run("fault", {"POST cloudsave/", "drop"});
  WinTheLevel();  // Level 10 opens the Marathon, whose upload the backend keeps.
  player->Wait(2);
  ASSERT_EQ(Posted(), 1);
  const std::string kept = Stored("PlayerData");
  EXPECT_NE(Prefs::GetString(Middleware::UploadCacheKey), kept) << "the device never heard that it was kept";

  // What the store holds after the last committed frame is what a kill leaves.
  const Path left = DataFolder().parent_path() / "left-by-the-kill";
  std::filesystem::copy(DataFolder().parent_path() / "killed-after-the-upload", left,
                        std::filesystem::copy_options::recursive);
  player->device.Backend().Run("clear-faults");
  UsePhone({.dataFolder = left});
  player->Until("Menu");
  player->Until([&] { return Prefs::GetString(Middleware::UploadCacheKey) == Stored("PlayerData"); },
                "the record of the last upload", 10);
  player->Wait(2);
  EXPECT_FALSE(OnScreen::IsShown("RestoreSaveView"));
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey, 0), 0);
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
  player->TapWhenReady("PrimaryButton");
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
  player->TapWhenReady("SecondaryButton");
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

TEST_F(CloudSaveJourneyTest, FromLevelFiveAFinishedLevelPublishesTheProfileThatOthersRead) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(3);
  player->Until("Menu");
  WinTheLevel();
  player->Wait(2);
  EXPECT_EQ(CountLogged("[PublicProfile] Published"), 0) << "level 4 is below five";

  player->TapWhenReady("NextButton");
  WinTheLevelOnTheBoard();
  player->Until([&] { return CountLogged("[PublicProfile] Published") == 1; }, "the profile's publishing", 5);
  // The start publishes the game that the finished level's publishing came before.
  player->device.Restart();
  player->Until("Menu");
  player->Wait(5);
  const int published = CountLogged("[PublicProfile] Published");
  player->device.Restart();
  player->Until("Menu");
  player->Wait(5);
  EXPECT_EQ(CountLogged("[PublicProfile] Published"), published) << "nothing new since";

  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  EXPECT_THAT(player->device.Backend().Run("show-save", {uuid, "PublicProfile"}), testing::EndsWith("\npublic\n"));
  const auto profile = FromJsonText<CloudSave::PublicProfile::PublicProfileModel>(Stored("PublicProfile"));
  EXPECT_EQ(profile.playerId, uuid);
  // The profile's name and avatar, which follow the player record.
  const Json own = StoredRecord("Profile.Player");
  EXPECT_EQ(profile.name, Pelm::Core::PelmServices::UserInfo().name);
  EXPECT_EQ(profile.name, own["name"].ToString());
  EXPECT_EQ(profile.avatarUrl, own["profilePicUrl"].ToString());
  EXPECT_EQ(profile.journeyLevel, 5);
  EXPECT_EQ(profile.totalWins, 2);
  EXPECT_EQ(profile.guessDistribution, (std::vector<int>{2, 0, 0, 0, 0, 0}));
}

TEST_F(CloudSaveJourneyTest, AskLaterHoldsTheUploadsAcrossARestartAndTheQuestionComesBack) {
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  const int posted = Posted();
  player->TapWhenReady("AskLaterButton");
  UntilTheMenu("the menu without an answer");
  player->Background(1);
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 1);

  player->device.Restart();
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Journey level 14"));
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 1);
  EXPECT_EQ(Posted(), posted) << "nothing is uploaded while the question waits";
  EXPECT_EQ(StoredBalance("Coin"), 780);

  player->TapWhenReady("AskLaterButton");
  UntilTheMenu("the menu without an answer again");
  OpenTheAccountArea();
  player->Wait(0.3);
  EXPECT_FALSE(OnScreen::IsShown("RestoreSaveView")) << "half a second after the area opens";
  player->Until("RestoreSaveView", 1);
  EXPECT_EQ(std::ranges::count(OnScreen::Panels(), "RestoreSaveView"), 1);
}

class DamagedAccountSaveJourneyTest : public CloudSaveJourneyTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedAccountSaveJourneyTest, LetsTheDeviceWinAndIsReplacedByItsUpload) {
  levelOfB = 12;  // past the Marathon, so that it uploads
  TwoDevicesOnOneAccount([&] { player->device.Backend().Run("set-save", {account, "PlayerData", GetParam()}); });
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsShown("RestoreSaveView"));
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 0);
  EXPECT_EQ(StoredBalance("Coin"), 780);
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"], 12);
  EXPECT_EQ(Json::Parse(Stored("PlayerData"))["journeyLevelEnglish"], 12);
}

INSTANTIATE_TEST_SUITE_P(, DamagedAccountSaveJourneyTest,
                         testing::Values(R"("{\"coins\":1}")", "[1,2]", R"({"journeyLevelEnglish":"twelve"})"));

TEST_F(CloudSaveJourneyTest, ARestoredLevelOpensOnAnEmptyBoardWithItsOwnWord) {
  std::string oldAnswer;
  TwoDevicesOnOneAccount([&] {
    player->TapWhenReady("JourneyButton");
    WaitForTheBoard();
    oldAnswer = Answer();
    for (const std::string& miss : Misses(2)) player->Guess(miss);
    GoHomeFromTheBoard();
  });
  player->Until("RestoreSaveView");
  player->TapWhenReady("PrimaryButton");
  UntilTheMenu("the menu after the restore");
  player->TapWhenReady("JourneyButton");
  WaitForTheBoard();
  EXPECT_NE(Answer(), oldAnswer);
  const Json board = StoredRecord("Journey_Key_English");
  EXPECT_EQ(board["currentLevel"], 14);
  EXPECT_EQ(board["guesses"].Size(), 0);
}

TEST_F(CloudSaveJourneyTest, TenTapsOnTheSettingsTitleApplyTheStagedGrantsOnce) {
  BeAnEnglishPlayerPastTheLessons();
  SetBalance("Coin", 100);
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "the backend");
  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  player->device.Backend().Run("set-save", {uuid, "PlayerDataForce", R"({"coinsToSum":350,"unlimitedHeartHours":3})"});

  bool askedToWait = false;
  player->device.frameRan.Add({this, [&] { askedToWait |= Shows("Just a moment…"); }});
  OpenTheSettingsAndTapTheTitle(10);
  player->Until("SplashScreenView", 10);
  UntilTheMenu("the menu after the grants");
  EXPECT_EQ(StoredBalance("Coin"), 450);
  const std::int64_t unlimited = StoredRecord("Heart")["unlimitedEndTime"].AsInt64().value_or(0);
  EXPECT_GT(unlimited, Time::UtcTicks() + 2 * TimeSpan::kTicksPerHour);
  EXPECT_TRUE(FromJsonText<CloudSave::ForceSyncInfo>(Stored("PlayerDataForce")).IsEmpty());

  OpenTheSettingsAndTapTheTitle(10);
  player->Until([&] { return Shows("Nothing was found."); }, "the empty slot's message", 10);
  // The local backend answers at once, so the first restart takes the message away before it is drawn.
  EXPECT_TRUE(askedToWait);
  Drive::Commands(*player, 1).Run("net off");
  player->TapWhenReady("CloseButton");
  OpenTheSettingsAndTapTheTitle(10);
  player->Until([&] { return Shows("Check your internet connection."); }, "the offline message", 40);
  EXPECT_EQ(StoredBalance("Coin"), 450);
}

// A's clock goes back two days before its last two levels: its upload still counts every game it played, so a second
// device that restores the account holds as many games as A.
TEST_F(CloudSaveJourneyTest, GamesPlayedWithTheClockSetBackStillTravelWithTheAccount) {
  UseDevice("phone-a");
  AtJourneyLevel(12);
  player->Until("Menu");
  LinkGoogle();
  WinTheLevel();
  player->TapWhenReady("NextButton");
  WinTheLevelOnTheBoard();
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->device.MoveClock(-2 * 24 * 3600.0, false);
  for (int level = 0; level < 2; ++level) {
    WinTheLevel();
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
  }
  // A new run has no upload to wait three minutes after.
  player->device.Restart();
  player->Until("Menu");
  player->Background(1);
  player->Wait(2);
  const Json games = StoredRecord("Stats_Data")["GameRecords"];
  ASSERT_TRUE(games.IsArray());
  const std::size_t played = games.Items().size();
  EXPECT_EQ(played, 4U);
  player->Until([&] { return Prefs::GetString(Middleware::UploadCacheKey) == Stored("PlayerData"); }, "A's last upload",
                20);

  UseDevice("phone-b");
  AtJourneyLevel(3);
  player->Until("Menu");
  LinkGoogle();
  player->Until("RestoreSaveView");
  player->TapWhenReady("PrimaryButton");
  UntilTheMenu("the menu after the restore");
  player->Wait(2);
  const Json restored = StoredRecord("Stats_Data")["GameRecords"];
  ASSERT_TRUE(restored.IsArray());
  EXPECT_EQ(restored.Items().size(), played);
  EXPECT_TRUE(Shows("Level 16"));
}

// B plays offline while A, online, moves the account on: back online, B asks before it posts anything, with A's new
// level, and keeping the device keeps every level B won.
TEST_F(CloudSaveJourneyTest, ADeviceThatPlayedOfflineAsksBeforeItPostsOverTheAccountsNewerProgress) {
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  player->TapWhenReady("PrimaryButton");
  UntilTheMenu("B's menu after the restore");
  player->Until([&] { return Prefs::GetString(Middleware::UploadCacheKey) == Stored("PlayerData"); },
                "B's confirmed upload", 20);

  player->device.SetOnline(false);
  for (int level = 0; level < 3; ++level) {
    WinTheLevel();
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
  }
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"], 17);

  UseDevice("phone-a");
  player->Until("RestoreSaveView");
  player->TapWhenReady("SecondaryButton");
  player->TapWhenReady("PrimaryButton");
  UntilTheMenu("A's menu after keeping the device");
  for (int level = 0; level < 2; ++level) {
    WinTheLevel();
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
  }
  player->device.Restart();
  player->Until("Menu");
  player->Background(1);
  player->Until([&] { return Json::Parse(Stored("PlayerData"))["journeyLevelEnglish"] == 16; }, "A's upload", 20);

  UseDevice("phone-b");
  const std::string profile = Stored("PublicProfile");
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Journey level 16"));
  player->Wait(3);
  EXPECT_EQ(Json::Parse(Stored("PlayerData"))["journeyLevelEnglish"], 16) << "nothing posted before the answer";
  EXPECT_EQ(Stored("PublicProfile"), profile);
  player->TapWhenReady("SecondaryButton");
  player->TapWhenReady("PrimaryButton");
  UntilTheMenu("B's menu after keeping the device");
  player->Wait(2);
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"], 17);
  EXPECT_TRUE(Shows("Level 17"));
}

}  // namespace
}  // namespace Brackenhold::Testing
