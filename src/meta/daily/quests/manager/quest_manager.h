// The one owner of the daily quests: it picks one quest per tier for each local day, keeps them live and stored,
// moves them on from the game's events, pays out a claimed quest, refreshes a tier on request and keeps the streak.
// Screens never call it: they read the live list, the streak and the badge count, and ask through event assets.
#pragma once

#include <any>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "meta/daily/quests/manager/quest_subscription.h"
#include "meta/daily/quests/quest_definition.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/daily/quests/quest_save_data.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Daily {

class QuestManager final : public Component {
 public:
  struct Wiring {
    QuestDatabase database;
    /// Every milestone of the streak gives this list.
    std::vector<Meta::Shop::RewardDefinition> milestoneRewards;
    /// By the names that the definitions give.
    QuestListeners listeners;
    /// Reload and check the day when the app comes back into focus.
    bool resetOnApplicationFocus = true;
  };

  static constexpr const char* SaveID = "Quests";
  static constexpr double QuestCheckInterval = 5.0;

  explicit QuestManager(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// The device's local date now, as "yyyy-MM-dd".
  static std::string TodayKey();
  static std::string ActiveTodayKey() { return TodayKey(); }
  static int DaysBetween(const std::string& fromDateKey, const std::string& toDateKey);

  /// At start-up, once the content manager can tell whether the quests are open.
  void Initialize();
  const CurrentQuests& GetActiveQuests() const { return currentQuestsVariable->Value(); }
  bool TryClaimQuest(const std::string& questId);
  bool ResetQuestInTier(int tierIndex);
  /// After the cloud save wrote a restored "Quests".
  void ReloadAfterCloudRestore();
  void HandleQuestEvent(const std::string& questId, const std::any& payload);
  /// Runs the handler that the definition names, by its exact name.
  static void InvokeQuestHandler(const QuestDefinition& definition, QuestData& quest, const std::any& payload);

  // The streak.
  void ValidateStreakForMissedDays();
  bool IsDayFullyCompletedAndClaimed(const std::string& dayKey) const;
  bool EvaluateDayCompletionAndUpdateStreak(const std::string& dayKey, bool validateMissedDays, int& reachedMilestone);
  bool EvaluateDayCompletionAndUpdateStreak();
  void ResetCycleProgressForNewDayIfNeeded(const std::string& newDayKey);
  void GrantStreakMilestoneReward(int reachedMilestone);
  static void SendQuestStreakMilestoneDesignEvent(int reachedMilestone);

  bool IsQuestUnlocked() const { return _isQuestUnlocked; }

 private:
  /// What a claim still owes, paid one reward at a time.
  struct OwedClaim {
    int id = 0;
    std::string questId;
    std::deque<Meta::Shop::RewardDefinition*> rewards;
  };

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnAppFocusChanged(bool hasFocus) override;
  void OnAppPaused(bool isPaused) override;

  void CheckIsQuestUnlocked();
  void UpdateContentUnlock(bool unlocked);
  bool HasValidTodaySelection(const std::string& today) const;
  bool ResetIfNewDay();
  /// Every few seconds, while the quests are open: a day that began meanwhile resets them.
  Routine LookForANewDay();
  std::vector<QuestData> PickDailyQuests(const std::string& today);
  std::vector<const QuestDefinition*> Shuffled(int tierIndex);
  QuestData NewQuest(const QuestDefinition& definition, int tierIndex, const std::string& today);

  Game::LanguageType ControlValueLanguage() const;
  std::string PickControlValue(const std::optional<std::vector<std::string>>& values, int requiredLength);
  void InitializeControlValues(const QuestDefinition& definition, QuestData& quest);
  void ApplyLocalizedControlValue(QuestData& quest) const;
  bool SynchronizeQuest(QuestData& quest, Game::LanguageType language);
  void SynchronizeLocalizedControlValues();
  void HandleLanguageChanged(bool changed);

  void LoadQuests();
  void SaveQuests();
  void HandleQuestInfo();
  void PublishList();

  void SetupListenersForOpenQuests();
  /// None while the quests are locked, or for a listener that cannot drive a quest.
  std::optional<Subscription> SubscribeToGameEventListener(const std::string& listenerName, const std::string& questId);
  /// Keeps the quest's subscription, in place of any earlier one.
  void Subscribe(const QuestDefinition& definition);
  void Unsubscribe(const std::string& questId);
  void UnsubscribeAll();

  Routine PayOut(int claimId);
  void GrantOwedNow();
  /// What a claim pays, in the order of the quest's list.
  static std::deque<Meta::Shop::RewardDefinition*> RewardsOf(const QuestDefinition& definition);
  /// The rest of the claims that a game ended before they had paid out.
  void PayWhatAnEndedGameOwed();
  /// The stored record of the claim's payout: one more reward paid.
  static void CountPaid(const std::string& questId);
  static void Grant(Meta::Shop::RewardDefinition& reward);

  void StoreStreak(const DailyQuestStreakData& streak);
  static DailyQuestStreakData Streak();

  Wiring _wiring;
  bool _isQuestUnlocked = false;
  std::map<std::string, Subscription, std::less<>> _subscriptionsByQuestId;
  /// Seeded from the run's stream: picks are not tied to the day.
  RandomSource _rng{0};
  std::vector<OwedClaim> _owed;
  int _nextClaimId = 0;
};

}  // namespace Brackenhold::Meta::Daily
