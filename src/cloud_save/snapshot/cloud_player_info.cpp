/*
 * Copies the player's progress from the device's stored records into a snapshot, and writes a
 * snapshot back over them. Capture() reads and Apply() writes, and the mode settles conflicts:
 * Patch puts in what the snapshot carries, KeepLocal takes over just what the player would
 * otherwise lose, and AcceptCloud makes the device the account's while keeping purchases and
 * larger balances. Records are reached through Store(), which ApplyAllOrNothing() swaps for a
 * staged one, so helpers must not go round it. A number equal to Ignore, or an absent or empty
 * text, means that the snapshot does not carry that member.
 */
#include "cloud_save/snapshot/cloud_player_info.h"

#include <algorithm>
#include <limits>

#include "cloud_save/snapshot/snapshot_compaction.h"
#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::CloudSave {
namespace {

using Meta::Tutorial::TutorialId;
namespace Codec = Meta::Mosaic::MosaicRestorationProgressCodec;

constexpr const char* kMosaicProgressKey = "MosaicRestoration.Progress.v1";
constexpr const char* kMosaicCollectionKey = "MosaicRestoration.Collection";
constexpr const char* kNextFreeSpinKey = "PrizeSpinner.NextFreeSpinUtcTicks";
// This record holds two things, the heart balance and the end of unlimited hearts, so it has to be
// written field by field.
constexpr const char* kHeartKey = "Heart";
constexpr const char* kPurchaseRecordsKey = "PurchaseRecords";
constexpr const char* kPurchaseCountKey = "Shop.HasCompletedAnyPurchase";
// The two tutorial states that count as done. Capture() takes just these, and a restore outside
// Patch does not overwrite them.
constexpr int kCompleted = 1;
constexpr int kSkipped = 2;

// The store behind all reads and writes here. It stays empty until Store() first fills it, and
// ApplyAllOrNothing() replaces it for the length of one restore.
inline PerRun<std::shared_ptr<ICloudSaveStore>> store;

std::int64_t NowTicks() { return DateTime::UtcNow().Ticks(); }

// Reading the device's records.

std::optional<std::string> ReadRecord(std::string_view key) {
  // An absent entry and an empty one are alike to the callers: neither gets into a snapshot.
  std::string text = CloudPlayerInfo::Store().GetString(key);
  if (text.empty()) return std::nullopt;
  return text;
}

/// An absent or unreadable record is an empty object.
Json ReadObject(std::string_view key) {
  std::optional<Json> record = Json::TryParse(CloudPlayerInfo::Store().GetString(key));
  return record && record->IsObject() ? std::move(*record) : Json::Object();
}

int ReadField(std::string_view key, std::string_view field) {
  // Gives Ignore for an absent record, an absent field or a value that is not an integer, so the
  // result can go straight into a snapshot member.
  return ReadObject(key)[field].AsInt().value_or(CloudPlayerInfo::Ignore);
}

// Goes through the value's text, so that a 64-bit time kept as a JSON string is read as well.
std::optional<std::int64_t> ReadInt64(const Json& value) { return Text::ParseInt64(value.ToString()); }

/// Ticks in the range of valid times.
std::optional<std::int64_t> ValidTicks(std::optional<std::int64_t> ticks) {
  // Zero passes, as it is a valid time that a patch uses to reset the free spin; a stored -1 does
  // not.
  if (!ticks || *ticks < 0 || *ticks > DateTime::Max().Ticks()) return std::nullopt;
  return ticks;
}

/// -1 when hearts were never unlimited.
std::int64_t DeviceUnlimitedHeartsEnd() { return ReadInt64(ReadObject(kHeartKey)["unlimitedEndTime"]).value_or(-1); }

std::optional<std::int64_t> DeviceNextFreeSpin() {
  return ValidTicks(Text::ParseInt64(CloudPlayerInfo::Store().GetString(kNextFreeSpinKey)));
}

// Writing them.

void WriteFieldValue(std::string_view key, std::string_view field, Json value) {
  // The whole record is read and written back so that its other fields survive. An unreadable
  // record is replaced by an object with this one field.
  Json record = ReadObject(key);
  record.Set(field, std::move(value));
  CloudPlayerInfo::Store().SetString(key, record.Dump());
}

void WriteField(std::string_view key, std::string_view field, int value) {
  if (value != CloudPlayerInfo::Ignore) WriteFieldValue(key, field, value);
}

void WriteRecord(std::string_view key, const CloudPlayerInfo::Text& text) {
  if (!text || text->empty()) {
    MyDebug::Verbose("[CloudRestore] {} left alone - the payload does not carry it", key);
    return;
  }
  // The text is parsed just to check it, and then stored as it came. A bare number or string is
  // refused too, since the records are objects or arrays, and a bad copy leaves the device's own
  // record in place.
  const std::optional<Json> parsed = Json::TryParse(*text);
  if (!parsed || !(parsed->IsObject() || parsed->IsArray())) {
    MyDebug::LogWarning("[CloudRestore] {} not written - the payload's copy is not readable json", key);
    return;
  }
  CloudPlayerInfo::Store().SetString(key, *text);
  MyDebug::Info("[CloudRestore] {} <- {} chars", key, text->size());
}

// Sets a balance. Outside Patch the larger of the two sides wins: with 50 coins in the payload and
// 80 on the device, Patch writes 50 while the other modes keep 80. A negative result is stored as
// 0.
void WriteResource(std::string_view key, int value, RestoreMode mode) {
  if (value == CloudPlayerInfo::Ignore) return;
  if (mode != RestoreMode::Patch) value = std::max(value, ReadField(key, "currentValue"));
  WriteFieldValue(key, "currentValue", std::max(0, value));
}

/// An integer entry, which outside `Patch` never goes down.
void WriteCountEntry(std::string_view key, int value, RestoreMode mode) {
  if (value == CloudPlayerInfo::Ignore) return;
  // With 2 in the payload and 5 on the device, Patch stores 2 and the other modes store 5.
  if (mode != RestoreMode::Patch) value = std::max(value, CloudPlayerInfo::Store().GetInt(key));
  CloudPlayerInfo::Store().SetInt(key, std::max(0, value));
}

/// A weekly prize queued for the menu is a count entry too.
void WriteQueuedReward(std::string_view key, int value, RestoreMode mode) { WriteCountEntry(key, value, mode); }

bool IsEmptyText(const CloudPlayerInfo::Text& text) { return !text || text->empty(); }
bool IsEmptyCounts(const CloudPlayerInfo::Counts& counts) { return !counts || counts->empty(); }

std::string TutorialKey(TutorialId id) { return "TutorialState_" + EnumName(id); }

/// The lessons, without `None`.
auto Tutorials() { return std::span(EnumValues<TutorialId>()).subspan(1); }

// Finds a lesson by its name in a snapshot. An unknown name gives none, and so does "None", as the
// search runs over Tutorials(), which leaves it out.
std::optional<TutorialId> TutorialNamed(std::string_view name) {
  for (const TutorialId id : Tutorials()) {
    if (EnumName(id) == name) return id;
  }
  return std::nullopt;
}

}  // namespace

void CloudPlayerInfo::MapJson(JsonMapper& json) {
  // Plain numbers have no null to stand for absence, so each is mapped with Ignore as its usual
  // value.
  const auto number = [&](std::string_view name, int& value) { json.Field(name, value, {.usual = Ignore}); };
  number("journeyLevelEnglish", journeyLevelEnglish);
  number("journeyLevelPersian", journeyLevelPersian);
  number("marathonCurrentStreak", marathonCurrentStreak);
  number("marathonBestStreak", marathonBestStreak);
  number("marathonPlayed", marathonPlayed);
  number("coins", coins);
  number("hearts", hearts);
  number("hints", hints);
  number("removeLetters", removeLetters);
  number("skipLevels", skipLevels);
  number("xp", xp);
  number("playerLevel", playerLevel);
  number("totalXp", totalXp);
  number("adsPurchased", adsPurchased);
  number("tutorialsDone", tutorialsDone);
  // The names in the text and the members after it run in the same order. A member added to one
  // and not to the other would shift the pairs after it.
  json.Fields(
      "tutorials, progressionJson, statsJson, dailyChallengeEnglishJson, dailyChallengePersianJson, "
      "streakHistoryJson, unlockedContentJson, dailyRewardJson, nextFreeSpinUtcTicks, questsJson, "
      "questStreakJson, weeklyXpJson, mosaicRestorationProgressJson, mosaicShards, statsGames, recentGameDays",
      tutorials, progressionJson, statsJson, dailyChallengeEnglishJson, dailyChallengePersianJson, streakHistoryJson,
      unlockedContentJson, dailyRewardJson, nextFreeSpinUtcTicks, questsJson, questStreakJson, weeklyXpJson,
      mosaicRestorationProgressJson, mosaicShards, statsGames, recentGameDays);
  number("queuedWeeklyReward", queuedWeeklyReward);
  number("queuedWeeklyRemoveLetterReward", queuedWeeklyRemoveLetterReward);
  number("queuedWeeklyRevealLetterReward", queuedWeeklyRevealLetterReward);
  number("queuedWeeklyShardReward", queuedWeeklyShardReward);
  number("journeyTutorialSeen", journeyTutorialSeen);
  json.Field("purchaseRecordsJson", purchaseRecordsJson);
  number("purchaseCount", purchaseCount);
  json.Field("unlimitedHeartsEndUtcTicks", unlimitedHeartsEndUtcTicks);
  json.Field("mosaicCollectionJson", mosaicCollectionJson);
}

// True when applying the snapshot would have nothing to bring. A new member needs a place here as
// well, or a snapshot that carries nothing else would pass for empty. recentGameDays is not looked
// at, because it is used just in rebuilding statsGames and writes nothing by itself.
bool CloudPlayerInfo::IsEmpty() const {
  const int numbers[] = {journeyLevelEnglish,
                         journeyLevelPersian,
                         marathonCurrentStreak,
                         marathonBestStreak,
                         marathonPlayed,
                         coins,
                         hearts,
                         hints,
                         removeLetters,
                         skipLevels,
                         xp,
                         playerLevel,
                         totalXp,
                         adsPurchased,
                         tutorialsDone,
                         queuedWeeklyReward,
                         queuedWeeklyRemoveLetterReward,
                         queuedWeeklyRevealLetterReward,
                         queuedWeeklyShardReward,
                         journeyTutorialSeen,
                         purchaseCount};
  const Text* texts[] = {&progressionJson,
                         &statsJson,
                         &dailyChallengeEnglishJson,
                         &dailyChallengePersianJson,
                         &streakHistoryJson,
                         &unlockedContentJson,
                         &dailyRewardJson,
                         &questsJson,
                         &questStreakJson,
                         &weeklyXpJson,
                         &mosaicRestorationProgressJson,
                         &purchaseRecordsJson,
                         &mosaicCollectionJson};
  return std::ranges::all_of(numbers, [](int value) { return value == Ignore; }) && IsEmptyCounts(tutorials) &&
         IsEmptyCounts(statsGames) && IsEmptyCounts(mosaicShards) &&
         std::ranges::all_of(texts, [](const Text* text) { return IsEmptyText(*text); }) && !nextFreeSpinUtcTicks &&
         !unlimitedHeartsEndUtcTicks;
}

ICloudSaveStore& CloudPlayerInfo::Store() {
  // Made on first use, so code that never sets a store works on the device's preferences.
  if (!*store) *store = std::make_shared<PrefsCloudSaveStore>();
  return **store;
}

// Replaces the store for all later reads and writes; null brings back a new preferences store.
// References taken from Store() earlier may dangle after this, as the old store can be destroyed
// here.
void CloudPlayerInfo::SetStore(std::shared_ptr<ICloudSaveStore> replacement) {
  *store = replacement ? std::move(replacement) : std::make_shared<PrefsCloudSaveStore>();
}

// Runs Apply() against a staged store and copies the outcome to the device at the end, so that a
// restore that throws halfway leaves the device's records as they were. Apply() is virtual, so a
// derived snapshot's own version is staged as well.
void CloudPlayerInfo::ApplyAllOrNothing(RestoreMode mode) const {
  // Called for its side effect: it makes sure that the pointer copied next is not null.
  Store();
  // A shared copy keeps the real store alive while the staged one stands in its place.
  const std::shared_ptr<ICloudSaveStore> device = *store;
  const auto staged = std::make_shared<StagedCloudSaveStore>(*device);
  *store = staged;
  try {
    Apply(mode);
  } catch (...) {
    *store = device;
    // The real store is already back in place here, and the staged writes are dropped with their
    // store.
    throw;
  }
  *store = device;
  // Reached just when Apply() returned normally, and after the real store was put back.
  staged->CopyInto(*device);
}

bool CloudPlayerInfo::StoreIsPrefs() { return dynamic_cast<PrefsCloudSaveStore*>(&Store()) != nullptr; }

// Builds a snapshot from the device's records and changes none of them. Absent records leave their
// members uncarried, and the bulky ones, such as the statistics, daily challenges and purchases,
// are compacted on the way.
CloudPlayerInfo CloudPlayerInfo::Capture() {
  ICloudSaveStore& device = Store();
  // Games, recent days and the remaining statistics come out of one reading of the record and are
  // moved into their members further down.
  CompactStats stats = ReadCompactStats(device.GetString("Stats_Data"), NowTicks());
  CloudPlayerInfo info;
  info.journeyLevelEnglish = ReadField("PlayerLevelInfo_English", "CurrentJourneyLevel");
  info.journeyLevelPersian = ReadField("PlayerLevelInfo_Persian", "CurrentJourneyLevel");
  // Read once for its three fields, where ReadField() would parse the record anew for each.
  const Json marathon = ReadObject("MarathonProgress_Shared");
  info.marathonCurrentStreak = marathon["CurrentStreak"].AsInt().value_or(Ignore);
  info.marathonBestStreak = marathon["BestStreak"].AsInt().value_or(Ignore);
  info.marathonPlayed = marathon["Played"].AsInt().value_or(Ignore);
  info.coins = ReadField("Coin", "currentValue");
  info.hearts = ReadField("Heart", "currentValue");
  info.hints = ReadField("Hint", "currentValue");
  info.removeLetters = ReadField("Remove_Letter", "currentValue");
  info.skipLevels = ReadField("Skip_level", "currentValue");
  info.xp = ReadField("Xp", "currentValue");
  const Json progression = ReadObject("Player_Progress");
  info.playerLevel = progression["level"].AsInt().value_or(Ignore);
  info.totalXp = progression["totalXP"].AsInt().value_or(Ignore);
  info.adsPurchased = device.GetInt("IsAdPurchased");

  std::map<std::string, int> tutorials;
  for (const TutorialId id : Tutorials()) {
    const int state = device.GetInt(TutorialKey(id));
    // Lessons in other states are left out, so the account's copy holds just those completed or
    // skipped.
    if (state == kCompleted || state == kSkipped) tutorials[EnumName(id)] = state;
  }
  // No lesson done leaves the member absent rather than an empty map; the shards below do the
  // same.
  if (!tutorials.empty()) info.tutorials = std::move(tutorials);

  info.progressionJson = ReadRecord("Player_Progress");
  info.statsJson = std::move(stats.statsJson);
  info.statsGames = std::move(stats.statsGames);
  info.recentGameDays = std::move(stats.recentGameDays);
  for (auto [key, member] : {std::pair{"DailyChallengeProgress_English", &info.dailyChallengeEnglishJson},
                             std::pair{"DailyChallengeProgress_Persian", &info.dailyChallengePersianJson}}) {
    if (const Text record = ReadRecord(key)) *member = CompactDailyChallenge(*record);
  }
  info.streakHistoryJson = ReadRecord("Streak_History");
  info.unlockedContentJson = ReadRecord("Unlocked_Content");
  info.dailyRewardJson = ReadRecord("Daily_Reward");
  info.questsJson = ReadRecord("Quests");
  info.questStreakJson = ReadRecord("QuestStreak");
  info.weeklyXpJson = ReadRecord("Weekly_Xp");
  info.nextFreeSpinUtcTicks = DeviceNextFreeSpin();

  if (const Text mosaic = ReadRecord(kMosaicProgressKey)) {
    const std::optional<Codec::ReadResult> read = Codec::TryDeserialize(*mosaic);
    // Reading and writing it again brings a legacy record to the current format. A record that
    // can't be read goes up unchanged instead of being lost.
    info.mosaicRestorationProgressJson = read ? Codec::Serialize(read->progress) : *mosaic;
  }
  std::map<std::string, int> shards;
  for (const char* key : MosaicShardKeys) {
    if (const int count = ReadField(key, "currentValue"); count != Ignore) shards[key] = count;
  }
  if (!shards.empty()) info.mosaicShards = std::move(shards);

  info.queuedWeeklyReward = device.GetInt("WeeklyRewardQueuedAmount");
  info.queuedWeeklyRemoveLetterReward = device.GetInt("WeeklyRemoveLetterRewardQueuedAmount");
  info.queuedWeeklyRevealLetterReward = device.GetInt("WeeklyRevealLetterRewardQueuedAmount");
  info.queuedWeeklyShardReward = device.GetInt("WeeklyShardRewardQueuedAmount");
  info.journeyTutorialSeen = device.GetInt("Journey_Tutorial_Key");
  if (const Text records = ReadRecord(kPurchaseRecordsKey)) info.purchaseRecordsJson = CompactPurchaseRecords(*records);
  if (const int count = device.GetInt(kPurchaseCountKey); count != Ignore) info.purchaseCount = std::max(0, count);
  // A period that has already ended is not carried. The -1 for hearts that were never unlimited
  // lies before the present and drops out by the same test.
  if (const std::int64_t end = DeviceUnlimitedHeartsEnd(); end > NowTicks()) info.unlimitedHeartsEndUtcTicks = end;
  info.mosaicCollectionJson = ReadRecord(kMosaicCollectionKey);
  return info;
}

// False when no valid time is stored, and also from the very tick at which the next free spin
// falls due.
bool CloudPlayerInfo::HasActiveFreeSpinCooldown() {
  const std::optional<std::int64_t> next = DeviceNextFreeSpin();
  return next && *next > NowTicks();
}

void CloudPlayerInfo::AddToResource(std::string_view key, int amount) {
  // The sum is taken in 64 bits and then clamped, so that it can't overflow an int: 2147483000
  // plus 1000 gives 2147483647. Taking 50 from a balance of 30 leaves 0, and an absent balance
  // counts as 0.
  const std::int64_t current = std::max(0, ReadField(key, "currentValue"));
  const std::int64_t sum = std::clamp<std::int64_t>(current + amount, 0, std::numeric_limits<int>::max());
  WriteFieldValue(key, "currentValue", static_cast<int>(sum));
}

void CloudPlayerInfo::AddUnlimitedHours(std::string_view key, int hours) {
  if (hours < 1) return;
  const std::int64_t end = ReadInt64(ReadObject(key)["unlimitedEndTime"]).value_or(-1);
  // Hours are added to the end of a period still running, or else to the present. With 2 hours
  // left, 3 more end 5 hours from now; after an expired period they end 3 hours from now.
  const std::int64_t start = std::max(end, NowTicks());
  const std::int64_t added = static_cast<std::int64_t>(hours) * TimeSpan::kTicksPerHour;
  // The limit is compared before adding, because overflow of a signed integer is undefined
  // behaviour. A sum too large ends at the greatest value.
  const std::int64_t sum = start > std::numeric_limits<std::int64_t>::max() - added
                               ? std::numeric_limits<std::int64_t>::max()
                               : start + added;
  WriteFieldValue(key, "unlimitedEndTime", sum);
}

namespace {

/// Deletes the records that an account's snapshot lacks, so that the device becomes that account.
void ClearWhatIsNotCarried(const CloudPlayerInfo& info) {
  // Runs before the snapshot is written, as it would otherwise be judging records already
  // restored. Balances, purchases, owned pictures, the daily reward and the weekly XP are not
  // cleared here; their own writers decide between the two sides.
  ICloudSaveStore& device = CloudPlayerInfo::Store();
  constexpr int Ignore = CloudPlayerInfo::Ignore;
  if (info.journeyLevelEnglish == Ignore) device.DeleteKey("PlayerLevelInfo_English");
  if (info.journeyLevelPersian == Ignore) device.DeleteKey("PlayerLevelInfo_Persian");
  // The three marathon numbers share one record, so it goes only if the snapshot carries none of
  // them.
  if (info.marathonCurrentStreak == Ignore && info.marathonBestStreak == Ignore && info.marathonPlayed == Ignore) {
    device.DeleteKey("MarathonProgress_Shared");
  }
  // The record can come as a whole text or as single numbers, and either kind is enough to keep
  // it. The XP balance goes with it, unless the snapshot carries one.
  if (info.playerLevel == Ignore && info.totalXp == Ignore && IsEmptyText(info.progressionJson)) {
    device.DeleteKey("Player_Progress");
    if (info.xp == Ignore) device.DeleteKey("Xp");
  }
  // Game counts alone are enough to rebuild the statistics, so both members have to be empty.
  if (IsEmptyText(info.statsJson) && IsEmptyCounts(info.statsGames)) device.DeleteKey("Stats_Data");
  for (auto [key, member] :
       {std::pair{"DailyChallengeProgress_English", &info.dailyChallengeEnglishJson},
        std::pair{"DailyChallengeProgress_Persian", &info.dailyChallengePersianJson},
        std::pair{"Streak_History", &info.streakHistoryJson}, std::pair{"Unlocked_Content", &info.unlockedContentJson},
        std::pair{"Quests", &info.questsJson}, std::pair{"QuestStreak", &info.questStreakJson},
        std::pair{kMosaicProgressKey, &info.mosaicRestorationProgressJson}}) {
    if (IsEmptyText(*member)) device.DeleteKey(key);
  }
}

void WriteAdsPurchased(int adsPurchased, RestoreMode mode) {
  // A patch can switch the purchase off as well as on. The other modes can only switch it on, so a
  // snapshot without it does not take it from a device that has it.
  if (mode == RestoreMode::Patch) {
    if (adsPurchased != CloudPlayerInfo::Ignore) CloudPlayerInfo::Store().SetInt("IsAdPurchased", adsPurchased != 0);
  } else if (adsPurchased == 1) {
    CloudPlayerInfo::Store().SetInt("IsAdPurchased", 1);
  }
}

void WriteTutorialState(const CloudPlayerInfo& info, RestoreMode mode) {
  ICloudSaveStore& device = CloudPlayerInfo::Store();
  const bool patch = mode == RestoreMode::Patch;
  // Completes all lessons first, and the single states follow. In a patch a listed lesson
  // therefore ends in its own state while the others stay completed.
  if (patch ? info.tutorialsDone != CloudPlayerInfo::Ignore : info.tutorialsDone == 1) {
    for (const TutorialId id : Tutorials()) device.SetInt(TutorialKey(id), kCompleted);
  }
  if (!info.tutorials) return;
  for (const auto& [name, state] : *info.tutorials) {
    const std::optional<TutorialId> id = TutorialNamed(name);
    if (!id) {
      if (patch) MyDebug::LogWarning("[CloudRestore] Ignoring unknown tutorial '{}'", name);
      continue;
    }
    if (state < 0 || state > kSkipped) {
      if (patch) MyDebug::LogWarning("[CloudRestore] Ignoring unknown state {} for tutorial '{}'", state, name);
      continue;
    }
    const std::string key = TutorialKey(*id);
    // Outside a patch a lesson already completed or skipped on the device stays so, whatever the
    // snapshot says; otherwise the player could be taken through it again.
    if (!patch && (device.GetInt(key) == kCompleted || device.GetInt(key) == kSkipped)) continue;
    device.SetInt(key, state);
  }
}

/// The object's JSON with `games` as its "GameRecords", in that member's place or at the end.
std::string DumpWithGames(const Json& stats, const std::string& games) {
  // Builds the text by hand so that the games, already JSON text and possibly long, are neither
  // parsed nor copied into a tree. With {"a":1} and games [] the result is
  // {"a":1,"GameRecords":[]}.
  std::string text;
  text.reserve(games.size() + 1024);
  text += '{';
  bool placed = false;
  for (const auto& [name, value] : stats.Members()) {
    // The opening brace is the first character, so a longer text means that a member stands before
    // this one and needs a comma.
    if (text.size() > 1) text += ',';
    text += Json(name).Dump();
    text += ':';
    const bool isGames = name == CloudPlayerInfo::GameRecordsField;
    text += isGames ? games : value.Dump();
    placed |= isGames;
  }
  if (!placed) {
    if (text.size() > 1) text += ',';
    text += "\"GameRecords\":";
    text += games;
  }
  text += '}';
  return text;
}

/// The statistics to store, or none; the rebuilt games are let go before the text is stored.
std::optional<std::string> StatsText(const CloudPlayerInfo& info) {
  // Four cases follow from the two sources: neither gives none, a readable text alone is stored as
  // it parses, games alone go into a new object, and both are joined. A text that can't be read is
  // dropped, and the games are still kept if there are any.
  const bool hasGames = !IsEmptyCounts(info.statsGames);
  if (IsEmptyText(info.statsJson) && !hasGames) return std::nullopt;
  std::optional<Json> stats = Json::TryParse(info.statsJson.value_or(""));
  if (stats && !stats->IsObject()) stats.reset();
  if (!stats && !IsEmptyText(info.statsJson)) {
    MyDebug::LogWarning("[CloudRestore] The payload's stats are not readable json{}",
                        hasGames ? " - keeping the game counts and dropping the rest" : " - stats not written");
  }
  if (!hasGames) return stats ? std::optional(stats->Dump()) : std::nullopt;
  return DumpWithGames(stats.value_or(Json::Object()), RebuildGames(*info.statsGames, info.recentGameDays, NowTicks()));
}

void WriteStats(const CloudPlayerInfo& info) {
  if (const std::optional<std::string> text = StatsText(info)) CloudPlayerInfo::Store().SetString("Stats_Data", *text);
}

void WriteNextFreeSpin(std::optional<std::int64_t> ticks, RestoreMode mode) {
  ticks = ValidTicks(ticks);
  if (!ticks) return;
  std::int64_t next = *ticks;
  // The later of the two times wins, so a restore can't bring a free spin forward: a payload of
  // 500 against a device at 800 stores 800. The exception is a patch with 0, which is stored as it
  // is and ends the wait.
  if (!(mode == RestoreMode::Patch && next == 0)) next = std::max(next, DeviceNextFreeSpin().value_or(0));
  CloudPlayerInfo::Store().SetString(kNextFreeSpinKey, std::to_string(next));
}

void WriteQuests(const CloudPlayerInfo::Text& quests) {
  if (IsEmptyText(quests)) return;
  const std::optional<Json> parsed = Json::TryParse(*quests);
  // The shape is checked more closely than in WriteRecord(), as one bad entry rejects the whole
  // list and keeps the device's quests. An empty array passes and replaces them.
  if (!parsed || !(*parsed)["quests"].IsArray()) {
    MyDebug::LogWarning("[CloudRestore] Quests not written - missing quests array");
    return;
  }
  if (!std::ranges::all_of((*parsed)["quests"].Items(), &Json::IsObject)) {
    MyDebug::LogWarning("[CloudRestore] Quests not written - invalid quest entry");
    return;
  }
  WriteRecord("Quests", quests);
}

void WriteMosaicProgress(const CloudPlayerInfo::Text& text) {
  if (IsEmptyText(text)) return;
  const std::optional<Codec::ReadResult> read = Codec::TryDeserialize(*text);
  if (!read) {
    MyDebug::LogWarning("[CloudRestore] Mosaic progress not written - unrecognized save format");
    return;
  }
  ICloudSaveStore& device = CloudPlayerInfo::Store();
  const std::string legacyKey = std::string(kMosaicProgressKey) + std::string(Codec::LegacyBackupSuffix);
  // The first legacy text received is kept under its own key before the converted one is stored. A
  // backup that exists is not overwritten by a later restore.
  if (read->isLegacy && device.GetString(legacyKey).empty()) device.SetString(legacyKey, *text);
  const std::string current = Codec::Serialize(read->progress);
  device.SetString(kMosaicProgressKey, current);
  MyDebug::Info("[CloudRestore] {} <- {} chars", kMosaicProgressKey, current.size());
}

/// The device keeps the daily reward that it claimed later than the account did. Its record's time is also that of its
/// making or of a streak's reset, when the streak stands at nothing: a new phone's record would otherwise outrank the
/// account's claims, and restoring there would lose the account's streak and pay its first day again.
void WriteDailyReward(const CloudPlayerInfo::Text& reward, RestoreMode mode) {
  if (mode == RestoreMode::AcceptCloud && !IsEmptyText(reward)) {
    const auto claimed = [](const Json& record) { return ReadInt64(record["lastClaimedTimestamp"]).value_or(0); };
    const std::optional<Json> payload = Json::TryParse(*reward);
    const Json device = ReadObject("Daily_Reward");
    // A streak above 0 is taken as the sign of a real claim; the time of a record without one is
    // not compared.
    const bool deviceClaimed = ReadInt64(device["currentStreak"]).value_or(0) > 0;
    // Equal times go to the account. A payload that can't be read counts as time 0 here, and
    // WriteRecord() refuses it if it gets that far.
    if (deviceClaimed && claimed(device) > claimed(payload.value_or(Json()))) return;
  }
  WriteRecord("Daily_Reward", reward);
}

/// A finished week of the account's is not taken over the device's running one.
void WriteWeeklyXp(const CloudPlayerInfo::Text& weekly, RestoreMode mode) {
  if (mode == RestoreMode::AcceptCloud) {
    const std::optional<Json> payload = Json::TryParse(weekly.value_or(""));
    const std::optional<std::int64_t> reset = payload ? ReadInt64((*payload)["nextReset"]) : std::nullopt;
    // The reset time is in Unix seconds, unlike the ticks used for hearts and spins. A payload
    // without a readable reset can't be shown to be running, so the device's week stays.
    if (!reset || *reset <= DateTime::UtcNow().ToUnixSeconds()) return;
  }
  WriteRecord("Weekly_Xp", weekly);
}

void WriteQueuedRewards(const CloudPlayerInfo& info, RestoreMode mode) {
  WriteQueuedReward("WeeklyRewardQueuedAmount", info.queuedWeeklyReward, mode);
  WriteQueuedReward("WeeklyRemoveLetterRewardQueuedAmount", info.queuedWeeklyRemoveLetterReward, mode);
  WriteQueuedReward("WeeklyRevealLetterRewardQueuedAmount", info.queuedWeeklyRevealLetterReward, mode);
  WriteQueuedReward("WeeklyShardRewardQueuedAmount", info.queuedWeeklyShardReward, mode);
}

bool IsPurchasedRecord(const Json& record) {
  return record.IsObject() && record["isPurchased"].AsBool().value_or(false);
}

/// `records` with each purchase that `others` marks and `records` lacks, and whether there was one.
std::pair<Json, bool> WithPurchasesOf(const Json& records, const Json& others) {
  // The check that comes back refers to the id and does not copy it, so it has to be used within
  // the expression that makes it.
  const auto sameId = [](const Json& id) { return [&id](const Json& record) { return record["id"] == id; }; };
  bool added = false;
  Json kept = Json::Array();
  // First pass, over the records that are kept. With a unbought in them, and a and b bought and c
  // unbought in the others, a is marked here, b is appended by the second loop and c is left out.
  for (Json record : records.Items()) {
    if (record.IsObject() && !IsPurchasedRecord(record)) {
      const auto bought = std::ranges::find_if(
          others.Items(), [&](const Json& other) { return IsPurchasedRecord(other) && sameId(record["id"])(other); });
      if (bought != others.Items().end()) {
        record.Set("isPurchased", true);
        // The time of purchase comes along with the mark, where the other copy has one.
        if (const Json* at = bought->Find("purchaseTimestamp")) record.Set("purchaseTimestamp", *at);
        added = true;
      }
    }
    kept.Push(std::move(record));
  }
  for (const Json& other : others.Items()) {
    // Looks for the id in the given records; one found there, bought or not, was dealt with in the
    // first loop and must not be appended again.
    if (IsPurchasedRecord(other) && std::ranges::none_of(records.Items(), sameId(other["id"]))) {
      kept.Push(other);
      added = true;
    }
  }
  return {std::move(kept), added};
}

/// The account's records of the products. Whichever copy a restore keeps, a product once bought stays owned: the
/// purchases of the copy that gives way are added to it.
void WritePurchaseRecords(const CloudPlayerInfo::Text& payload, RestoreMode mode) {
  if (IsEmptyText(payload)) return;
  const std::optional<Json> carried = Json::TryParse(*payload);
  if (!carried || !carried->IsArray()) {
    MyDebug::LogWarning("[CloudRestore] {} not written - the payload's copy is not readable json", kPurchaseRecordsKey);
    return;
  }
  // A patch replaces the records with the payload as it is, without the merge below.
  if (mode == RestoreMode::Patch) return WriteRecord(kPurchaseRecordsKey, payload);
  std::optional<Json> device = Json::TryParse(CloudPlayerInfo::Store().GetString(kPurchaseRecordsKey));
  // Unreadable device records count as none, so the merge still has an array to work on.
  if (!device || !device->IsArray()) device = Json::Array();
  const bool accept = mode == RestoreMode::AcceptCloud;
  // The first argument is the copy that stays and the second gives just its purchases: the
  // account's stays under AcceptCloud, the device's under KeepLocal.
  const auto [kept, added] = accept ? WithPurchasesOf(*carried, *device) : WithPurchasesOf(*device, *carried);
  // Under KeepLocal with nothing gained the record would stay the same, so the write is spared.
  if (accept || added) {
    CloudPlayerInfo::Store().SetString(kPurchaseRecordsKey, kept.Dump());
    MyDebug::Info("[CloudRestore] {} <- {} records", kPurchaseRecordsKey, kept.Size());
  }
}

/// The mosaic's pictures owned. Whichever copy a restore keeps, a picture once owned stays owned (a bought one was paid
/// for): the pictures of the copy that gives way are added to it, and so are its rewards still to claim.
void WriteMosaicCollection(const CloudPlayerInfo::Text& payload, RestoreMode mode) {
  using Meta::Mosaic::MosaicPatternCollectionData;
  if (IsEmptyText(payload)) return;
  const std::optional<MosaicPatternCollectionData> carried = TryFromJsonText<MosaicPatternCollectionData>(*payload);
  if (!carried) {
    MyDebug::LogWarning("[CloudRestore] {} not written - the payload's copy is not readable", kMosaicCollectionKey);
    return;
  }
  // An absent or unreadable collection on the device counts as an empty one, and the payload is
  // then merged into nothing.
  const MosaicPatternCollectionData device =
      TryFromJsonText<MosaicPatternCollectionData>(CloudPlayerInfo::Store().GetString(kMosaicCollectionKey))
          .value_or(MosaicPatternCollectionData());
  // Only KeepLocal starts from the device's copy. A patch also merges, so it can't take an owned
  // picture away.
  const bool keepDevice = mode == RestoreMode::KeepLocal;
  const MosaicPatternCollectionData& other = keepDevice ? *carried : device;
  MosaicPatternCollectionData kept = keepDevice ? device : *carried;
  bool added = false;
  // The call stands before the flag on purpose: the other way round, the first success would
  // short-circuit the rest and their pictures would not be added.
  for (const std::string& id : other.ownedPatternIds) added = kept.AddOwned(id) || added;
  // Has to follow the merge of owned pictures, since a reward waiting on one side may be for a
  // picture that the other side already owns.
  std::erase_if(kept.pendingRewards, [&](const auto& reward) { return kept.IsOwned(reward.patternId); });
  for (const auto& reward : other.pendingRewards)
    added = kept.QueueReward(reward.patternId, reward.sourceLevel) || added;
  if (keepDevice && !added) return;
  CloudPlayerInfo::Store().SetString(kMosaicCollectionKey, ToJsonText(kept));
  MyDebug::Info("[CloudRestore] {} <- {} pictures", kMosaicCollectionKey, kept.ownedPatternIds.size());
}

void WritePurchases(const CloudPlayerInfo& info, RestoreMode mode) {
  WritePurchaseRecords(info.purchaseRecordsJson, mode);
  WriteCountEntry(kPurchaseCountKey, info.purchaseCount, mode);
}

/// A paid period of unlimited hearts is never cut short: the later end is kept, whichever the mode.
void WriteUnlimitedHearts(std::optional<std::int64_t> end) {
  // The check on valid times also keeps a payload's end beyond the calendar from becoming a period
  // that no later one could outlast.
  end = ValidTicks(end);
  if (end && *end > DeviceUnlimitedHeartsEnd()) WriteFieldValue(kHeartKey, "unlimitedEndTime", *end);
}

// Common to all modes, which differ inside WriteResource(). The end of unlimited hearts is written
// to the same record as the hearts, and each write keeps the other's field.
void WriteWallet(const CloudPlayerInfo& info, RestoreMode mode) {
  WriteResource("Coin", info.coins, mode);
  WriteResource(kHeartKey, info.hearts, mode);
  WriteUnlimitedHearts(info.unlimitedHeartsEndUtcTicks);
  WriteResource("Hint", info.hints, mode);
  WriteResource("Remove_Letter", info.removeLetters, mode);
  WriteResource("Skip_level", info.skipLevels, mode);
}

}  // namespace

// Writes the snapshot to the current store, member by member. It is not atomic by itself: an
// exception leaves the records written so far, which is what ApplyAllOrNothing() guards against.
void CloudPlayerInfo::Apply(RestoreMode mode) const {
  ICloudSaveStore& device = Store();
  // The device's levels, statistics, quests and other progress stay untouched. What is taken over
  // here can just raise or extend what the device has, as with balances, purchases and pictures,
  // or fill in lessons not yet done.
  if (mode == RestoreMode::KeepLocal) {
    WriteWallet(*this, mode);
    WriteAdsPurchased(adsPurchased, mode);
    WriteTutorialState(*this, mode);
    WriteNextFreeSpin(nextFreeSpinUtcTicks, mode);
    WriteQueuedRewards(*this, mode);
    WritePurchases(*this, mode);
    WriteMosaicCollection(mosaicCollectionJson, mode);
    device.Save();
    return;
  }
  // Must come before the writes, which would otherwise have their results deleted or merged with
  // records of the progress being replaced.
  if (mode == RestoreMode::AcceptCloud) ClearWhatIsNotCarried(*this);

  WriteField("PlayerLevelInfo_English", "CurrentJourneyLevel", journeyLevelEnglish);
  WriteField("PlayerLevelInfo_Persian", "CurrentJourneyLevel", journeyLevelPersian);
  WriteField("MarathonProgress_Shared", "CurrentStreak", marathonCurrentStreak);
  WriteField("MarathonProgress_Shared", "BestStreak", marathonBestStreak);
  WriteField("MarathonProgress_Shared", "Played", marathonPlayed);
  WriteWallet(*this, mode);
  // XP is passed as a patch in AcceptCloud too, so that it can go down to the account's value and
  // match the level restored below.
  WriteResource("Xp", xp, RestoreMode::Patch);
  // The whole record goes first and the single numbers after it. In the other order the record
  // would overwrite them, as it replaces the entry entirely.
  WriteRecord("Player_Progress", progressionJson);
  WriteField("Player_Progress", "level", playerLevel);
  WriteField("Player_Progress", "totalXP", totalXp);
  WriteAdsPurchased(adsPurchased, mode);
  WriteTutorialState(*this, mode);
  WriteStats(*this);
  WriteRecord("DailyChallengeProgress_English", dailyChallengeEnglishJson);
  WriteRecord("DailyChallengeProgress_Persian", dailyChallengePersianJson);
  WriteRecord("Streak_History", streakHistoryJson);
  WriteRecord("Unlocked_Content", unlockedContentJson);
  WriteDailyReward(dailyRewardJson, mode);
  WriteNextFreeSpin(nextFreeSpinUtcTicks, mode);
  WriteQuests(questsJson);
  WriteRecord("QuestStreak", questStreakJson);
  WriteMosaicProgress(mosaicRestorationProgressJson);
  WriteMosaicCollection(mosaicCollectionJson, mode);
  if (mosaicShards) {
    // Runs over the known keys and not over the payload's, so that a foreign key can't create or
    // change some other record.
    for (const char* key : MosaicShardKeys) {
      if (const auto found = mosaicShards->find(key); found != mosaicShards->end()) {
        WriteFieldValue(key, "currentValue", std::max(0, found->second));
      }
    }
  }
  WriteWeeklyXp(weeklyXpJson, mode);
  WriteQueuedRewards(*this, mode);
  // Any number other than 0 is stored as 1.
  if (journeyTutorialSeen != Ignore) device.SetInt("Journey_Tutorial_Key", journeyTutorialSeen != 0);
  WritePurchases(*this, mode);
  // The writes above are followed by one save at the end; a staged restore saves the staged store
  // here, before the copy to the device.
  device.Save();
}

}  // namespace Brackenhold::CloudSave
