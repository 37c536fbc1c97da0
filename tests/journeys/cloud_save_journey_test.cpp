// The player's progress on their account: its first upload once the Marathon opens, and a second device that finds
// the account's progress and restores it, or keeps its own.
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "cloud_save/public_profile/public_profile_model.h"
#include "drive/commands.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/words/word_validator_cached.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "platform/ads/banner_area.h"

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
  std::string Stored(const std::string& key, std::string of = Pelm::Core::PelmServices::UserInfo().uuid) {
    const std::string shown = player->device.Backend().Run("show-save", {std::move(of), key});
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
    if (prepareA) prepareA();
    player->Until("Menu");
    LinkGoogle();
    player->Background(1);
    player->Until([&] { return !Prefs::GetString(Middleware::UploadCacheKey).empty(); }, "A's upload");
    account = Pelm::Core::PelmServices::UserInfo().uuid;

    UseDevice("phone-b");
    if (persianB) BeAPersianPlayer();
    AtJourneyLevel(levelOfB, persianB ? "Persian" : "English");
    SetBalance("Coin", 780);
    player->Until("Menu");
    if (beforeTheLink) beforeTheLink();
    if (!persianB) return LinkGoogle();
    // The Persian overview holds the account area below the fold.
    OpenTheAccountArea();
    player->Drag({0.5f, 0.8f}, {0.5f, 0.3f});
    player->TapWhenReady("GoogleLinkButton");
  }

  /// A's player, whose account both devices share.
  std::string account;
  int levelOfB = 3;
  bool persianB = false;
  /// Plays on A before it links.
  std::function<void()> prepareA;

  /// What a kill after some frame leaves: the device's folder as that frame committed it, and what the backend then
  /// held under a key of the player.
  struct Killed {
    Path folder;
    std::string stored;
  };

  /// Runs frames until `done` holds, and keeps what kills would leave: after about one frame in `oneIn`, chosen at
  /// random, and after the frames just before and at each change of `mark`, the frames that a kill could split.
  std::vector<Killed> KillAtFramesUntil(const Path& device, const std::string& key, const std::function<Json()>& mark,
                                        const std::function<bool()>& done, int oneIn) {
    RandomSource random(27);
    std::vector<Killed> kills;
    const auto keep = [&](const Path& folder, std::string stored) {
      const Path copy = device.parent_path() / fmt::format("killed-{}", kills.size());
      std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
      kills.push_back({copy, std::move(stored)});
    };
    const Path before = device.parent_path() / "the-frame-before";
    Json marked = mark();
    for (int frame = 0; !done(); ++frame) {
      if (frame > 60 * 30) throw Drive::DriveError("Waited 30 s for the kills' end");
      std::filesystem::remove_all(before);
      std::filesystem::copy(device, before, std::filesystem::copy_options::recursive);
      const std::string storedBefore = Stored(key);
      player->device.RunFrame();
      if (Json now = mark(); now != marked) {
        marked = std::move(now);
        keep(before, storedBefore);
        keep(device, Stored(key));
      } else if (random.Range(0, oneIn) == 0) {
        keep(device, Stored(key));
      }
    }
    return kills;
  }

  /// Starts the device that a kill left, with the backend as it stood then.
  void StartWhatTheKillLeft(const Killed& killed, const std::string& key) {
    player->device.Backend().Run("set-save", {account, key, killed.stored});
    UsePhone({.dataFolder = killed.folder});
    player->device.Backend().Run("set-save", {account, key, killed.stored});
    player->Until("Menu");
  }

  /// A third phone, in a process of its own, links the sign-in's second Google account and saves Journey level 8 on
  /// it: its wheel's free spin was taken, so that it uploads before the Marathon opens. Answers its player. To be
  /// called before the test's first device starts, which it is prepared as.
  std::string SaveJourneyLevelEightOnAThirdPhone() {
    OfferGoogle(*player);
    BeAnEnglishPlayerPastTheLessons();
    AtJourneyLevel(8);
    Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks",
                     std::to_string(player->device.Clock().UtcTicks() + TimeSpan::kTicksPerDay));
    const Path folder = DataFolder().parent_path() / "second";
    std::filesystem::create_directories(folder);
    Files::Write(folder / "settings.json", R"({"sign_in":{"choice":"second"}})");
    SecondPhone& third = OpenSecondPhone(3);
    for (const char* command : {"until Menu", "press PlayerAvatar", "until ProfileView", "press GoogleLinkButton",
                                "wait 3", "background 1", "wait 3"}) {
      third.Run(command);
    }
    const std::string uuid = third.Run("pref " + std::string(Middleware::LastKnownUserKey))["value"].ToString();
    EXPECT_EQ(Json::Parse(Stored("PlayerData", uuid))["journeyLevelEnglish"], 8);
    return uuid;
  }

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

  /// From the menu and back to it.
  void WinLevels(int levels) {
    for (int level = 0; level < levels; ++level) {
      WinTheLevel();
      player->TapWhenReady("HomeButton");
      player->Until("Menu");
    }
  }

  /// The prompt's answers, from the prompt to the menu that the game starts again into.
  void Restore(std::string_view after) {
    player->TapWhenReady("PrimaryButton");
    UntilTheMenu(after);
  }
  void KeepTheDevice(std::string_view after) {
    player->TapWhenReady("SecondaryButton");
    player->TapWhenReady("PrimaryButton");
    UntilTheMenu(after);
  }

  SecondPhone& AccountSavedOnAAndAskedOnB();
};

TEST_F(CloudSaveJourneyTest, TheFirstUploadWaitsForTheMarathonAndTheNextLevelsForTheThrottleWhichTimeAwayCounts) {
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

  // Three minutes with the phone in a pocket count as three minutes, as on the monotonic clock of a phone.
  player->Background(180);
  player->TapWhenReady("NextButton");
  WinTheLevelOnTheBoard();
  player->Wait(3);
  EXPECT_THAT(Stored("PlayerData"), testing::HasSubstr(R"("journeyLevelEnglish":12)"))
      << "a level after three minutes away uploads";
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

// After a signed-in player's upload failed, the next one looks at the account's copy first: a copy that the failed
// upload left, its answer lost, is the device's own and asks nothing; one that another device wrote after the failure
// is asked about, and nothing is posted over it.
TEST_F(CloudSaveJourneyTest, AfterAFailedUploadTheNextLooksAtTheAccountsCopyFirst) {
  UseDevice("phone");
  AtJourneyLevel(12);
  player->Until("Menu");
  LinkGoogle();
  player->Background(1);
  player->Until([&] { return Prefs::GetString(Middleware::UploadCacheKey) == Stored("PlayerData"); }, "the upload");
  player->device.Backend().Run("fault", {"POST cloudsave/", "drop"});
  WinLevels(1);
  player->Until([&] { return Json::Parse(Stored("PlayerData"))["journeyLevelEnglish"] == 13; }, "the kept upload");
  player->device.Backend().Run("clear-faults");
  WinLevels(1);
  player->Background(1);
  player->Until([&] { return Json::Parse(Stored("PlayerData"))["journeyLevelEnglish"] == 14; }, "the next upload");
  player->Wait(2);
  EXPECT_FALSE(OnScreen::IsShown("RestoreSaveView"));
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey, 0), 0);
  EXPECT_EQ(Prefs::GetString(Middleware::UploadCacheKey), Stored("PlayerData"));

  player->device.Backend().Run("fault", {"POST cloudsave/", "refuse"});
  WinLevels(1);
  player->Background(1);
  const std::string theirs = R"({"journeyLevelEnglish":20,"coins":5})";
  player->device.Backend().Run("set-save", {Pelm::Core::PelmServices::UserInfo().uuid, "PlayerData", theirs});
  player->device.Backend().Run("clear-faults");
  player->Background(1);
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Journey level 20"));
  EXPECT_EQ(Json::Parse(Stored("PlayerData")), Json::Parse(theirs));
}

TEST_F(CloudSaveJourneyTest, ASecondDeviceRestoresTheAccountAndTheFirstThenKeepsItsOwnLevel) {
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Journey level 14"));
  EXPECT_TRUE(Shows("Coins 420"));
  player->TapWhenReady("PrimaryButton");
  player->Tap("PrimaryButton");
  player->Until("SplashScreenView", 5);
  UntilTheMenu("the menu after the restore");
  player->Wait(3);
  EXPECT_TRUE(Shows("Level 14"));
  EXPECT_EQ(StoredBalance("Coin"), 780);
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 0);
  EXPECT_EQ(CountLogged("Restarting onto the restored state"), 1);
  EXPECT_EQ(Json::Parse(Stored("PlayerData"))["coins"], 780);

  UseDevice("phone-a");  // B, put away, posts as it quits
  const int posted = Posted();
  player->Until("RestoreSaveView");
  EXPECT_EQ(Posted(), posted) << "A asks before it posts anything";
  EXPECT_TRUE(Shows("Coins 780"));
  KeepTheDevice("the menu after keeping the device");
  player->Wait(3);
  EXPECT_TRUE(Shows("Level 14"));
  EXPECT_EQ(StoredBalance("Coin"), 780);
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 0);
  EXPECT_EQ(Stored("PlayerData"), Prefs::GetString(Middleware::UploadCacheKey));
}

// A picture bought for coins on one phone is the player's on the next: it is not for sale there again after the
// restore, and the first phone keeps it too when it then keeps its own progress.
TEST_F(CloudSaveJourneyTest, APictureBoughtOnOnePhoneIsOwnedOnTheOneThatRestoresTheAccount) {
  const auto openTheCollection = [this] {
    player->TapWhenReady("MosaicTab");
    player->Wait(1);
  };
  prepareA = [&] {
    player->Until("Menu");
    openTheCollection();
    player->Tap("MosaicCard_pomegranate");
    player->Wait(0.5);
    ASSERT_EQ(StoredBalance("Coin"), 20) << "420 coins less its price";
    player->TapWhenReady("HomeTab");
    player->Wait(1);
  };
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  Restore("the menu after the restore");
  openTheCollection();
  EXPECT_FALSE(Shows("400 coins"));
  player->Tap("MosaicCard_pomegranate");
  player->Until("MosaicFillPanel", 3);
  EXPECT_EQ(StoredBalance("Coin"), 780);

  UseDevice("phone-a");
  player->Until("RestoreSaveView");
  KeepTheDevice("the menu after keeping the device");
  openTheCollection();
  EXPECT_FALSE(Shows("400 coins"));
}

// The journeys are kept per language, and the question gives the furthest of the account's two: a Persian phone is
// told that the level it hears of may be the English journey's, which its Persian menu then does not show.
TEST_F(CloudSaveJourneyTest, APersianPhoneIsToldThatTheJourneyLevelOfTheQuestionIsTheFurthestOfBothLanguages) {
  persianB = true;
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("دورترین مرحله‌ی سفر 14\nدر فارسی یا انگلیسی"));
  player->TapWhenReady("PrimaryButton");
  player->Until("SplashScreenView", 5);
  UntilTheMenu("the Persian menu after the restore");
  player->Wait(3);
  EXPECT_TRUE(Shows("مرحله 1")) << "the Persian journey, which the account never played";
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"], 14);
}

TEST_F(CloudSaveJourneyTest, FromLevelFiveAFinishedLevelPublishesTheProfileThatOthersRead) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(3);
  SecondPhone& other = OpenSecondPhone();
  player->Until("Menu");
  WinTheLevel();
  player->Wait(2);
  EXPECT_EQ(CountLogged("[PublicProfile] Published"), 0) << "level 4 is below five";

  player->TapWhenReady("NextButton");
  WinTheLevelOnTheBoard();
  player->Until([&] { return CountLogged("[PublicProfile] Published") == 1; }, "the profile's publishing", 5);
  EXPECT_EQ(FromJsonText<CloudSave::PublicProfile::PublicProfileModel>(Stored("PublicProfile")).totalWins, 2)
      << "the level just won counts";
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

  // A friend on a phone of their own opens it: the profile read with the public scope.
  other.Run("until Menu");
  const std::string friendOfThePlayer =
      other.Run("pref " + std::string(Middleware::LastKnownUserKey))["value"].ToString();
  player->device.Backend().Run("befriend", {friendOfThePlayer, uuid});
  for (const char* command : {"press PlayerAvatar", "until ProfileView", "press FriendsTab", "press ProfileButton",
                              "until PublicProfileView", "wait 3"}) {
    other.Run(command);
  }
  const auto shown = [&other] {
    const Json screen = other.Run("screen");
    std::vector<std::string> texts;
    for (const Json& text : screen["texts"].Items()) texts.push_back(text.ToString());
    return texts;
  };
  EXPECT_THAT(shown(), testing::Contains(profile.name));
  EXPECT_THAT(shown(), testing::IsSupersetOf({"Journey level", "5", "Wins", "2"}));
  other.Run("drag 0.8 0.45 0.2 0.45");  // the swipe to the guesses
  other.Run("wait 1");
  const std::vector<std::string> guesses = {"1", "2", "2", "0", "3", "0", "4", "0", "5", "0", "6+", "0"};
  const std::vector<std::string> below = shown();
  EXPECT_NE(std::ranges::search(below, guesses).begin(), below.end()) << "the six buckets: two wins at the first guess";
}

// Ask later holds every upload and the public profile, across a restart too, and the question comes back; a link to
// another account then asks about that account's save instead.
TEST_F(CloudSaveJourneyTest, AskLaterHoldsTheUploadsAcrossARestartAndTheQuestionComesBack) {
  const std::string third = SaveJourneyLevelEightOnAThirdPhone();
  levelOfB = 12;  // past the Marathon and level five, so that only the question holds its uploads and its profile
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  const int posted = Posted();
  const int published = CountLogged("[PublicProfile] Uploading");
  player->TapWhenReady("AskLaterButton");
  UntilTheMenu("the menu without an answer");
  player->TapWhenReady("CloseButton");  // the account area, where the link was made
  WinLevels(1);
  player->Background(1);
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 1);

  player->device.Restart();
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Journey level 14"));
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 1);
  player->TapWhenReady("AskLaterButton");
  UntilTheMenu("the menu without an answer again");
  player->Wait(3);
  EXPECT_EQ(Posted(), posted) << "nothing is uploaded while the question waits";
  EXPECT_EQ(CountLogged("[PublicProfile] Uploading"), published) << "nor is the profile published";

  OpenTheAccountArea();
  player->Wait(0.3);
  EXPECT_FALSE(OnScreen::IsShown("RestoreSaveView")) << "half a second after the area opens";
  player->Until("RestoreSaveView", 1);
  EXPECT_EQ(std::ranges::count(OnScreen::Panels(), "RestoreSaveView"), 1);

  // The player leaves the account and links the sign-in's second one, whose player the third phone saved.
  player->TapWhenReady("AskLaterButton");
  player->TapWhenReady("UnlinkButton");
  player->Until("ConfirmView");
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return !AuthenticationManager::UserKnowinglyAuthenticated(); }, "the unlink");
  Settings::Override("sign_in", Json::Object({{"choice", "second"}}));
  player->TapWhenReady("GoogleLinkButton");
  player->Until([&] { return Pelm::Core::PelmServices::UserInfo().uuid == third; }, "the second account's player");
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Journey level 8"));
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 1);
  EXPECT_EQ(Posted(), posted);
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

// Phone A, left running, links the account and wins a level; phone B restores the account and plays on; A wins one
// more level, within the three minutes in which it does not upload, and quits. Its upload was based on its own last
// one, which B's had replaced, so the backend keeps B's progress; at their next starts A asks, with B's level, and B
// goes on without a question.
class APhoneLeftRunningJourneyTest : public CloudSaveJourneyTest, public testing::WithParamInterface<const char*> {
 protected:
  std::string Language() const { return GetParam(); }
  int StoredLevel() {
    return Json::Parse(Stored("PlayerData", account))["journeyLevel" + Language()].AsInt().value_or(0);
  }

  static void WinALevelOn(SecondPhone& phone) {
    for (const char* command : {"press JourneyButton", "until Main", "wait 2"}) phone.Run(command);
    phone.Run("guess " + phone.Run("answer")["word"].ToString());
    for (const char* command : {"until JourneyWinView 10", "press HomeButton", "until Menu", "wait 2"}) {
      phone.Run(command);
    }
  }
};

TEST_P(APhoneLeftRunningJourneyTest, PostsNothingOverTheNewerProgressOfAPhoneThatRestoredTheAccount) {
  OfferGoogle(*player);
  BeAnEnglishPlayerPastTheLessons();
  if (Language() == "Persian") BeAPersianPlayer();
  TakeThisWeeksDailyRewards();
  AtJourneyLevel(14, Language());
  SetBalance("Coin", 420);
  SecondPhone& a = OpenSecondPhone(5);
  // The account area stands at the foot of the profile's overview.
  for (const char* command :
       {"until Menu", "press PlayerAvatar", "until ProfileView", "drag 0.5 0.8 0.5 0.3", "wait 1",
        "press GoogleLinkButton", "wait 3", "press CloseButton", "until Menu", "background 1", "wait 3"}) {
    a.Run(command);
  }
  account = a.Run("pref " + std::string(Middleware::LastKnownUserKey))["value"].ToString();
  WinALevelOn(a);
  ASSERT_EQ(StoredLevel(), 15) << "A's level upload";

  AtJourneyLevel(3, Language());
  SetBalance("Coin", 780);
  player->Until("Menu");
  OpenTheAccountArea();
  player->Drag({0.5f, 0.8f}, {0.5f, 0.3f});
  player->TapWhenReady("GoogleLinkButton");
  player->Until("RestoreSaveView");
  Restore("B's menu after the restore");
  WinLevels(2);
  player->Background(1);
  player->Until([&] { return StoredLevel() == 17; }, "B's upload", 20);

  WinALevelOn(a);
  a.Run("restart");  // A quits, and posts as it does
  a.Run("wait 1");
  EXPECT_EQ(StoredLevel(), 17) << "the backend kept B's progress";

  a.Run("until RestoreSaveView");
  EXPECT_EQ(a.Run("pref " + std::string(Middleware::AwaitingDecisionKey))["value"], 1);
  if (Language() == "English") EXPECT_TRUE(ShowsOn(a, "Journey level 17"));
  EXPECT_EQ(StoredLevel(), 17) << "A posts nothing before its answer";

  player->device.Restart();
  player->Until("Menu");
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsShown("RestoreSaveView"));
  EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey, 0), 0);
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_" + Language())["CurrentJourneyLevel"], 17);
}

INSTANTIATE_TEST_SUITE_P(, APhoneLeftRunningJourneyTest, testing::Values("English", "Persian"));

/// Phone A, this one, saves Journey level 14 with 420 coins on its account; phone B, a process of its own at level 11
/// with 780 coins, past the Marathon's opening so that it uploads, links the same account and is asked. Answers B.
SecondPhone& CloudSaveJourneyTest::AccountSavedOnAAndAskedOnB() {
  OfferGoogle(*player);
  BeAnEnglishPlayerPastTheLessons();
  TakeThisWeeksDailyRewards();
  AtJourneyLevel(11);
  SetBalance("Coin", 780);
  SecondPhone& b = OpenSecondPhone(5);
  AtJourneyLevel(14);
  SetBalance("Coin", 420);
  player->Until("Menu");
  LinkGoogle();
  player->Background(1);
  player->Until([&] { return !Prefs::GetString(Middleware::UploadCacheKey).empty(); }, "A's upload");
  account = Pelm::Core::PelmServices::UserInfo().uuid;
  EXPECT_EQ(Json::Parse(Stored("PlayerData", account))["journeyLevelEnglish"], 14);
  // The account area stands at the foot of the profile's overview.
  for (const char* command : {"until Menu", "press PlayerAvatar", "until ProfileView", "drag 0.5 0.8 0.5 0.3", "wait 1",
                              "press GoogleLinkButton", "until RestoreSaveView"}) {
    b.Run(command);
  }
  return b;
}

// B answers that it keeps its own progress and is killed by the system at the answer's last tap. The account holds one
// whole save, A's or B's, never a mix; B starts again either asked once more or with its answer kept, and answered,
// it keeps its own progress and gives it to the account, which A is then asked about.
TEST_F(CloudSaveJourneyTest, APhoneKilledAsItKeepsItsOwnProgressLeavesTheAccountOneWholeSave) {
  SecondPhone& b = AccountSavedOnAAndAskedOnB();
  const Json saved = Json::Parse(Stored("PlayerData", account));
  for (const char* command : {"press SecondaryButton", "wait 1", "press PrimaryButton"}) b.Run(command);
  b.KillAndStartAgain();
  const Json held = Json::Parse(Stored("PlayerData", account));
  EXPECT_TRUE(held == saved || (held["journeyLevelEnglish"] == 11 && held["coins"] == 780))
      << "one whole save: " << held.Dump();

  b.Run("until Menu 60");
  b.Run("wait 3");
  if (Lists(b.Run("screen")["panels"], "RestoreSaveView")) {
    for (const char* command : {"press SecondaryButton", "wait 1", "press PrimaryButton", "until Menu 60", "wait 3"}) {
      b.Run(command);
    }
  }
  EXPECT_EQ(b.Run("pref " + std::string(Middleware::AwaitingDecisionKey))["value"], 0);
  EXPECT_EQ(Json::Parse(b.Run("pref PlayerLevelInfo_English")["value"].ToString())["CurrentJourneyLevel"], 11);
  b.Run("background 1");
  b.Run("wait 3");
  const Json kept = Json::Parse(Stored("PlayerData", account));
  EXPECT_EQ(kept["journeyLevelEnglish"], 11) << "B's progress is the account's: " << kept.Dump();
  EXPECT_EQ(kept["coins"], 780);

  player->device.Restart();
  player->Until("RestoreSaveView");
  EXPECT_TRUE(Shows("Coins 780")) << "A is asked about B's progress";
}

// B answers offline that it keeps its own progress, while A, online, wins a level that reaches the account. The answer
// was about A's level 14: back online, B posts nothing over A's 15 and asks again, with it; kept again, B's progress
// is the account's.
TEST_F(CloudSaveJourneyTest, AKeepAnswerGivenOfflineHoldsOnlyForTheCopyThatThePlayerWasShown) {
  SecondPhone& b = AccountSavedOnAAndAskedOnB();
  for (const char* command :
       {"net off", "press SecondaryButton", "wait 1", "press PrimaryButton", "until Menu 60", "wait 3"}) {
    b.Run(command);
  }
  WinLevels(1);
  player->Background(1);
  player->Until([&] { return Json::Parse(Stored("PlayerData", account))["journeyLevelEnglish"] == 15; }, "A's upload",
                20);

  for (const char* command : {"net on", "background 1", "wait 3"}) b.Run(command);
  EXPECT_EQ(Json::Parse(Stored("PlayerData", account))["journeyLevelEnglish"], 15) << "B posted over A's level";
  b.Run("until RestoreSaveView 20");
  EXPECT_TRUE(ShowsOn(b, "Journey level 15"));
  EXPECT_EQ(b.Run("pref " + std::string(Middleware::AwaitingDecisionKey))["value"], 1);

  for (const char* command : {"press SecondaryButton", "wait 1", "press PrimaryButton", "until Menu 60", "wait 3",
                              "background 1", "wait 3"}) {
    b.Run(command);
  }
  const Json kept = Json::Parse(Stored("PlayerData", account));
  EXPECT_EQ(kept["journeyLevelEnglish"], 11) << kept.Dump();
  EXPECT_EQ(kept["coins"], 780);
}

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
  Restore("the menu after the restore");
  player->TapWhenReady("JourneyButton");
  WaitForTheBoard();
  EXPECT_NE(Answer(), oldAnswer);
  const Json board = StoredRecord("Journey_Key_English");
  EXPECT_EQ(board["currentLevel"], 14);
  EXPECT_EQ(board["guesses"].Size(), 0);
}

// The ads outlive the restart onto the grants: a grant that takes the removal of ads back shows the banner again in
// the game that took it, not only at its next start.
TEST_F(CloudSaveJourneyTest, AStagedGrantThatTakesTheRemovalOfAdsBackBringsTheBannerBack) {
  BeAnEnglishPlayerPastTheLessons();
  Prefs::SetInt("IsAdPurchased", 1);
  // The network that serves the banner switches its banners off while the ads are removed.
  Settings::Override("vendors", Json::Parse(R"({"tapsell": {"fill": false}})"));
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "the backend");
  player->Wait(5);
  ASSERT_FALSE(Platform::BannerArea::IsShown());
  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  player->device.Backend().Run("set-save", {uuid, "PlayerDataForce", R"({"adsPurchased":0})"});
  OpenTheSettingsAndTapTheTitle(10);
  player->Until("SplashScreenView", 10);
  UntilTheMenu("the menu after the grant");
  EXPECT_EQ(Prefs::GetInt("IsAdPurchased"), 0);
  player->Until([] { return Platform::BannerArea::IsShown(); }, "the banner", 30);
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

  const std::string unreadable = R"({"coinsToSum":"lots"})";
  player->device.Backend().Run("set-save", {uuid, "PlayerDataForce", unreadable});
  player->TapWhenReady("CloseButton");
  OpenTheSettingsAndTapTheTitle(10);
  player->Until([&] { return Shows("Something went wrong. Please try again."); }, "the unreadable slot's message", 10);
  EXPECT_EQ(Stored("PlayerDataForce"), unreadable);
  EXPECT_EQ(StoredBalance("Coin"), 450);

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
  WinLevels(2);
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
  EXPECT_THAT(OnScreen::Texts(), testing::Contains("0%")) << "B has played nothing";
  LinkGoogle();
  player->Until("RestoreSaveView");
  Restore("the menu after the restore");
  player->Wait(2);
  const Json restored = StoredRecord("Stats_Data")["GameRecords"];
  ASSERT_TRUE(restored.IsArray());
  EXPECT_EQ(restored.Items().size(), played);
  EXPECT_TRUE(Shows("Level 16"));
  EXPECT_THAT(OnScreen::Texts(), testing::Contains("100%")) << "A's win rate: every game won";
}

// B plays offline while A, online, moves the account on: back online, B asks before it posts anything, with A's new
// level, and keeping the device keeps every level B won.
TEST_F(CloudSaveJourneyTest, ADeviceThatPlayedOfflineAsksBeforeItPostsOverTheAccountsNewerProgress) {
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  Restore("B's menu after the restore");
  player->Until([&] { return Prefs::GetString(Middleware::UploadCacheKey) == Stored("PlayerData"); },
                "B's confirmed upload", 20);

  player->device.SetOnline(false);
  player->device.Restart();  // B starts with the network off
  player->Until("Menu");
  WinLevels(3);
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"], 17);

  UseDevice("phone-a");
  player->Until("RestoreSaveView");
  KeepTheDevice("A's menu after keeping the device");
  WinLevels(2);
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
  KeepTheDevice("B's menu after keeping the device");
  player->Wait(2);
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"], 17);
  EXPECT_TRUE(Shows("Level 17"));
}

// Killed at any frame between the tap on Restore and the menu, the device starts either as it was, asked again, or
// restored with the question settled: the restore's writes and the decision reach the disk in one frame.
TEST_F(CloudSaveJourneyTest, KilledAnywhereBetweenRestoreAndTheMenuTheDeviceIsAsItWasOrRestored) {
  prepareA = [] { Prefs::SetString("MarathonProgress_Shared", R"({"CurrentStreak":2,"BestStreak":7,"Played":9})"); };
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  player->TapWhenReady("PrimaryButton");
  const std::vector<Killed> kills = KillAtFramesUntil(
      DataFolder().parent_path() / "phone-b", "PlayerData",
      [] { return Json(Prefs::GetInt(Middleware::AwaitingDecisionKey)); },
      [] { return Prefs::GetInt(Middleware::AwaitingDecisionKey) == 0 && OnScreen::Reaches("JourneyButton"); }, 5);
  int asked = 0;
  int restored = 0;
  for (const Killed& killed : kills) {
    SCOPED_TRACE(killed.folder.filename().string());
    StartWhatTheKillLeft(killed, "PlayerData");
    player->Wait(4);
    const int level = StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"].AsInt().value_or(0);
    const int best = StoredRecord("MarathonProgress_Shared")["BestStreak"].AsInt().value_or(0);
    const bool asks = OnScreen::IsShown("RestoreSaveView");
    if (level == 3) {
      ++asked;
      EXPECT_EQ(best, 0);
      EXPECT_TRUE(asks);
      EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 1);
    } else {
      ++restored;
      EXPECT_EQ(level, 14);
      EXPECT_EQ(best, 7);
      EXPECT_FALSE(asks);
      EXPECT_EQ(Prefs::GetInt(Middleware::AwaitingDecisionKey), 0);
    }
    EXPECT_EQ(StoredBalance("Coin"), 780);
  }
  EXPECT_GT(asked, 0);
  EXPECT_GT(restored, 0);
}

// Killed at any frame between the tenth tap and the menu, a game has its staged grants in full or not at all, and
// never while the backend still stages them; one killed before the slot was emptied is paid at the next taps.
TEST_F(CloudSaveJourneyTest, TheStagedGrantsOfAGameKilledAtAnyFrameArePaidOnceOrNotAtAll) {
  BeAnEnglishPlayerPastTheLessons();
  SetBalance("Coin", 100);
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "the backend");
  account = Pelm::Core::PelmServices::UserInfo().uuid;
  const std::string staged = R"({"coinsToSum":350,"unlimitedHeartHours":3})";
  player->device.Backend().Run("set-save", {account, "PlayerDataForce", staged});
  OpenTheSettingsAndTapTheTitle(10);
  const std::vector<Killed> kills = KillAtFramesUntil(
      DataFolder(), "PlayerDataForce",
      [&] { return Json::Array({Json(StoredBalance("Coin")), Json(Stored("PlayerDataForce"))}); },
      [] { return StoredBalance("Coin") == 450 && OnScreen::Reaches("JourneyButton"); }, 5);
  bool paidLater = false;
  for (const Killed& killed : kills) {
    SCOPED_TRACE(killed.folder.filename().string());
    StartWhatTheKillLeft(killed, "PlayerDataForce");
    const bool paid = StoredBalance("Coin") == 450;
    EXPECT_EQ(StoredBalance("Coin"), paid ? 450 : 100);
    const std::int64_t unlimited = StoredRecord("Heart")["unlimitedEndTime"].AsInt64().value_or(0);
    EXPECT_EQ(unlimited > Time::UtcTicks(), paid);
    const bool stillStaged = !FromJsonText<CloudSave::ForceSyncInfo>(killed.stored).IsEmpty();
    EXPECT_FALSE(paid && stillStaged) << "paid, and staged to be paid again";
    if (stillStaged && !paidLater) {
      paidLater = true;
      OpenTheSettingsAndTapTheTitle(10);
      UntilTheMenu("the menu after the grants");
      player->Until([] { return StoredBalance("Coin") == 450; }, "the grants", 10);
    }
  }
  EXPECT_TRUE(paidLater) << "no kill came before the slot was emptied";
}

// Phone A, ten days away, is started from its day-10 reminder while B has restored the account and uploaded: the
// question about the account's progress comes first, and whichever way it is answered the reminder's gift opens in the
// menu that follows, once, and is paid once.
class AReminderBehindTheAccountQuestionJourneyTest : public CloudSaveJourneyTest,
                                                     public testing::WithParamInterface<bool> {
 protected:
  /// The tray's entry of the reminder that fires that many days after the series' anchor.
  std::optional<int> TrayReminderOfDay(int day) {
    const Json listed = player->Notifications();
    for (const Json& entry : listed["tray"].Items()) {
      const std::optional<Json> data = Json::TryParse(entry["data"].ToString());
      if (entry["source"] == "local" && data && (*data)["delay"].AsDouble() == day) return entry["id"].AsInt();
    }
    return std::nullopt;
  }
};

TEST_P(AReminderBehindTheAccountQuestionJourneyTest, GivesItsGiftOnceAfterTheAnswer) {
  constexpr double kTenDays = 10 * 24 * 60 * 60;
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  Restore("B's menu after the restore");
  player->Wait(3);

  UseDevice("phone-a");  // B, put away, posts as it quits
  player->device.Clock().MoveWallClock(kTenDays);
  TakeThisWeeksDailyRewards();
  const std::optional<int> dayTen = TrayReminderOfDay(10);
  ASSERT_TRUE(dayTen.has_value());
  player->Open(*dayTen);
  player->Until("RestoreSaveView");
  GetParam() ? Restore("A's menu after the restore") : KeepTheDevice("A's menu after keeping the device");
  player->Until([] { return OnScreen::IsShown("ClaimRewardView"); }, "the reminder's gift", 10);
  EXPECT_TRUE(Shows("Welcome back! Here is your gift."));
  EXPECT_TRUE(Shows("300"));
  const int before = StoredBalance("Coin");
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), before + 300);

  player->device.Restart();
  player->Until("Menu");
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), before + 300);
}

INSTANTIATE_TEST_SUITE_P(, AReminderBehindTheAccountQuestionJourneyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Restored" : "KeepingTheDevice";
                         });

// Phone A passed player level 2 on a win and was killed before the level-up's claim, while B restored the account and
// uploaded: at A's next start the level's rewards come before the question about the account's progress, and are paid
// once; whichever way the question is then answered, they are never offered again and the balance keeps them.
class ALevelRewardBeforeTheAccountQuestionJourneyTest : public CloudSaveJourneyTest,
                                                        public testing::WithParamInterface<bool> {};

TEST_P(ALevelRewardBeforeTheAccountQuestionJourneyTest, IsPaidOnceWhicheverWayTheQuestionIsAnswered) {
  TwoDevicesOnOneAccount();
  player->Until("RestoreSaveView");
  Restore("B's menu after the restore");
  player->Wait(3);

  UseDevice("phone-a");  // B, put away, posts as it quits
  // What a kill right after the win's level-up leaves: the level passed, its rewards not yet claimed.
  SetBalance("Xp", 150);
  Prefs::SetString("Player_Progress", R"({"level":2,"currentXP":0,"totalXP":150,"currentLevelXp":150})");
  Prefs::SetString("Profile.UnpaidLevelRewards", "[2]");
  player->Until("LevelUpView");
  const int coins = StoredBalance("Coin");
  const int hints = StoredBalance("Hint");
  player->TapWhenReady("ClaimButton");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), coins + 40);
  EXPECT_EQ(StoredBalance("Hint"), hints + 1);

  player->Until("RestoreSaveView");
  GetParam() ? Restore("A's menu after the restore") : KeepTheDevice("A's menu after keeping the device");
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("LevelUpView"));
  EXPECT_EQ(StoredRecord("Profile.UnpaidLevelRewards").Size(), 0u);
  EXPECT_GE(StoredBalance("Coin"), coins + 40);
  EXPECT_GE(StoredBalance("Hint"), hints + 1);

  player->device.Restart();
  player->Until("Menu");
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("LevelUpView"));
}

INSTANTIATE_TEST_SUITE_P(, ALevelRewardBeforeTheAccountQuestionJourneyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Restored" : "KeepingTheDevice";
                         });

}  // namespace
}  // namespace Brackenhold::Testing
