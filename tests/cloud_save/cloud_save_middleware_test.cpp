/*
 * Runs the cloud save middleware in a small scene against a test backend and follows a save both
 * ways. Going up, a snapshot is captured, compared with the last confirmed one, sent and then
 * recorded as confirmed. Coming down, an account's save waits as a pending question until the
 * player's choice applies it and restarts the game. Staged grants take a third path through a slot
 * of their own, which is emptied once they are paid. The restart is replaced by a counter, so a
 * test can go on and look at the state that it would leave.
 */
#include "cloud_save/middleware/cloud_save_middleware.h"

#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "ads/fake_ad_service.h"
#include "backend/data/cloud_save/report_hold.h"
#include "cloud_save/decision/account_save_decision.h"
#include "cloud_save/middleware/cloud_restore_reload.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace CloudSave;
using Middleware = CloudSaveMiddleware;

// Holds the events that the middleware listens to and records what it reports back: restarts are
// counted and failure messages collected in order.
class CloudSaveMiddlewareTest : public BackendTest {
 public:
  // The listeners are in place before the middleware joins the scene, so nothing that it asks or
  // reports at its start is missed.
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    // Several tests count log lines, so debug messages have to be let through.
    MyDebug::SetLogLevel(MyDebug::Severity::DebugSeverity);
    // The answer is read from marathonOpen at each question, so a test can open the mode halfway
    // through.
    unlockCheck.RegisterListener(
        {this, [this](Game::ContentName, const Delegate<bool>& answer) { answer(marathonOpen); }});
    *CloudRestoreReload::Restart = [this] { ++restarts; };
    Middleware::OnRestoreFailed->Add({this, [this](const std::string& term) { failures.push_back(term); }});
    Root().AddChild("CloudSave").Add<Middleware>({.checkForUnlockContent = &unlockCheck, .finishLevel = &finished});
    RunFrames();
  }

  static void Coins(int amount) { Prefs::SetString("Coin", fmt::format(R"({{"currentValue":{}}})", amount)); }
  static int Coins() { return Json::Parse(Prefs::GetString("Coin", "{}"))["currentValue"].AsInt().value_or(-1); }
  // Reads the save as the server stores it: the JSON, a line break, the visibility and another
  // line break. Tests that need the JSON alone cut it at the first line break.
  std::string Stored(const std::string& key) {
    return backend.Server().Run("show-save", {Pelm::Core::PelmServices::UserInfo().uuid, key});
  }
  // The closing quote in the searched text matters: it leaves out requests for PlayerDataForce,
  // whose name begins the same way.
  int Uploads() {
    const auto sent = backend.Seen("/cloudsave/");
    return static_cast<int>(std::ranges::count_if(sent, [](const auto& exchange) {
      return exchange.request.method == "POST" && exchange.request.body.find("PlayerData\"") != std::string::npos;
    }));
  }
  // Writes a save on the server behind the client's back, as another device would.
  void Stage(const std::string& key, const std::string& json) {
    backend.Server().Run("set-save", {Pelm::Core::PelmServices::UserInfo().uuid, key, json});
  }

  Game::CheckUnlockContentGameEvent unlockCheck;
  Game::FinishLevelGameEvent finished;
  bool marathonOpen = false;
  int restarts = 0;
  std::vector<std::string> failures;
};

TEST_F(CloudSaveMiddlewareTest, UploadsWaitForTheMarathonAndSendOnlyWhatChanged) {
  Coins(40);
  SignIn();
  Middleware::TryUpload("test");
  RunFrames(5);
  EXPECT_EQ(Uploads(), 0);
  // Signing in brings an attempt of its own besides the direct call, so the refusal is logged
  // twice.
  EXPECT_EQ(CountLogged("MarathonMode has not unlocked yet"), 2);

  marathonOpen = true;
  // The first call sends the 40 coins. The next two come while it is under way and are merged into
  // a single follow-up, which sends 41, so three calls make two uploads.
  Middleware::TryUpload("test");
  Coins(41);
  Middleware::TryUpload("second in the frame");
  Middleware::TryUpload("third in the frame");
  // The attempt key is filled while an upload is unconfirmed and emptied afterwards, so waiting
  // for the request alone would stop too early to check the confirmed snapshot.
  RunUntil([&] { return Uploads() == 2 && Prefs::GetString(Middleware::UploadAttemptKey).empty(); });
  // The extra frames give an unwanted third upload the time to show itself.
  RunFrames(10);
  EXPECT_EQ(Uploads(), 2);
  EXPECT_EQ(Prefs::GetString(Middleware::UploadCacheKey), R"({"coins":41})");
  EXPECT_EQ(Stored("PlayerData"), "{\"coins\":41}\nprivate\n");
  Middleware::TryUpload("unchanged");
  RunFrames(10);
  EXPECT_EQ(Uploads(), 2);
}

// What is sent is the captured value itself, never its text read back: the account must keep what the device keeps
// as confirmed, nested texts and Persian words included.
TEST_F(CloudSaveMiddlewareTest, TheAccountKeepsTheSnapshotThatTheDeviceKeepsAsConfirmed) {
  marathonOpen = true;
  Coins(12);
  Prefs::SetString("Player_Progress", R"({"level":3,"totalXP":450})");
  Prefs::SetString("Stats_Data", R"({"currentStreak":2,"GameRecords":[{"mode":0,"word":"سیب","result":0}]})");
  SignIn();
  Middleware::TryUpload("test");
  RunUntil([&] { return Uploads() == 1 && Prefs::GetString(Middleware::UploadAttemptKey).empty(); });
  const std::string kept = Prefs::GetString(Middleware::UploadCacheKey);
  // The statistics travel as a text inside the JSON, so their quotes must appear escaped exactly
  // once.
  EXPECT_NE(kept.find(R"("statsJson":"{\"currentStreak\":2)"), std::string::npos) << kept;
  EXPECT_EQ(Stored("PlayerData"), kept + "\nprivate\n");
}

// The services' ready frame has other work; the upload that it brings comes in a later frame, and still comes.
TEST_F(CloudSaveMiddlewareTest, TheUploadThatTheServicesReadinessBringsComesInALaterFrame) {
  marathonOpen = true;
  Coins(40);
  // Starts at -1 so that a listener that never ran can't pass for one that saw no upload.
  int uploadsInTheReadyFrame = -1;
  Pelm::Core::PelmServices::OnServicesReady->Add(
      {this, [&] { uploadsInTheReadyFrame = CountLogged("[CloudSave] Uploading"); }});
  SignIn();
  RunUntil([&] { return Uploads() == 1; });
  EXPECT_EQ(uploadsInTheReadyFrame, 0);
  EXPECT_EQ(CountLogged("[CloudSave] Uploading"), 1);
  EXPECT_EQ(Stored("PlayerData"), "{\"coins\":40}\nprivate\n");
}

TEST_F(CloudSaveMiddlewareTest, ALevelUploadsOnceASecondLaterAndThenNotForThreeMinutes) {
  marathonOpen = true;
  SignIn();
  // Lets whatever the sign-in brings finish first; the counts below are relative to it.
  RunFrames(10);
  const int before = Uploads();
  Coins(5);
  finished.Raise({});
  // Half a second is still inside the one-second delay. The further second below takes the total
  // to 1.5, past it.
  RunFor(0.5);
  EXPECT_EQ(Uploads(), before);
  RunFor(1);
  EXPECT_EQ(Uploads(), before + 1);
  Coins(6);
  // 100 seconds after the last upload is inside the 180-second throttle, so the changed coins must
  // wait despite the finished level.
  RunFor(100);
  finished.Raise({});
  RunFor(5);
  EXPECT_EQ(Uploads(), before + 1);
  EXPECT_EQ(CountLogged("less than the 180.0s throttle"), 1);
}

TEST_F(CloudSaveMiddlewareTest, AConfirmationThatComesAfterTheUploadsWereForgottenIsNotRecorded) {
  marathonOpen = true;
  SignIn();
  RunFrames(10);
  // The answer is held back for 2 seconds, which leaves time to forget the uploads while one is on
  // its way. The 3 seconds run below then let the late confirmation arrive.
  backend.Inject("POST", Faults::AnswerLate(2));
  Coins(7);
  Middleware::TryUpload("test");
  RunFrames(2);
  Middleware::ForgetUploads();
  RunFor(3);
  EXPECT_EQ(Prefs::GetString(Middleware::UploadCacheKey), "");
}

TEST_F(CloudSaveMiddlewareTest, AnotherAccountsProgressIsAskedAboutAndRestoredInOneFrame) {
  marathonOpen = true;
  Coins(780);
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":3})");
  SignIn();
  RunFrames(10);
  // A well-formed id other than the signed-in one makes the device's progress belong to someone
  // else, so the player has to be asked.
  Prefs::SetString(Middleware::LastKnownUserKey, "0a1b2c3d-0000-4000-a000-000000000001");
  Stage("PlayerData", R"({"journeyLevelEnglish":14,"coins":420})");
  Middleware::OnAccountFilled(Pelm::Core::PelmServices::UserInfo().uuid);
  EXPECT_TRUE(Middleware::AwaitingAccountDecision());
  // Reports are held while the question is open, and the release is counted below to check that it
  // happens once.
  EXPECT_TRUE(Pelm::CloudSave::ReportsHeldNow());
  AccountSaveDecision::CheckAsync();
  RunUntil([] { return AccountSaveDecision::Pending->has_value(); });
  // The staged save carries no player level, so the question shows 1 for it.
  EXPECT_EQ(AccountSaveDecision::SummaryParams(**AccountSaveDecision::Pending),
            (TermParameters{{"JOURNEY", 14}, {"LEVEL", 1}, {"COINS", 420}}));
  const int before = Uploads();
  int released = 0;
  Pelm::CloudSave::OnReportsReleased->Add({this, [&] { ++released; }});

  AccountSaveDecision::Choose(AccountSaveChoice::AcceptCloud);
  // A second tap on the same answer must do nothing: one restart and one release are expected for
  // the two calls.
  AccountSaveDecision::Choose(AccountSaveChoice::AcceptCloud);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(Middleware::AwaitingAccountDecision());
  // The larger balance wins, 780 against 420, while the journey level comes from the account. The
  // upload that follows sends this merged state back, so both sides agree again.
  EXPECT_EQ(Coins(), 780);
  EXPECT_EQ(Json::Parse(Prefs::GetString("PlayerLevelInfo_English"))["CurrentJourneyLevel"], 14);
  RunUntil([&] { return Uploads() == before + 1; });
  RunFrames(5);
  EXPECT_EQ(Stored("PlayerData"), "{\"journeyLevelEnglish\":14,\"coins\":780}\nprivate\n");
}

/// The preference store, with one record that cannot be read.
// The question writes the account's coins with their thousands apart, as the coin counters do: it read
// "Coins 19435".
TEST_F(CloudSaveMiddlewareTest, TheQuestionWritesTheAccountsCoinsAsTheCountersDo) {
  CloudPlayerInfo cloud;
  cloud.journeyLevelPersian = 40;
  cloud.playerLevel = 8;
  cloud.coins = 19435;
  EXPECT_EQ(AccountSaveDecision::SummaryParams(cloud),
            (TermParameters{{"JOURNEY", 40}, {"LEVEL", 8}, {"COINS", "19,435"}}));
}

// Passes each call on to the real preferences, except that reading one shard record throws. This
// makes a restore fail after it has already written other records.
class StoreWithABadRecord final : public ICloudSaveStore {
 public:
  std::string GetString(std::string_view key) override {
    if (key == "MosaicResource.MosaicDarkShard") throw std::runtime_error("the disk said no");
    return _prefs.GetString(key);
  }
  int GetInt(std::string_view key) override { return _prefs.GetInt(key); }
  void SetString(std::string_view key, std::string_view value) override { _prefs.SetString(key, value); }
  void SetInt(std::string_view key, int value) override { _prefs.SetInt(key, value); }
  void DeleteKey(std::string_view key) override { _prefs.DeleteKey(key); }
  void Save() override { _prefs.Save(); }

 private:
  PrefsCloudSaveStore _prefs;
};

TEST_F(CloudSaveMiddlewareTest, AFailedRestoreLeavesTheDeviceAsItWasAndTheQuestionOpen) {
  SignIn();
  Coins(10);
  Prefs::SetString("Quests", R"({"quests":[{"id":"mine"}]})");
  Middleware::SetAwaitingAccountDecision(true);
  // The store is set through a static call and outlives this test's steps, so it is taken out
  // again at the end.
  CloudPlayerInfo::SetStore(std::make_shared<StoreWithABadRecord>());
  // The shards are written after the coins and the quests.
  *AccountSaveDecision::Pending = FromJsonText<CloudPlayerInfo>(
      R"({"coins":99,"questsJson":"{\"quests\":[]}","mosaicShards":{"MosaicResource.MosaicDarkShard":3}})");
  // The coins and the quests are written before the shard is reached, so their old values below
  // prove that the writes were undone, not merely that they never began.
  AccountSaveDecision::Choose(AccountSaveChoice::AcceptCloud);
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(failures, std::vector<std::string>{"Msg/SomeThingWentWrong"});
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Prefs::GetString("Quests"), R"({"quests":[{"id":"mine"}]})");
  // The pending save and the waiting flag both stay, so the player can answer again after the
  // failure.
  EXPECT_TRUE(AccountSaveDecision::Pending->has_value());
  EXPECT_TRUE(Middleware::AwaitingAccountDecision());
  CloudPlayerInfo::SetStore(nullptr);
}

TEST_F(CloudSaveMiddlewareTest, AnAnswerLeftForLaterIsNeverAppliedToTheNextAccount) {
  SignIn();
  Middleware::SetAwaitingAccountDecision(true);
  *AccountSaveDecision::Pending = FromJsonText<CloudPlayerInfo>(R"({"coins":5})");
  Prefs::SetString(Middleware::LastKnownUserKey, "0a1b2c3d-0000-4000-a000-000000000001");
  // The pending save belonged to the account before this one. It is dropped, but the question
  // stays open, because the last known player still differs from the new account.
  Middleware::OnAccountFilled("0a1b2c3d-0000-4000-a000-000000000002");
  EXPECT_FALSE(AccountSaveDecision::Pending->has_value());
  EXPECT_TRUE(Middleware::AwaitingAccountDecision());
}

TEST_F(CloudSaveMiddlewareTest, ADamagedLastKnownPlayerIsNoOtherAccount) {
  // Broken text, a null, an id one digit short and one with a plus sign for a dash. None names a
  // player, so there is no other owner to ask about, and the new id simply takes its place.
  for (const char* damaged :
       {"{garbage", "null", "0a1b2c3d-0000-4000-a000-00000000000", "0a1b2c3d+0000-4000-a000-0000000000001"}) {
    Prefs::SetString(Middleware::LastKnownUserKey, damaged);
    Middleware::OnAccountFilled("0a1b2c3d-0000-4000-a000-000000000002");
    EXPECT_FALSE(Middleware::AwaitingAccountDecision()) << damaged;
    EXPECT_EQ(Prefs::GetString(Middleware::LastKnownUserKey), "0a1b2c3d-0000-4000-a000-000000000002");
  }
}

TEST_F(CloudSaveMiddlewareTest, AnEmptyEqualOrDamagedAccountSaveLetsTheDeviceWin) {
  Coins(30);
  const CloudPlayerInfo device = CloudPlayerInfo::Capture();
  // Nothing to restore, nothing different, or nothing readable: in each case no question is asked.
  // The quoted entry is a JSON string that contains an object, which isn't itself an object.
  for (const char* cloud : {"", "  ", "null", "{}", R"({"coins":30})", R"("{\"coins\":1}")", "[1,2]",
                            R"({"journeyLevelEnglish":"twelve"})", "{broken"}) {
    EXPECT_FALSE(AccountSaveDecision::Evaluate(std::string(cloud), device)) << cloud;
  }
  // A single coin of difference is enough to raise the question, which shows that the loop above
  // doesn't pass just because Evaluate refuses everything.
  EXPECT_TRUE(AccountSaveDecision::Evaluate(std::string(R"({"coins":31})"), device));
}

TEST_F(CloudSaveMiddlewareTest, OnlyAnotherDevicesWriteCountsAsWrittenElsewhere) {
  struct Case {
    const char *cloud, *confirmed, *attempted;
    bool elsewhere;
  };
  // The save was written elsewhere when it differs from both the confirmed snapshot and the
  // attempted one. Cloud 2 against confirmed 1 is foreign with no attempt or an attempt of 3, but
  // with an attempt of 2 it is this device's own upload whose confirmation never came. A missing
  // or damaged text to compare with gives false, so no doubt is turned into a claim.
  for (const auto& [cloud, confirmed, attempted, elsewhere] : {
           Case{R"({"coins":2})", R"({"coins":1})", "", true},
           Case{R"({"coins":2})", R"({"coins":1})", "null", true},
           Case{R"({"coins":2})", R"({"coins":1})", R"({"coins":2})", false},
           Case{R"({"coins":2})", R"({"coins":1})", R"({"coins":3})", true},
           Case{R"({"coins":2})", R"({"coins":2})", "", false},
           Case{R"({"coins":2})", "", "", false},
           Case{"", R"({"coins":1})", "", false},
           Case{R"({"coins":2})", "{broken", "", false},
           Case{R"({"coins":2})", R"({"coins":1})", "{broken", false},
       }) {
    EXPECT_EQ(AccountSaveDecision::WrittenElsewhere(std::string(cloud), confirmed, attempted), elsewhere)
        << cloud << " " << confirmed << " " << attempted;
  }
}

TEST_F(CloudSaveMiddlewareTest, ARestartWithoutRestoringStartsAgainAndWritesNothing) {
  Coins(30);
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":3})");
  // Copies each stored preference with its value, so that a key added, removed or changed by the
  // restart would show in the comparison.
  const auto everything = [] {
    std::map<std::string, Prefs::Value> values;
    for (const std::string& key : Prefs::Keys()) values.emplace(key, *Prefs::Find(key));
    return values;
  };
  const auto before = everything();
  Middleware::RestartWithoutRestoring();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(everything(), before);
}

// The ads outlive the restart into the intro: a restore that removes them tells them, as a purchase does, and the
// banner comes down in the running game.
TEST_F(CloudSaveMiddlewareTest, ARestoreThatRemovesTheAdsTellsTheRunningAdsOnce) {
  const auto network = std::make_shared<FakeAdService>("A");
  Root().AddChild("Ads").Add<Ads::AdManager>(Ads::AdManager::Settings{
      .parallelMediationCount = 0, .availableMediations = {network}, .initType = Ads::InitType::Start});
  RunFrames();
  ASSERT_TRUE(network->bannerEnabled);
  // An empty snapshot has no ad setting, so applying it must leave the running ads alone though it
  // still restarts the game.
  CloudPlayerInfo account;
  CloudRestoreReload::ApplyAndRestart(account, RestoreMode::AcceptCloud);
  EXPECT_EQ(network->purchases, 0) << "an account that does not carry the setting";
  account.adsPurchased = 1;
  CloudRestoreReload::ApplyAndRestart(account, RestoreMode::AcceptCloud);
  // The setting is already 1 by now, so applying it again changes nothing and the network isn't
  // told a second time.
  CloudRestoreReload::ApplyAndRestart(account, RestoreMode::Patch);
  EXPECT_EQ(network->purchases, 1);
  EXPECT_TRUE(Ads::AdsPrefs::IsAdPurchased());
  EXPECT_EQ(restarts, 3);
}

// A staged grant that takes the removal back brings the ads back in the running game, as a purchase takes them down.
TEST_F(CloudSaveMiddlewareTest, ARestoreThatClearsTheRemovalOfAdsBringsTheBannerBack) {
  Ads::AdsPrefs::SetIsAdPurchased(true);
  const auto network = std::make_shared<FakeAdService>("A");
  Root().AddChild("Ads").Add<Ads::AdManager>(Ads::AdManager::Settings{
      .parallelMediationCount = 0, .availableMediations = {network}, .initType = Ads::InitType::Start});
  RunFrames();
  ASSERT_FALSE(network->bannerEnabled);
  // Taken after the start, so the check below sees only the load that the returning ads cause.
  const int loads = network->interstitialLoads;
  CloudPlayerInfo account;
  account.adsPurchased = 0;
  CloudRestoreReload::ApplyAndRestart(account, RestoreMode::AcceptCloud);
  EXPECT_FALSE(network->bannerEnabled) << "keeping the account's state never takes a removal back";
  // Patch is the mode that may take the removal back. The banner must return and one interstitial
  // be loaded without waiting for a new start of the game.
  CloudRestoreReload::ApplyAndRestart(account, RestoreMode::Patch);
  EXPECT_FALSE(Ads::AdsPrefs::IsAdPurchased());
  EXPECT_TRUE(network->bannerEnabled);
  EXPECT_EQ(network->interstitialLoads, loads + 1);
  EXPECT_EQ(network->purchases, 1) << "told once, at its start";
}

TEST_F(CloudSaveMiddlewareTest, StagedGrantsArePaidOnceAndTheSlotIsCleared) {
  SignIn();
  Coins(100);
  Stage("PlayerDataForce", R"({"coinsToSum":350,"unlimitedHeartHours":3})");
  // Two calls in a row stand for a double tap. The 350 coins must be added once: 100 becomes 450,
  // not 800.
  Middleware::ForceRestoreData();
  Middleware::ForceRestoreData();
  RunUntil([&] { return restarts == 1; });
  RunFrames(10);
  EXPECT_EQ(Coins(), 450);
  EXPECT_GT(Json::Parse(Prefs::GetString("Heart"))["unlimitedEndTime"].AsInt64().value_or(0), clock->UtcTicks());
  // The slot has to be emptied on the server, or the same grant would be paid again at the next
  // call.
  EXPECT_TRUE(
      FromJsonText<ForceSyncInfo>(Stored("PlayerDataForce").substr(0, Stored("PlayerDataForce").find('\n'))).IsEmpty());

  Middleware::ForceRestoreData();
  RunUntil([&] { return !failures.empty(); });
  EXPECT_EQ(failures, std::vector<std::string>{"Msg/NotFound"});
  EXPECT_EQ(Coins(), 450);

  // A grant that can't be read is neither paid nor cleared: the text stays in the slot, as the
  // check below shows.
  Stage("PlayerDataForce", R"({"coinsToSum":"lots"})");
  Middleware::ForceRestoreData();
  RunUntil([&] { return failures.size() == 2; });
  EXPECT_EQ(failures.back(), "Msg/SomeThingWentWrong");
  EXPECT_EQ(Stored("PlayerDataForce"), "{\"coinsToSum\":\"lots\"}\nprivate\n");

  // A refused connection has its own message, so the player is told to look at the network and not
  // that there was nothing to restore.
  backend.Inject("/cloudsave/", Faults::Refuse());
  Middleware::ForceRestoreData();
  RunUntil([&] { return failures.size() == 3; });
  EXPECT_EQ(failures.back(), "General/Message/CheckInternet");
  EXPECT_EQ(Coins(), 450);
  // None of the three failed attempts restarted the game; the one restart is that of the paid
  // grant.
  EXPECT_EQ(restarts, 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
