// The prizes that the backend grants as balances: the weekly league's, the referral's, the feedback's and the duel's.
// Each is taken off the server into a counter of its own, then offered in a reward popup; a counter goes down only
// when the claim hub grants what its popup paid, so a prize outlives a kill or a change of scene.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/events/game_event.h"
#include "meta/shop/rewards/reward_events.h"
#include "social/leaderboards/screens/manager/leaderboard_context.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardPrizes {
 public:
  enum class RewardCheck { EconomyInitialized = 0, MenuLoad = 1, DuelReward = 2 };

  struct Wiring {
    Meta::Shop::ClaimOccasionalRewardGameEvent* claimOccasionalRewardGameEvent = nullptr;
    GameEventInt* onPlayerGrantedWeeklyLeaderboardTopRank = nullptr;
    /// Coins; also the template of every coin prize.
    Meta::Shop::RewardDefinition gemRewardDefinition;
    Meta::Shop::RewardDefinition removeLetterRewardDefinition;
    Meta::Shop::RewardDefinition revealLetterRewardDefinition;
    Meta::Shop::RewardDefinition shardRewardDefinition;
    std::string weeklyGemID = "WeeklyCoin";
    std::string weeklyRemoveLetterID = "WeeklyRemoveLetter";
    std::string weeklyRevealLetterID = "WeeklyRevealLetter";
    std::string weeklyShardID = "WeeklyShard";
    std::string referralCoinID = "ReferralCoin";
    std::string referralWelcomeCoinID = "ReferralWelcomeCoin";
    std::string feedbackCoinID = "FeedbackCoin";
    std::string duelCoinID = "DuelCoin";
  };

  static constexpr double MenuSummaryRefreshSeconds = 300;
  static constexpr int MaxQueued = INT_MAX;

  static constexpr std::string_view WeeklyRewardKey = "WeeklyRewardQueuedAmount";
  static constexpr std::string_view WeeklyRemoveLetterRewardKey = "WeeklyRemoveLetterRewardQueuedAmount";
  static constexpr std::string_view WeeklyRevealLetterRewardKey = "WeeklyRevealLetterRewardQueuedAmount";
  static constexpr std::string_view WeeklyShardRewardKey = "WeeklyShardRewardQueuedAmount";
  static constexpr std::string_view ReferralRewardKey = "ReferralRewardQueuedAmount";
  static constexpr std::string_view ReferralWelcomeRewardKey = "ReferralWelcomeRewardQueuedAmount";
  static constexpr std::string_view FeedbackRewardKey = "FeedbackRewardQueuedAmount";
  static constexpr std::string_view RateUsRewardKey = "RateUsRewardQueuedAmount";
  static constexpr std::string_view DuelRewardKey = "DuelRewardQueuedAmount";
  /// Followed by the economy's identifier: a decrease sent and not yet settled.
  static constexpr std::string_view DecreasingKeyPrefix = "LeaderboardPrizes.Decreasing.";

  LeaderboardPrizes(LeaderboardContext& context, Wiring wiring) : _context(context), _wiring(std::move(wiring)) {}

  /// On each load of the menu.
  void CheckForWeeklyReward();
  void OnEconomyInitializationSuccess();
  void OnDuelRewardShown();
  void ShowRateUsRewardNow();
  /// The claim hub granted a reward: what one of our popups paid comes off its counter.
  void OnRewardGranted(const Meta::Shop::RewardDefinition& reward);
  /// A new scene holds none of the popups raised before.
  void OnSceneLoaded();
  void GrantQueuedRewards(bool onMenu);

  Task<> CollectEconomyRewards(RewardCheck check);

  static int Queued(std::string_view key);
  static void QueueWeeklyReward(std::string_view key, int amount);
  static int AddToQueue(int queued, int amount);
  static int RoomInQueue(int queued);
  static int CollectableAmount(int balance, int queued);
  /// No welcome id when it is blank or the same as the referral's.
  static std::string SeparateWelcomeCurrency(const std::string& inviterCurrency, const std::string& welcomeCurrency);
  void TryRecordWeeklyLeaderboardRank(int rewardAmount);

 private:
  /// A reward copy raised in a popup of this scene and not yet granted.
  struct Waiting {
    std::string key;
    Meta::Shop::RewardDefinition reward;
  };

  Task<> RefreshEconomySummary(double maxAgeSeconds);
  Task<int> ConsumeWeeklyEconomyBalance(std::string identifier, std::string_view queueKey, std::string displayName);
  /// Adds a copy of the template for the counter's amount, unless it is empty or its popup already waits.
  bool AddQueuedReward(std::vector<Meta::Shop::RewardDefinition>& rewards, std::string_view key,
                       const Meta::Shop::RewardDefinition& reward, const std::string& source);
  void RaisePopup(std::vector<Meta::Shop::RewardDefinition> rewards, std::string_view term,
                  Ui::PanelShowMode mode = Ui::PanelShowMode::Queue);
  void GrantQueuedWeeklyRewards();
  void GrantQueuedReferralRewards();
  void GrantQueuedFeedbackRewards();
  void GrantQueuedDuelRewards();
  bool CanGrant() const;
  bool IsWaiting(std::string_view key) const;

  LeaderboardContext& _context;
  Wiring _wiring;
  bool _collectingEconomyRewards = false;
  bool _duelRewardPending = false;
  double _economySummaryAt = -1e300;
  std::vector<Waiting> _waiting;
};

}  // namespace Brackenhold::Social::Leaderboards
