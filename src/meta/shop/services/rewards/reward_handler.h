// The menu's hub for rewards that reach the player outside a level: the day's reward, the prize of the reminder
// that opened the game and the occasional prizes that any area raises. Claimed rewards are granted one a second, in
// the order they were claimed, and unlimited periods last; none is lost when the menu goes or the game is sent away,
// and what a kill leaves of the day's package is stored and granted at the next menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/analytics/analytics_events.h"
#include "foundation/events/game_event_listener.h"
#include "game/menu/open_notification_reward.h"
#include "game/records/resource_definition.h"
#include "meta/shop/rewards/reward_events.h"
#include "meta/shop/services/rewards/daily_reward.h"
#include "meta/shop/services/wheel/prize_spinner_reward_database.h"

namespace Brackenhold::Meta::Shop {

class RewardHandler final : public Component {
 public:
  struct Wiring {
    DailyRewardVariable& dailyRewardVariable;
    DailyRewardDatabase& dailyRewardDatabase;
    DailyRewardGameEvent& dailyRewardGameEvent;
    /// Raised by the daily reward's panel when the player claims.
    GameEventInt& dailyRewardClaimed;
    ClaimOccasionalRewardGameEvent& occasionalRewardGameEvent;
    Game::OpenNotificationRewardVariable& openNotificationRewardVariable;
    /// Raised after the variable above was written.
    GameEvent& openNotificationRewardGameEvent;
    /// Without it a reminder's prize is dropped, and the log says so.
    const Game::ResourceDefinition* coinResourceDefinition = nullptr;
    /// Without it a prize that the wheel saved is not offered, and the log says so every few seconds.
    const PrizeSpinnerRewardDatabase* spinnerRewardDatabase = nullptr;
    /// Without it no claim is reported.
    SendAnalyticsDesignGameEvent* designEventAnalytics = nullptr;
    ClaimRewardGameEvent& claimRewardGameEvent;
    /// Raised after every claim of the day's reward, so that the reminders can be set again.
    GameEvent& setNotification;
  };

  explicit RewardHandler(const Wiring& wiring) : _wiring(wiring) {}

  /// The streak that the panel saw is not needed: the stored one decides.
  void OnDailyRewardClaimed(int streakSeen);
  void OnOccasionalRewardClaimed(const OccasionalRewardModel& model);
  void OnNotificationRewardReceived();
  /// The claim action of the claim panel: the hub grants in turn while it is there, and anything else grants at once.
  static void RewardClaimed(const std::vector<RewardDefinition>& rewards);
  /// A prize that the wheel saved: granted before its record goes, and only while the record is still that prize's.
  void ClaimSpinnerReward(const std::string& id, const RewardDefinition& reward);
  /// Closed unclaimed, it is offered again half a second later.
  void DismissSpinnerReward(const RewardDefinition& reward);
  /// Grants everything still pending, at once.
  void HandleRewardOnDestroy();
  /// For testers: the day's reward is ready now.
  void DebugClaimReward();

  struct PendingReward {
    RewardDefinition reward;
    /// Of the day's package, whose stored record counts it paid.
    bool ofTheDay = false;
  };

  DailyReward* Model() const { return _dailyReward.get(); }
  const std::vector<PendingReward>& PendingRewards() const { return availableRewards; }

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnActivated() override;
  void Tick() override { ShowPendingSpinnerReward(); }
  void OnDeactivated() override;
  void OnDestroyed() override;
  /// The system may end a game in the background without a word: what the player claimed is granted before that.
  void OnAppPaused(bool isPaused) override;

  void Claim(const std::vector<RewardDefinition>& rewards);
  void RestartGrants();
  Routine ShowRewards();
  void GrantAllPending();
  void Grant(const PendingReward& pending);
  void CountDailyRewardPaid();
  /// The rest of a day whose grants a kill cut short, at once.
  void GrantWhatAnEndedGameOwed();
  /// Copied, as a fill of remote configuration may rebuild the list meanwhile; shards wait for the mosaic to open.
  /// Unlimited periods last, as the hub grants them.
  std::vector<RewardDefinition> PackageInGrantOrder(int claimedStreak) const;
  void SendDesignEvent(const std::string& rewardName, int claimedStreak) const;
  /// Offers a prize that the wheel saved once the wheel has stopped and the menu is ready for it.
  void ShowPendingSpinnerReward();
  void LookForSpinnerRewardIn(double seconds);
  /// The reminder's prize that waits for its panel; none when what is stored cannot be read, which is set aside.
  Pelm::Config::NotificationData WaitingNotificationReward();
  void ConsumeNotificationRewardIfValid(Pelm::Config::NotificationData data, const std::string& source);
  std::optional<RewardDefinition> CreateRewardFromNotification(int amount);
  Routine ShowNotificationRewardPanel(Pelm::Config::NotificationData data, OccasionalRewardModel model);

  Wiring _wiring;
  GameEventListenerInt* _dailyRewardGameEventListener = nullptr;
  ClaimOccasionalRewardGameEventListener* onOccasionalRewardGameEventListener = nullptr;
  GameEventListener* _openNotificationRewardGameEventListener = nullptr;
  std::unique_ptr<DailyReward> _dailyReward;
  /// Claimed and not yet granted.
  std::vector<PendingReward> availableRewards;
  RoutineHandle _showRewardRoutine;
  bool _spinnerRewardShown = false;
  bool _spinnerRewardClaiming = false;
  /// This menu has asked for the claim panel of the opening notification's prize.
  bool _notificationRewardOffered = false;
  /// Unscaled seconds since start.
  double _nextSpinnerRecoveryAttempt = 0;
  static inline PerRun<Handle<RewardHandler>> _current;
};

/// The handler on a node of its own under `root`, wired to the game's reward events, the daily reward's record and
/// the shipped databases.
RewardHandler& AddRewardHandler(Node& root);

}  // namespace Brackenhold::Meta::Shop
