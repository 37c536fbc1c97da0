/*
 * Checks the snapshot of a player's progress: capturing it from the preferences, turning it into
 * text and back, and applying it to a device. Capture leaves out what the device has never stored,
 * and Apply writes according to a mode. Patch writes what the payload carries, AcceptCloud also
 * deletes progress that the payload lacks, and KeepLocal leaves the device's progress but takes
 * larger balances and things that must not be lost. Some records, such as owned pictures and
 * unlimited hearts, are merged in each mode. The tests work on the raw preference keys, so a
 * renamed key or field shows up here.
 */
#include "cloud_save/snapshot/cloud_player_info.h"

#include "engine/core/date_time.h"
#include "engine/storage/prefs.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace CloudSave;
using enum RestoreMode;

// One day in ticks of 100 nanoseconds: 86,400 seconds times 10,000,000 ticks.
constexpr std::int64_t kDay = 864000000000;

class CloudPlayerInfoTest : public EngineTest {
 public:
  // The oldValue of 2 is a marker: Apply should change currentValue alone, and the wallet test
  // checks that the marker survives.
  static void Coins(int amount) {
    Prefs::SetString("Coin", fmt::format(R"({{"currentValue":{},"oldValue":2}})", amount));
  }
  // Gives -1 for a missing key, a missing field or a value that is no integer, so none of these
  // can be mistaken for a stored 0.
  static int Field(std::string_view key, std::string_view field) {
    return Json::Parse(Prefs::GetString(key, "{}"))[field].AsInt().value_or(-1);
  }
  static CloudPlayerInfo Read(std::string_view text) { return FromJsonText<CloudPlayerInfo>(text); }
  // The whole division drops the time of day and leaves a day number, the same unit that the dated
  // game counts use.
  std::int64_t Today() const { return clock->UtcTicks() / kDay; }

  /// A device that has played a little of everything.
  void PlayedDevice() {
    Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":14,"CurrentMarathonStreak":2})");
    Prefs::SetString("MarathonProgress_Shared", R"({"CurrentStreak":3,"BestStreak":9,"Played":12})");
    Coins(420);
    Prefs::SetString("Heart", R"({"currentValue":5,"unlimitedEndTime":-1})");
    Prefs::SetString("Xp", R"({"currentValue":0})");
    Prefs::SetString("Player_Progress", R"({"level":3,"totalXP":450})");
    Prefs::SetInt("IsAdPurchased", 1);
    Prefs::SetInt("TutorialState_MenuFirstLaunch", 1);
    Prefs::SetInt("TutorialState_Abilities", 2);
    Prefs::SetInt("TutorialState_QuestView", 0);
    // Three games: one finished two days ago, one forty days ago and one without a date.
    // GameRecords stands between the two streaks on purpose, so cutting it out has to leave valid
    // JSON on both sides. The doubled braces are fmt's escape for a single one.
    Prefs::SetString("Stats_Data",
                     fmt::format(R"({{"currentStreak":2,"GameRecords":[)"
                                 R"({{"mode":0,"word":"سیب","guesses":["a","b"],"result":0,"completedAtUtcTicks":{}}},)"
                                 R"({{"mode":1,"word":"x","guesses":["a"],"result":1,"completedAtUtcTicks":{}}},)"
                                 R"({{"mode":0,"word":"y","guesses":["c","d"],"result":0}}],"bestStreak":5}})",
                                 clock->UtcTicks() - 2 * kDay, clock->UtcTicks() - 40 * kDay));
    Prefs::SetString("Quests", R"({"quests":[{"id":"q1"}]})");
    Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", std::to_string(clock->UtcTicks() + kDay));
    Prefs::SetString("MosaicResource.MosaicBlueShard", R"({"currentValue":4})");
    Prefs::SetInt("WeeklyRewardQueuedAmount", 0);
  }
};

TEST_F(CloudPlayerInfoTest, AFreshDeviceCarriesNothingAndAZeroBalanceIsCarried) {
  EXPECT_EQ(CloudPlayerInfo::Capture().ToCompactJson(), "{}");
  EXPECT_TRUE(CloudPlayerInfo::Capture().IsEmpty());
  // A balance of 0 is a fact about the device, unlike a balance never stored, so it has to be
  // carried and makes the snapshot non-empty.
  Coins(0);
  EXPECT_EQ(CloudPlayerInfo::Capture().ToCompactJson(), R"({"coins":0})");
  EXPECT_FALSE(CloudPlayerInfo::Capture().IsEmpty());
}

TEST_F(CloudPlayerInfoTest, ACaptureCountsTheGamesAndDatesOnlyTheLastThirtyDays) {
  PlayedDevice();
  const CloudPlayerInfo info = CloudPlayerInfo::Capture();
  EXPECT_EQ(info.journeyLevelEnglish, 14);
  // -1 marks a number that the device has not stored. It differs from the 0 that xp and the queued
  // weekly reward hold below.
  EXPECT_EQ(info.journeyLevelPersian, -1);
  EXPECT_EQ(info.marathonBestStreak, 9);
  EXPECT_EQ(info.coins, 420);
  EXPECT_EQ(info.xp, 0);
  EXPECT_EQ(info.totalXp, 450);
  EXPECT_EQ(info.adsPurchased, 1);
  // QuestView was stored as 0 and is left out, so an unstarted tutorial takes no room in the
  // snapshot.
  EXPECT_EQ(info.tutorials, (std::map<std::string, int>{{"Abilities", 2}, {"MenuFirstLaunch", 1}}));
  EXPECT_EQ(info.statsJson, R"({"currentStreak":2,"bestStreak":5})");
  // A key reads mode, result and number of guesses. The first and third games are both mode 0,
  // result 0 with two guesses, which makes "0|0|2" count 2; the words themselves aren't carried.
  EXPECT_EQ(info.statsGames, (std::map<std::string, int>{{"0|0|2", 2}, {"1|1|1", 1}}));
  // The fourth part is the day number. The game from forty days ago is too old and the third has
  // no date, so one entry is left.
  EXPECT_EQ(info.recentGameDays, (std::map<std::string, int>{{fmt::format("0|0|2|{}", Today() - 2), 1}}));
  EXPECT_EQ(info.mosaicShards, (std::map<std::string, int>{{"MosaicResource.MosaicBlueShard", 4}}));
  EXPECT_EQ(info.queuedWeeklyReward, 0);
  EXPECT_EQ(info.queuedWeeklyShardReward, -1);
  EXPECT_TRUE(CloudPlayerInfo::HasActiveFreeSpinCooldown());
  // The text is what is compared with the last upload, so it must not change while the device does not.
  EXPECT_EQ(CloudPlayerInfo::Capture().ToCompactJson(), info.ToCompactJson());
  // Reading the text and writing it again must give the same text, or a snapshot that went through
  // the account would look changed.
  EXPECT_EQ(Read(info.ToCompactJson()).ToCompactJson(), info.ToCompactJson());
}

TEST_F(CloudPlayerInfoTest, StatisticsInAnyLayoutAreCountedAndTextThatIsNotJsonIsCarriedAsItIs) {
  // The word holds an escaped quote and closing brackets, which must not end the record early, and
  // the guesses hold a nested array, which counts as one guess. That gives mode 2, result 1, two
  // guesses. The 7 and the null are no records and are passed over.
  Prefs::SetString("Stats_Data",
                   "{ \"GameRecords\" : [ {\"word\":\"a\\\"]}\", \"guesses\": [ \"x\" , [1] ],"
                   " \"mode\": 2, \"result\": 1 }, 7, null ] ,\n \"bestStreak\" : 1e2 }");
  CloudPlayerInfo info = CloudPlayerInfo::Capture();
  EXPECT_EQ(info.statsGames, (std::map<std::string, int>{{"2|1|2", 1}}));
  EXPECT_EQ(info.statsJson, R"({"bestStreak":100.0})");
  // Text that can't be parsed, has something after its end or isn't an object is carried unchanged
  // with no game counts, rather than being half read.
  for (const char* broken : {R"({"GameRecords":[{"mode":tru}]})", R"({"GameRecords":[1,]})", R"({"a":1} x)", "[]"}) {
    Prefs::SetString("Stats_Data", broken);
    info = CloudPlayerInfo::Capture();
    EXPECT_EQ(info.statsJson, broken);
    EXPECT_FALSE(info.statsGames) << broken;
  }
}

TEST_F(CloudPlayerInfoTest, APatchOfTheDevicesOwnSnapshotChangesNothingButTheRebuiltGames) {
  PlayedDevice();
  const std::string before = CloudPlayerInfo::Capture().ToCompactJson();
  Read(before).Apply(Patch);
  EXPECT_EQ(CloudPlayerInfo::Capture().ToCompactJson(), before);
  const Json stats = Json::Parse(Prefs::GetString("Stats_Data"));
  EXPECT_EQ(stats["bestStreak"], 5);
  ASSERT_EQ(stats["GameRecords"].Size(), 3);
  // A rebuilt game has the right number of guesses but blank texts, since the counts hold no
  // words. Its date is the start of its day, because only the day number was carried.
  EXPECT_EQ(stats["GameRecords"][0],
            Json::Parse(fmt::format(R"({{"mode":0,"word":"","guesses":["",""],"result":0,"completedAtUtcTicks":{}}})",
                                    (Today() - 2) * kDay)));
  // Of the two games counted under "0|0|2" one had a recent day, so the second is rebuilt without
  // a date.
  EXPECT_FALSE(stats["GameRecords"][1].Has("completedAtUtcTicks"));
}

TEST_F(CloudPlayerInfoTest, TheWalletKeepsTheLargerSideUnlessPatched) {
  struct Case {
    RestoreMode mode;
    int device, payload, expected;
  };
  // Both restoring modes keep the larger balance: 50 against 30 stays 50, and 10 against 30
  // becomes 30. Patch takes the payload even when it is lower, and raises a negative amount to 0.
  for (const auto& [mode, device, payload, expected] :
       {Case{AcceptCloud, 50, 30, 50}, Case{AcceptCloud, 10, 30, 30}, Case{KeepLocal, 50, 30, 50},
        Case{KeepLocal, 10, 30, 30}, Case{Patch, 50, 30, 30}, Case{Patch, 50, -7, 0}}) {
    Coins(device);
    CloudPlayerInfo cloud;
    cloud.coins = payload;
    cloud.Apply(mode);
    EXPECT_EQ(Field("Coin", "currentValue"), expected) << EnumName(mode) << " " << device << " " << payload;
    EXPECT_EQ(Field("Coin", "oldValue"), 2);
  }
}

TEST_F(CloudPlayerInfoTest, AcceptingTheCloudDeletesWhatItLacksAndKeepsWhatMustNotBeLost) {
  PlayedDevice();
  Prefs::SetString("DailyChallengeProgress_English", R"({"days":[{"dayIndex":1,"normalCompleted":true}]})");
  Prefs::SetString("Daily_Reward", R"({"currentStreak":4,"lastClaimedTimestamp":900})");
  // The payload is deliberately behind the device: fewer coins, no ad removal, no spin cooldown
  // and an older reward claim. It also lacks whole records, such as the statistics and the quests.
  CloudPlayerInfo cloud = Read(R"({"journeyLevelEnglish":7,"coins":30,"adsPurchased":0,"nextFreeSpinUtcTicks":0,)"
                               R"("dailyRewardJson":"{\"currentStreak\":1,\"lastClaimedTimestamp\":800}",)"
                               R"("tutorials":{"Abilities":0,"QuestView":1,"Nope":1}})");
  // Patch obeys the payload to the letter, even where it takes something away, but leaves alone
  // the records that the payload doesn't mention.
  cloud.Apply(Patch);
  EXPECT_TRUE(Prefs::HasKey("DailyChallengeProgress_English"));
  EXPECT_EQ(Prefs::GetInt("IsAdPurchased"), 0);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), "0");
  EXPECT_EQ(Prefs::GetInt("TutorialState_Abilities"), 0);

  // The patch has lowered several values, so the device is filled again before the second mode is
  // tried on it.
  PlayedDevice();
  Prefs::SetString("Daily_Reward", R"({"currentStreak":4,"lastClaimedTimestamp":900})");
  cloud.Apply(AcceptCloud);
  // This record was left from before the patch and is missing from the payload, so accepting the
  // account's state removes it, along with the others below.
  EXPECT_FALSE(Prefs::HasKey("DailyChallengeProgress_English"));
  EXPECT_FALSE(Prefs::HasKey("Stats_Data"));
  EXPECT_FALSE(Prefs::HasKey("MarathonProgress_Shared"));
  EXPECT_FALSE(Prefs::HasKey("Player_Progress"));
  EXPECT_FALSE(Prefs::HasKey("Xp"));
  EXPECT_FALSE(Prefs::HasKey("Quests"));
  EXPECT_EQ(Field("PlayerLevelInfo_English", "CurrentJourneyLevel"), 7);
  EXPECT_EQ(Field("Coin", "currentValue"), 420);
  // The removal of ads is kept although the payload says 0, and each tutorial keeps its further
  // state: 2 against 0 stays 2, and 0 against 1 becomes 1.
  EXPECT_EQ(Prefs::GetInt("IsAdPurchased"), 1);
  EXPECT_EQ(Prefs::GetInt("TutorialState_Abilities"), 2);
  EXPECT_EQ(Prefs::GetInt("TutorialState_QuestView"), 1);
  // The device claimed at 900 and the account at 800, so the later record wins with its streak of
  // 4.
  EXPECT_EQ(Field("Daily_Reward", "currentStreak"), 4);
  // The cooldown's later end is kept; otherwise accepting an older save would give a free spin at
  // once.
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), std::to_string(clock->UtcTicks() + kDay));
  EXPECT_EQ(Field("MosaicResource.MosaicBlueShard", "currentValue"), 4);
}

// A new phone's daily reward record, or one whose streak a break reset, is dated by its making: restored, the account's
// streak goes on from the day it stands at rather than the first day being paid again.
TEST_F(CloudPlayerInfoTest, AcceptingTheCloudOnANewPhoneTakesTheAccountsDailyRewardStreak) {
  const std::int64_t now = clock->UtcTicks();
  const CloudPlayerInfo cloud = Read(fmt::format(
      R"({{"dailyRewardJson":"{{\"currentStreak\":4,\"lastClaimedTimestamp\":{},\"nextClaimedTimestamp\":{}}}"}})",
      now - kDay, now));
  // Both device records are dated now, a day after the account's claim, so by date alone the
  // device would win. At streak 0 the account's 4 is taken all the same; at streak 2 the newer
  // device record stays.
  for (const int deviceStreak : {0, 2}) {
    Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":{},"lastClaimedTimestamp":{},)"
                                                 R"("nextClaimedTimestamp":{},"isRewardReady":true}})",
                                                 deviceStreak, now, now));
    cloud.Apply(AcceptCloud);
    EXPECT_EQ(Field("Daily_Reward", "currentStreak"), deviceStreak == 0 ? 4 : 2) << "a device at " << deviceStreak;
  }
}

TEST_F(CloudPlayerInfoTest, KeepingTheDeviceTakesOnlyTheMaximaAndWhatIsNeverLost) {
  PlayedDevice();
  const std::string before = CloudPlayerInfo::Capture().ToCompactJson();
  // The payload is ahead of the device in level and experience but behind it in coins, so the
  // checks can tell a kept value from a larger one. Experience isn't merged as a balance: it stays
  // 0 against 900.
  Read(R"({"journeyLevelEnglish":30,"coins":100,"xp":900,"playerLevel":9,"statsGames":{"0|0|3":40},)"
       R"("questsJson":"{\"quests\":[]}","tutorialsDone":1,"queuedWeeklyReward":25})")
      .Apply(KeepLocal);
  const CloudPlayerInfo after = CloudPlayerInfo::Capture();
  EXPECT_EQ(after.journeyLevelEnglish, 14);
  EXPECT_EQ(after.coins, 420);
  EXPECT_EQ(after.xp, 0);
  EXPECT_EQ(after.playerLevel, 3);
  EXPECT_EQ(after.statsGames, Read(before).statsGames);
  EXPECT_EQ(after.questsJson, Read(before).questsJson);
  // The played device carried two tutorials. The single tutorialsDone flag fills in the rest, so
  // the next capture carries eleven.
  EXPECT_EQ(after.tutorials->size(), 11);
  // The device had 0 queued and the payload 25; the larger amount is kept so that a reward still
  // owed isn't lost.
  EXPECT_EQ(after.queuedWeeklyReward, 25);
}

// The shop's records travel with the account, so that what was bought stays owned on a new phone; whichever copy a
// restore keeps, it adds the purchases of the other.
TEST_F(CloudPlayerInfoTest, PurchasesTravelWithoutTheirDefaultsAndNoRestoreForgetsOne) {
  using Meta::Shop::ProductMetaData;
  namespace Records = Meta::Shop::ShopPurchaseRecordHandler;
  // The number of purchases lives under its own key, apart from the records, so it has to be
  // stored and merged separately.
  const auto store = [](const std::vector<ProductMetaData>& records, int count) {
    Prefs::SetString("PurchaseRecords", ToJsonText(records));
    Prefs::SetInt("Shop.HasCompletedAnyPurchase", count);
  };
  store({{.id = "noads", .isPurchased = true, .purchaseTimestamp = 5, .specialOfferSchemaVersion = 1},
         {.id = "starter", .cooldownUntilTimestamp = 9}},
        2);
  const CloudPlayerInfo account = CloudPlayerInfo::Capture();
  // Fields at their defaults are left out of the text, which is why the starter shows no
  // isPurchased.
  EXPECT_EQ(account.purchaseRecordsJson,
            R"([{"id":"noads","isPurchased":true,"purchaseTimestamp":5,"specialOfferSchemaVersion":1},)"
            R"({"id":"starter","cooldownUntilTimestamp":9}])");
  EXPECT_EQ(account.purchaseCount, 2);

  struct Case {
    RestoreMode mode;
    bool starterOwned;
    std::int64_t starterCooldown;
    int count;
  };
  // The phone owns the starter and counts 3 purchases; the account owns noads, has a cooldown of 9
  // on the starter and counts 2. AcceptCloud joins ownership to the account's records and keeps
  // the larger count. KeepLocal keeps the phone's starter record, so the cooldown stays 0. Patch
  // puts the account's records in place, so the starter is no longer owned and the count is 2.
  for (const auto& [mode, starterOwned, starterCooldown, count] :
       {Case{AcceptCloud, true, 9, 3}, Case{KeepLocal, true, 0, 3}, Case{Patch, false, 9, 2}}) {
    // This phone bought the starter before it restored the account.
    store({{.id = "starter", .isPurchased = true, .purchaseTimestamp = 7}}, 3);
    account.Apply(mode);
    EXPECT_TRUE(Records::IsProductPurchased("noads")) << EnumName(mode);
    EXPECT_EQ(Records::IsProductPurchased("starter"), starterOwned) << EnumName(mode);
    EXPECT_EQ(Records::GetOfferCooldownUntilTimestamp("starter"), starterCooldown) << EnumName(mode);
    EXPECT_EQ(Records::CompletedPurchaseCount(), count) << EnumName(mode);
  }
}

// Hearts bought unlimited for some hours stay so on a phone that restores the account, and no restore cuts a running
// period short.
TEST_F(CloudPlayerInfoTest, UnlimitedHeartsTravelWhileTheyRunAndARestoreKeepsTheLaterEnd) {
  constexpr std::int64_t kHour = kDay / 24;
  const std::int64_t now = clock->UtcTicks();
  const auto hearts = [](std::int64_t end) {
    Prefs::SetString("Heart", fmt::format(R"({{"currentValue":5,"unlimitedEndTime":{}}})", end));
  };
  // One tick in the past is enough for the period to be over, and an ended period isn't carried.
  hearts(now - 1);
  EXPECT_FALSE(CloudPlayerInfo::Capture().unlimitedHeartsEndUtcTicks) << "a period that has ended";
  hearts(now + 6 * kHour);
  const CloudPlayerInfo account = CloudPlayerInfo::Capture();
  EXPECT_EQ(account.unlimitedHeartsEndUtcTicks, now + 6 * kHour);
  for (const RestoreMode mode : {Patch, AcceptCloud, KeepLocal}) {
    // The account's period ends in six hours. Against no period or one of two hours it wins, and
    // against nine hours the device's stays, in Patch mode too.
    for (const std::int64_t device : {std::int64_t{-1}, now + 2 * kHour, now + 9 * kHour}) {
      hearts(device);
      account.Apply(mode);
      const Json stored = Json::Parse(Prefs::GetString("Heart"));
      EXPECT_EQ(stored["unlimitedEndTime"].AsInt64(), std::max(device, now + 6 * kHour)) << EnumName(mode);
      EXPECT_EQ(stored["currentValue"], 5);
    }
  }
}

TEST_F(CloudPlayerInfoTest, UnreadableGameCountsAndStatsAreSkippedAndTheRestIsWritten) {
  // One key for each way to be wrong: too many guesses, an unknown mode, a result that is no
  // number and a count of 0. The last entry is good and becomes two games of four blank guesses.
  Read(R"({"statsJson":"not json","statsGames":{"0|0|65":1,"3|0|2":1,"0|x|1":1,"0|1|2":0,"2|0|4":2}})").Apply(Patch);
  EXPECT_EQ(Prefs::GetString("Stats_Data"),
            R"({"GameRecords":[{"mode":2,"word":"","guesses":["","","",""],"result":0},)"
            R"({"mode":2,"word":"","guesses":["","","",""],"result":0}]})");
  // The log tells the causes apart. The unreadable result and the count of 0 share one message,
  // hence the 2 further down.
  EXPECT_EQ(CountLogged("65 guesses is not a game"), 1);
  EXPECT_EQ(CountLogged("no such mode or result"), 1);
  EXPECT_EQ(CountLogged("Ignoring unreadable game count"), 2);
  EXPECT_EQ(CountLogged("keeping the game counts and dropping the rest"), 1);

  // These texts parse or not, but none has the shape that its record needs, so the stored quests
  // must stay as they were.
  Prefs::SetString("Quests", "kept");
  Read(R"({"questsJson":"{\"quests\":[1]}","statsJson":"[1]","mosaicRestorationProgressJson":"{}",)"
       R"("streakHistoryJson":"oops"})")
      .Apply(Patch);
  EXPECT_EQ(Prefs::GetString("Quests"), "kept");
  EXPECT_EQ(CountLogged("stats not written"), 1);
  EXPECT_EQ(CountLogged("Streak_History not written"), 1);
}

TEST_F(CloudPlayerInfoTest, AGameClaimedTooOftenIsTrimmedToWhatAnAccountHolds) {
  // The keys are taken in order: the first claims 150,000 of the 200,000 places, the second is cut
  // to the 50,000 left, and the third gets none. The bound keeps a wild count from filling the
  // device's storage.
  Read(R"({"statsGames":{"0|0|1":150000,"1|0|1":150000,"2|0|1":5}})").Apply(Patch);
  const Json stats = Json::Parse(Prefs::GetString("Stats_Data"));
  EXPECT_EQ(stats["GameRecords"].Size(), CloudPlayerInfo::MaxRebuiltGames);
  EXPECT_EQ(CountLogged("Trimming '1|0|1' from 150000 to 50000"), 1);
  EXPECT_EQ(CountLogged("Stopping at 200000 games"), 1);
}

TEST_F(CloudPlayerInfoTest, MosaicProgressInTheOlderFormIsRestoredInTheCurrentOneAndItsBackupIsNeverCarried) {
  // The older form lists region names; the current one splits them into a prefix, a digit count
  // and numbers, so "r2" becomes prefix "r", one digit and tile 2.
  constexpr const char* kOlder = R"({"patterns":[{"patternId":"p","completedRegionIds":["r2"]}]})";
  constexpr const char* kCurrent = R"({"v":2,"patterns":{"p":{"prefix":"r","digits":1,"tiles":[2]}}})";
  constexpr const char* kBackup = "MosaicRestoration.Progress.v1.legacy";
  CloudPlayerInfo payload;
  payload.mosaicRestorationProgressJson = kOlder;
  payload.Apply(Patch);
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Progress.v1"), kCurrent);
  EXPECT_EQ(Prefs::GetString(kBackup), kOlder) << "the older form's text, kept once";
  // The older field name occurs only in the backup by now, so its absence shows that the backup
  // isn't captured.
  EXPECT_EQ(CloudPlayerInfo::Capture().ToCompactJson().find("completedRegionIds"), std::string::npos);

  // A later restore in the older form must not replace a backup that already exists.
  Prefs::SetString(kBackup, "the first backup");
  payload.mosaicRestorationProgressJson = R"({"patterns":[]})";
  payload.Apply(AcceptCloud);
  EXPECT_EQ(Prefs::GetString(kBackup), "the first backup");
  payload.mosaicRestorationProgressJson = R"({"v":2,"patterns":{}})";
  Prefs::DeleteKey(kBackup);
  payload.Apply(Patch);
  EXPECT_FALSE(Prefs::HasKey(kBackup)) << "the current form has nothing to back up";
  // An array is no progress record, so the value written by the previous patch has to stay.
  payload.mosaicRestorationProgressJson = "[1]";
  payload.Apply(Patch);
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Progress.v1"), R"({"v":2,"patterns":{}})");
}

// The pictures owned travel with the account, so that one bought for coins is not for sale again on a new phone;
// whichever copy a restore keeps, it adds the pictures that the other owns.
TEST_F(CloudPlayerInfoTest, OwnedMosaicPicturesTravelAndNoRestoreForgetsOne) {
  constexpr const char* kCollection = "MosaicRestoration.Collection";
  Prefs::SetString(kCollection, R"({"version":1,"ownedPatternIds":["medallion","pomegranate"],"pendingRewards":[]})");
  const CloudPlayerInfo account = CloudPlayerInfo::Capture();
  EXPECT_FALSE(account.IsEmpty());
  const auto owned = [&] { return Json::Parse(Prefs::GetString(kCollection))["ownedPatternIds"].Dump(); };
  // The order shows whose list was the base: the account's for AcceptCloud and Patch, with the
  // phone's peacock added at the end, and the phone's own for KeepLocal, with the pomegranate
  // added. The medallion, owned on both sides, appears once.
  for (const auto& [mode, expected] : {std::pair{AcceptCloud, R"(["medallion","pomegranate","peacock"])"},
                                       std::pair{KeepLocal, R"(["peacock","medallion","pomegranate"])"},
                                       std::pair{Patch, R"(["medallion","pomegranate","peacock"])"}}) {
    // This phone bought another picture before it restored the account.
    Prefs::SetString(kCollection, R"({"version":1,"ownedPatternIds":["peacock","medallion"],"pendingRewards":[]})");
    account.Apply(mode);
    EXPECT_EQ(owned(), expected) << EnumName(mode);
  }

  Prefs::DeleteKey(kCollection);
  account.Apply(AcceptCloud);
  EXPECT_EQ(owned(), R"(["medallion","pomegranate"])") << "a new phone";
  // A collection that can't be read counts as nothing to add; even AcceptCloud must not delete the
  // pictures because of it.
  for (const char* unreadable : {"", "not json", "[1]", R"({"ownedPatternIds":7})"}) {
    CloudPlayerInfo payload;
    payload.mosaicCollectionJson = unreadable;
    payload.Apply(AcceptCloud);
    EXPECT_EQ(owned(), R"(["medallion","pomegranate"])") << unreadable;
  }
}

TEST_F(CloudPlayerInfoTest, DailyChallengeDaysThatRecordNothingAreDropped) {
  // Day 3 holds only an empty save and goes away whole, and the 7 is no day. Day 4 stays but loses
  // its false and null fields. Its maxAttempts of 0 is kept, because there the empty value is -1.
  Prefs::SetString("DailyChallengeProgress_Persian",
                   R"({"days":[{"dayIndex":3,"normalSave":{"guesses":[],"maxAttempts":-1},"plusSave":null},)"
                   R"({"dayIndex":4,"normalCompleted":true,"plusCompleted":false,"normalSave":{"maxAttempts":0}},7],)"
                   R"("monthlyCollectibles":[{"tier":0,"claimed":false,"month":5}],"hasFreeChallenge":true})");
  EXPECT_EQ(CloudPlayerInfo::Capture().dailyChallengePersianJson,
            R"({"days":[{"dayIndex":4,"normalCompleted":true,"normalSave":{"maxAttempts":0}}],)"
            R"("monthlyCollectibles":[{"month":5}],"hasFreeChallenge":true})");
}

TEST_F(CloudPlayerInfoTest, GrantsAddWithinTheirBoundsAndUnlimitedHoursRunFromTheLaterEnd) {
  Coins(20);
  // 20 less 50 would be -30; the balance stops at 0.
  CloudPlayerInfo::AddToResource("Coin", -50);
  EXPECT_EQ(Field("Coin", "currentValue"), 0);
  CloudPlayerInfo::AddToResource("Hint", 2147483647);
  // The Hint already stands at the largest 32-bit integer, so adding 5 must stop there instead of
  // wrapping round to a negative balance.
  CloudPlayerInfo::AddToResource("Hint", 5);
  EXPECT_EQ(Field("Hint", "currentValue"), 2147483647);

  const std::int64_t now = clock->UtcTicks();
  Prefs::SetString("Heart", fmt::format(R"({{"currentValue":5,"unlimitedEndTime":{}}})", now + 2 * 36000000000));
  // The running period has two hours left, and the 24 are added to its end rather than to the
  // present: 26 hours from now.
  CloudPlayerInfo::AddUnlimitedHours("Heart", 24);
  EXPECT_EQ(Json::Parse(Prefs::GetString("Heart"))["unlimitedEndTime"].AsInt64(), now + 26 * 36000000000);
  Prefs::SetString("Heart", R"({"currentValue":5})");
  // A grant of 0 hours must not start a period. The 3 hours after it then run from now, since no
  // end is stored.
  CloudPlayerInfo::AddUnlimitedHours("Heart", 0);
  CloudPlayerInfo::AddUnlimitedHours("Heart", 3);
  EXPECT_EQ(Json::Parse(Prefs::GetString("Heart"))["unlimitedEndTime"].AsInt64(), now + 3 * 36000000000);
}

}  // namespace
}  // namespace Brackenhold::Testing
