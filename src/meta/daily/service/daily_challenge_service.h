// Decides which day is today for the daily challenge and guards it against a clock set back; tells for every day of
// the calendar what the player may do; hands the chosen challenge to the daily mode and records its wins; and keeps
// the monthly badges: their status, what they grant, and their claim. It owns no screen. The level manager starts and
// ticks it, the daily mode reports to it, and the calendar, the badge screens and the result views ask it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/data/config/economy_config.h"
#include "engine/core/date_time.h"
#include "game/records/game_mode.h"
#include "game/records/language_type.h"
#include "meta/daily/badges/daily_challenge_collectible_database.h"
#include "meta/daily/badges/daily_challenge_collectible_tier.h"
#include "meta/daily/daily_challenge_selection_data.h"
#include "meta/daily/progress/daily_challenge_progress.h"
#include "meta/daily/words/daily_words_database.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Meta::Daily {

enum class DailyChallengeSlot { None = 0, Normal = 1, Plus = 2 };
LURBIN_ENUM_NAMES(DailyChallengeSlot, None, Normal, Plus);

/// What the calendar offers for a day.
enum class DailyChallengeActionType { None = 0, Unavailable = 1, FreePlay = 2, ExpiredByCoinOrAd = 3, Completed = 4 };

/// How the calendar colours a day.
enum class CalendarDayState { Expired = 0, Available = 1, CompletedNormal = 2, CompletedPlus = 3, Unavailable = 4 };

struct DailyChallengeActionInfo {
  DailyChallengeActionType actionType = DailyChallengeActionType::None;
  /// None for Unavailable and Completed.
  DailyChallengeSlot targetSlot = DailyChallengeSlot::None;
  /// The day's record, made when it was missing; null only without a record.
  DailyChallengeDayProgress* dayProgress = nullptr;
};

/// Worked out from the days of one month, with the claims copied from the record.
struct DailyChallengeMonthlyCollectibleStatus {
  std::string monthKey;
  int normalWins = 0;
  /// Days of the month that the word table has, those still ahead included.
  int normalChallengeCount = 0;
  int plusWins = 0;
  int plusChallengeCount = 0;
  bool bronzeBadgeEarned = false;
  bool silverBadgeEarned = false;
  bool goldBadgeEarned = false;
  bool plusBronzeBadgeEarned = false;
  bool plusSilverBadgeEarned = false;
  bool plusGoldBadgeEarned = false;

  bool operator==(const DailyChallengeMonthlyCollectibleStatus&) const = default;
};

using LanguageVariableOf = VariableGeneric<Game::LanguageModel>;

class DailyChallengeService {
 public:
  static constexpr int StartYear = 2026;
  static constexpr int StartMonth = 3;
  static constexpr int StartDay = 21;
  static constexpr int BronzeWinRequirement = 3;
  static constexpr int SilverWinRequirement = 10;
  /// Where the day turns for a language written right to left: a fixed +03:30, without daylight saving.
  static constexpr TimeSpan kRegionalOffset = TimeSpan::FromMinutes(3 * 60 + 30);
  static constexpr const char* kTrustedDateKeyPrefix = "DailyChallenge_LastTrustedDateTicks_";
  static constexpr const char* kOlderPersianTrustedDateKey = "DailyChallenge_LastTrustedDateTicks_Persian_Tehran";

  /// What the level manager binds once it has started.
  struct Bindings {
    DailyChallengeProgressVariable& progress;
    DailyChallengeSelectionVariable& selection;
    Game::GameModeVariable& gameMode;
    LanguageVariableOf& language;
    const DailyWordsDatabase& words;
    const DailyChallengeCollectibleDatabase& collectibles;
    Shop::ClaimRewardGameEvent& claimReward;
    /// One per resource that a badge chest may hold.
    std::vector<Shop::RewardDefinition> rewardTemplates;
  };

  // The day and the record.
  static void Initialize(Bindings bindings);
  static bool IsInitialized();
  /// Reads the current language's record from the store again.
  static void ReloadProgress();
  static void RefreshTrustedToday();
  /// The cheap form for every frame: the full refresh only when the day changed or the clock stands behind.
  static void RefreshTrustedTodayIfNeeded();
  static DateTime StartDateUtc();
  static DateTime TrustedToday();
  static bool IsDeviceTimeSuspicious();
  static bool IsPersianLanguage();
  /// Today of the bound language, trusted; of another variable, as its clock says.
  static int GetCurrentDayIndex(LanguageVariableOf& language);
  static DateTime DateOfDay(int dayIndex);
  static int DayIndexOf(DateTime date);
  static DateTime GetChallengeTodayDate(const Game::LanguageModel* language);
  /// Today at the fixed offset where the day turns for a language written right to left.
  static DateTime GetRegionalTodayDate();
  /// The date of the last challenge chosen, when it can still be played.
  static std::optional<DateTime> TryGetLastSelectedChallengeDate();
  /// The latest day that has a challenge and is not after today.
  static std::optional<DateTime> TryGetLastAvailableChallengeDate();
  /// Never makes the day.
  static DailyChallengeDayProgress* GetProgress(int dayIndex);
  static void RefreshFreeChallengeStatus();
  static void RecordCompletion(int dayIndex, bool isPlus);
  static CalendarDayState CalculateCalendarState(DateTime date, const DailyChallengeDayProgress* day);
  static DailyChallengeActionInfo GetActionInfo(DateTime date, int dayIndex);
  /// Spends today's free play when due, writes the selection and switches to the daily mode.
  static bool PrepareChallenge(DateTime date, int dayIndex, DailyChallengeSlot slot, std::string month, std::string day,
                               int cost);
  static void SetDailyChallengeMode();
  static void ClearDailyChallengeMode();
  /// The slot holds a game that was started and can go on. A save whose last guess found the word is never spent: it
  /// is won once its board is rebuilt.
  static bool HasUnfinishedSave(const DailyChallengeDayProgress* day, DailyChallengeSlot slot);
  static DailyChallengeSlot ResolveTargetSlot(const DailyChallengeDayProgress* day);
  static bool IsFreePlayUsed(const DailyChallengeDayProgress* day, DailyChallengeSlot slot);
  static void MarkFreePlayUsed(DailyChallengeDayProgress& day, DailyChallengeSlot slot);
  /// The bound record, or null before the service is bound.
  static DailyChallengeProgress* Progress();
  static const DailyWordsDatabase* Words();

  // The monthly badges.
  /// "en_2026-11", or "fa_1405-08" for a language written right to left.
  static std::string GetMonthKey(DateTime date);
  static DailyChallengeMonthlyCollectibleStatus GetMonthlyCollectibleStatus(DateTime date);
  static DailyChallengeMonthlyCollectibleStatus GetMonthlyCollectibleStatus(const std::string& monthKey);
  static DailyChallengeMonthlyCollectibleStatus GetMonthlyCollectibleStatusCached(const std::string& monthKey);
  static std::map<std::string, DailyChallengeMonthlyCollectibleStatus> GetMonthlyCollectibleStatusesCached(
      const std::vector<std::string>& monthKeys);
  static void RefreshMonthlyCollectibles();
  static void RequestMonthlyCollectiblesRefresh(int dayIndex);
  /// Recomputes the months that a win touched; every frame, and before the win view reads its month.
  static void ProcessDeferredUpdates();
  /// Whether the wins reach the tier, claimed or not.
  static bool IsCollectibleAvailable(const DailyChallengeMonthlyCollectibleStatus& status,
                                     DailyChallengeCollectibleTier tier, bool isPlus);
  static bool IsBadgeClaimed(const DailyChallengeMonthlyCollectibleProgress& month, DailyChallengeCollectibleTier tier,
                             bool isPlus);
  static void SetBadgeClaimed(DailyChallengeMonthlyCollectibleProgress& month, DailyChallengeCollectibleTier tier,
                              bool isPlus);
  static bool IsBadgeClaimed(const DailyChallengeMonthlyCollectibleStatus& status, DailyChallengeCollectibleTier tier,
                             bool isPlus);
  /// The chest of a badge, Plus amounts multiplied and rounded up; none when the tier has no rewards.
  static std::optional<std::vector<Pelm::Config::DailyChallengeRewardModel>> GetResourceReward(
      DailyChallengeCollectibleTier tier, bool isPlus);
  static const std::vector<Pelm::Config::DailyChallengeBadgeRewardTierModel>& BadgeRewardTiers();
  static const DailyChallengeCollectibleRewardDefinition* GetCollectibleReward(const std::string& monthKey,
                                                                               DailyChallengeCollectibleTier tier);
  static const Material* GetCollectibleBadgeMaterial(DailyChallengeCollectibleTier tier);
  /// Claims and grants once; stores the claim before granting.
  static bool TryClaimBadge(const std::string& monthKey, DailyChallengeCollectibleTier tier, bool isPlus);
  static int GetEarnedBadgeCount();
  struct YearBounds {
    int smallest = 0;
    int largest = 0;
  };
  /// The years that have badge art in that calendar.
  static std::optional<YearBounds> TryGetCollectibleYearBounds(bool isPersian);
  static std::optional<int> TryParseMonthKeyYear(const std::string& monthKey, bool isPersian);

 private:
  static std::string TrustedDateKey();
  struct TrustedDate {
    DateTime date;
    bool isSuspicious = false;
  };
  static TrustedDate GetTrustedToday(DateTime challengeToday);
  static void EnsureProgress();
  static void EnsureProgressCacheIsCurrent();
  static void RebuildProgressCache();
  static DailyChallengeDayProgress* GetOrCreateDayProgress(int dayIndex);
  static void SaveProgress();
  static void ReloadProgressIfStorageWasCleared();
  static DailyChallengeMonthlyCollectibleStatus CalculateMonthlyCollectibleStatus(const std::string& monthKey);
  static std::map<std::string, DailyChallengeMonthlyCollectibleStatus> CalculateMonthlyCollectibleStatuses(
      const std::vector<std::string>& monthKeys);
  static void ApplyPersistedCollectibleProgress(DailyChallengeMonthlyCollectibleStatus& status);
  /// The first template that grants `type`; null when none does.
  static const Shop::RewardDefinition* FindRewardTemplate(Game::ResourceType type);
  static std::optional<std::vector<Shop::RewardDefinition>> TryCreateClaimRewards(
      const std::vector<Pelm::Config::DailyChallengeRewardModel>& chest, const std::string& source);
};

}  // namespace Brackenhold::Meta::Daily
