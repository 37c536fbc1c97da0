// The snapshot of the player's whole game state that the cloud save keeps under "PlayerData": built from the records
// that the areas keep in the preference store, and written back into them on a restore. It only reads and writes
// the store by key (`Store()`); the game takes the restored records up when it starts again.
//
// A member that is -1 or null is not carried: the compact form leaves it out, and a restore never writes it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cloud_save/snapshot/cloud_save_store.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::CloudSave {

/// `Patch` writes what is carried; `AcceptCloud` makes the device the snapshot and deletes what it lacks;
/// `KeepLocal` keeps the device and takes in only what must never be lost.
enum class RestoreMode { Patch, AcceptCloud, KeepLocal };
LURBIN_ENUM_NAMES(RestoreMode, Patch, AcceptCloud, KeepLocal);

/// The form that is uploaded and compared: no indentation, -1 and null left out, 0 kept.
inline constexpr JsonOptions CompactSettings{.omitDefaults = true};

class CloudPlayerInfo {
 public:
  static constexpr int Ignore = -1;
  static constexpr int RecentGameDays = 30;
  static constexpr int MaxGuessesPerGame = 64;
  static constexpr int MaxRebuiltGames = 200000;
  static constexpr const char* GameRecordsField = "GameRecords";
  static constexpr std::array<const char*, 5> MosaicShardKeys = {
      "MosaicResource.MosaicBlueShard", "MosaicResource.MosaicWarmShard", "MosaicResource.MosaicGreenShard",
      "MosaicResource.MosaicNeutralShard", "MosaicResource.MosaicDarkShard"};

  using Counts = std::optional<std::map<std::string, int>>;
  using Text = std::optional<std::string>;

  virtual ~CloudPlayerInfo() = default;

  int journeyLevelEnglish = Ignore;
  int journeyLevelPersian = Ignore;
  int marathonCurrentStreak = Ignore;
  int marathonBestStreak = Ignore;
  int marathonPlayed = Ignore;
  int coins = Ignore;
  int hearts = Ignore;
  int hints = Ignore;
  int removeLetters = Ignore;
  int skipLevels = Ignore;
  int xp = Ignore;
  int playerLevel = Ignore;
  int totalXp = Ignore;
  /// 1 while ads are removed.
  int adsPurchased = Ignore;
  /// Never captured; a payload that carries it marks every lesson done.
  int tutorialsDone = Ignore;
  /// A lesson's name to its state, for the lessons completed or skipped.
  Counts tutorials;
  Text progressionJson;
  /// The statistics without their games, which `statsGames` and `recentGameDays` count.
  Text statsJson;
  Text dailyChallengeEnglishJson;
  Text dailyChallengePersianJson;
  Text streakHistoryJson;
  Text unlockedContentJson;
  Text dailyRewardJson;
  std::optional<std::int64_t> nextFreeSpinUtcTicks;
  Text questsJson;
  Text questStreakJson;
  Text weeklyXpJson;
  Text mosaicRestorationProgressJson;
  Counts mosaicShards;
  /// "mode|result|guesses" to the number of such games.
  Counts statsGames;
  /// "mode|result|guesses|day" to the number of such games that day, for the last 30 days; a day counts from
  /// 1 January of year 1, in UTC.
  Counts recentGameDays;
  int queuedWeeklyReward = Ignore;
  int queuedWeeklyRemoveLetterReward = Ignore;
  int queuedWeeklyRevealLetterReward = Ignore;
  int queuedWeeklyShardReward = Ignore;
  int journeyTutorialSeen = Ignore;
  /// The shop's records of the products, without their members at a new record's values.
  Text purchaseRecordsJson;
  /// How many purchases were completed.
  int purchaseCount = Ignore;
  /// Until when hearts are unlimited, in UTC ticks; carried while that period runs.
  std::optional<std::int64_t> unlimitedHeartsEndUtcTicks;
  /// The mosaic's record of the pictures owned, as it is stored.
  Text mosaicCollectionJson;

  /// Carries nothing at all.
  virtual bool IsEmpty() const;
  /// Writes the snapshot into the device's records and saves them. Throws what the store or a reader throws.
  virtual void Apply(RestoreMode mode = RestoreMode::Patch) const;
  /// The same, but the writes reach the store only once all were made: when `Apply` throws, the device keeps every
  /// record as it was.
  void ApplyAllOrNothing(RestoreMode mode) const;

  /// The device as it stands now.
  static CloudPlayerInfo Capture();
  Json ToCompactValue() const { return ToJson(*this, CompactSettings); }
  std::string ToCompactJson() const { return ToCompactValue().Dump(); }

  /// Whether the prize wheel's free spin is spent and its cooldown still runs.
  static bool HasActiveFreeSpinCooldown();
  /// Adds to a resource record's "currentValue", kept within 0 and the largest int.
  static void AddToResource(std::string_view key, int amount);
  /// Extends a record's "unlimitedEndTime" by whole hours, from now when it has run out.
  static void AddUnlimitedHours(std::string_view key, int hours);

  /// The store in use; the preference store unless another was set. Null puts the preference store back.
  static ICloudSaveStore& Store();
  static void SetStore(std::shared_ptr<ICloudSaveStore> store);
  static bool StoreIsPrefs();

  void MapJson(JsonMapper& json);
};

}  // namespace Brackenhold::CloudSave
