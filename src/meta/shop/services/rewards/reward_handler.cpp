#include "meta/shop/services/rewards/reward_handler.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "foundation/acquisition/ua_milestones.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"
#include "foundation/scene_names.h"
#include "game/menu/menu_controller.h"
#include "game/resources/resource_definitions.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/mosaic/model/mosaic_shard_reward_definition.h"
#include "meta/shop/rewards/reward_claim_view_data.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Shop {
namespace {

using Pelm::Config::NotificationData;
using Pelm::Config::NotificationPrize;

constexpr double kSecondsBetweenGrants = 1;
/// A wheel's turn ends in a tween with no event of its own: while one turns, the look comes at least this often.
constexpr double kSecondsBetweenLooksWhileTheWheelTurns = 0.1;

bool IsMenuActive() { return Scenes::Active().name == SceneNames::kMenu; }

bool IsLockedShards(const RewardDefinition& reward) {
  return Mosaic::IsShardReward(reward) && !Mosaic::MosaicShardRewardAdapter::ShouldDisplay(&reward);
}

/// Every prize shown here comes by itself, as the menu opens or an answer arrives, never from a tap: it readies out of
/// sight first.
void ShowClaimPanel(RewardClaimViewData data, Ui::PanelShowMode mode) {
  Ui::PanelShowRequest show(Ui::LurbinPanelIds::CLAIMREWARDVIEW, std::move(data), mode);
  show.readiesUnseen = true;
  Ui::PanelSignals::ShowPanel->Dispatch(show);
}

}  // namespace

void RewardHandler::OnCreated() {
  // The look for the wheel's saved prize watches the states of other areas, which change only in frames that run; its
  // own waits ask for their frames.
  TickOnlyInFramesThatRun();
  *_current = this;
  DailyRewardVariable& variable = _wiring.dailyRewardVariable;
  variable.SetAsideIfUnreadable();
  if (!variable.Load()) {
    const std::int64_t now = Time::UtcTicks();
    variable.SetValue({.lastClaimedTimestamp = now, .nextClaimedTimestamp = now, .lastOpenedTimestamp = now});
  }
  _dailyReward = std::make_unique<DailyReward>(variable, _wiring.dailyRewardDatabase, _wiring.dailyRewardGameEvent);
  GrantWhatAnEndedGameOwed();
  // Listeners hear while the hub is active, so deactivation unsubscribes them before the pending rewards are granted.
  _dailyRewardGameEventListener = &Listen(this, _wiring.dailyRewardClaimed, &RewardHandler::OnDailyRewardClaimed);
  onOccasionalRewardGameEventListener =
      &Listen(this, _wiring.occasionalRewardGameEvent, &RewardHandler::OnOccasionalRewardClaimed);
  _openNotificationRewardGameEventListener =
      &Listen(this, _wiring.openNotificationRewardGameEvent, &RewardHandler::OnNotificationRewardReceived);
}

void RewardHandler::OnStarted() { ConsumeNotificationRewardIfValid(WaitingNotificationReward(), "OnStarted"); }

void RewardHandler::OnActivated() {
  // Before the menu's entry is announced, which opens a ready reward: one that came ready while the game was closed
  // opens at the first visit, not at the next.
  _dailyReward->CheckIsCurrentStreakAvailable();
  // The day's reward becomes ready at a whole second, midnight.
  StartRoutine(AtEveryWallClockSecond({this, [this] { _dailyReward->CheckIsCurrentStreakAvailable(); }}));
}

void RewardHandler::OnDeactivated() { HandleRewardOnDestroy(); }

void RewardHandler::OnDestroyed() {
  _dailyReward.reset();
  if (_current->Get() == this) *_current = nullptr;
}

void RewardHandler::OnAppPaused(bool isPaused) {
  if (isPaused) HandleRewardOnDestroy();
}

void RewardHandler::HandleRewardOnDestroy() {
  StopRoutine(_showRewardRoutine);
  GrantAllPending();
}

void RewardHandler::GrantAllPending() {
  // Each is taken off the list before it is granted, so that a grant that fails cannot be granted twice.
  for (const PendingReward& pending : std::exchange(availableRewards, {})) Grant(pending);
}

void RewardHandler::Grant(const PendingReward& pending) {
  _wiring.claimRewardGameEvent.Raise(pending.reward);
  if (pending.ofTheDay) CountDailyRewardPaid();
}

// In the frame of the grant, so that a kill leaves the record and the balances agreeing.
void RewardHandler::CountDailyRewardPaid() {
  if (std::ranges::none_of(availableRewards, &PendingReward::ofTheDay)) {
    return Prefs::DeleteKey(unpaidDailyReward->SaveID());
  }
  UnpaidDailyRewardModel unpaid = unpaidDailyReward->Value();
  ++unpaid.paid;
  unpaidDailyReward->SetValue(unpaid);
}

void RewardHandler::GrantWhatAnEndedGameOwed() {
  unpaidDailyReward->SetAsideIfUnreadable();
  const UnpaidDailyRewardModel* unpaid = unpaidDailyReward->Load();
  if (!unpaid) return;
  const std::vector<RewardDefinition> package = PackageInGrantOrder(unpaid->claimedStreak);
  const auto paid = std::clamp<std::ptrdiff_t>(unpaid->paid, 0, std::ssize(package));
  Prefs::DeleteKey(unpaidDailyReward->SaveID());  // in the frame of the grants, so that they are made once
  MyDebug::Verbose("Granting {} rewards of day {} that an ended game owed.", std::ssize(package) - paid,
                   unpaid->claimedStreak + 1);
  for (auto reward = package.begin() + paid; reward != package.end(); ++reward)
    _wiring.claimRewardGameEvent.Raise(*reward);
}

std::vector<RewardDefinition> RewardHandler::PackageInGrantOrder(int claimedStreak) const {
  const std::vector<RewardPackageModel>& packages = _wiring.dailyRewardDatabase.DailyRewards;
  if (packages.empty() || claimedStreak < 0) return {};
  std::vector<RewardDefinition> package = Mosaic::MosaicShardRewardAdapter::FilterForDisplay(
      packages[static_cast<std::size_t>(claimedStreak) % packages.size()].rewards);
  std::ranges::stable_partition(package, [](const RewardDefinition& reward) { return !reward.isUnlimitedPeriod; });
  return package;
}

void RewardHandler::RestartGrants() {
  StopRoutine(_showRewardRoutine);
  _showRewardRoutine = StartRoutine(ShowRewards());
}

Routine RewardHandler::ShowRewards() {
  std::size_t i = 0;
  while (i < availableRewards.size()) {
    if (availableRewards[i].reward.isUnlimitedPeriod) {
      ++i;
      continue;
    }
    const PendingReward pending = availableRewards[i];
    availableRewards.erase(availableRewards.begin() + static_cast<std::ptrdiff_t>(i));
    Grant(pending);
    co_await Delay(kSecondsBetweenGrants);
  }
  GrantAllPending();
}

void RewardHandler::Claim(const std::vector<RewardDefinition>& rewards) {
  for (const RewardDefinition& reward : rewards) availableRewards.push_back({reward});
  RestartGrants();
}

void RewardHandler::RewardClaimed(const std::vector<RewardDefinition>& rewards) {
  if (RewardHandler* hub = _current->Get(); hub && hub->IsActiveAndEnabled()) return hub->Claim(rewards);
  for (const RewardDefinition& reward : rewards) claimRewardGameEvent->Raise(reward);
}

void RewardHandler::OnOccasionalRewardClaimed(const OccasionalRewardModel& model) {
  ShowClaimPanel({.rewards = model.Rewards, .onClaimed = {&RewardHandler::RewardClaimed}, .term = model.term},
                 model.showMode);
}

void RewardHandler::OnDailyRewardClaimed(int /*streakSeen*/) {
  const std::vector<RewardPackageModel>& packages = _wiring.dailyRewardDatabase.DailyRewards;
  if (!_dailyReward || packages.empty()) {
    return MyDebug::LogWarning("Daily reward claim ignored because the reward database is unavailable.");
  }
  if (_dailyReward->CurrentStreak() < 0) {
    return MyDebug::LogWarning("Daily reward claim ignored because the reward package is invalid.");
  }
  const std::optional<int> claimedStreak = _dailyReward->TryClaim();
  if (!claimedStreak) return MyDebug::Verbose("Daily reward claim ignored because no reward is ready.");
  _wiring.setNotification.Raise();
  // The record follows one day: the rest of an earlier one still paying out is granted first, at once.
  if (std::ranges::any_of(availableRewards, &PendingReward::ofTheDay)) GrantAllPending();
  const std::vector<RewardDefinition> package = PackageInGrantOrder(*claimedStreak);
  if (!package.empty()) unpaidDailyReward->SetValue({.claimedStreak = *claimedStreak});
  for (const RewardDefinition& reward : package) availableRewards.push_back({reward, /*ofTheDay=*/true});
  SendDesignEvent("dailyReward", *claimedStreak);
  UaMilestones::ReportDailyRewardClaimed(*claimedStreak + 1);
  RestartGrants();
}

void RewardHandler::SendDesignEvent(const std::string& rewardName, int claimedStreak) const {
  if (!_wiring.designEventAnalytics) return;
  _wiring.designEventAnalytics->Raise({.costumFIelds = {{"claimedStreak", claimedStreak}, TimestampField()},
                                       .steps = {AnalyticsDesignEventPrefix::UserInteraction, rewardName}});
}

void RewardHandler::DebugClaimReward() { _dailyReward->DEBUG_ForceRewardReady(); }

void RewardHandler::OnNotificationRewardReceived() {
  ConsumeNotificationRewardIfValid(WaitingNotificationReward(), "OnNotificationRewardReceived");
}

NotificationData RewardHandler::WaitingNotificationReward() {
  _wiring.openNotificationRewardVariable.SetAsideIfUnreadable();
  return _wiring.openNotificationRewardVariable.Value();
}

void RewardHandler::ConsumeNotificationRewardIfValid(NotificationData data, const std::string& source) {
  if (data.notificationPrize == NotificationPrize::None || data.prizeAmount <= 0) return;
  MyDebug::Verbose("Notification reward consumed from {}.", source);
  std::optional<RewardDefinition> reward = CreateRewardFromNotification(data.prizeAmount);
  if (!reward) return;
  OccasionalRewardModel model{.Rewards = {std::move(*reward)},
                              .term = Localization::Translate("Msg/ReturnNotificationPrizeReady")};
  StartRoutine(ShowNotificationRewardPanel(std::move(data), std::move(model)));
}

std::optional<RewardDefinition> RewardHandler::CreateRewardFromNotification(int amount) {
  if (!_wiring.coinResourceDefinition) {
    MyDebug::LogWarning("RewardHandler: _coinResourceDefinition is not assigned.");
    Prefs::DeleteKey(_wiring.openNotificationRewardVariable.SaveID());
    return std::nullopt;
  }
  return RewardDefinition{.Resource = _wiring.coinResourceDefinition,
                          .amount = amount,
                          .analyticsReason = "reward",
                          .analyticSource = "notification"};
}

// The prize stays in the variable until its panel hands it over: a request that the menu drops before the panel
// shows it, as the restart after an answer to the account's question drops one queued behind that question, leaves
// the prize for the next menu. A panel that has shown it pays it even when the scene goes, and that claim clears it.
// The start and the reminder's event may both ask for the same prize: this menu asks for its panel once.
Routine RewardHandler::ShowNotificationRewardPanel(NotificationData data, OccasionalRewardModel model) {
  co_await WaitUntil([] { return Game::MenuController::SplashFinished(); });
  if (!IsMenuActive()) {
    MyDebug::Verbose("Notification reward panel canceled: active scene is not Menu.");
    co_return;
  }
  if (_notificationRewardOffered || WaitingNotificationReward() != data) co_return;
  _notificationRewardOffered = true;
  // The variable outlives the menu, whose panel may claim as it goes. It is emptied in the frame of the grant, so
  // that a kill leaves the prize either waiting or paid.
  const auto claimed = [prize = &_wiring.openNotificationRewardVariable](const std::vector<RewardDefinition>& rewards) {
    Prefs::DeleteKey(prize->SaveID());
    RewardClaimed(rewards);
  };
  ShowClaimPanel({.rewards = model.Rewards,
                  .onClaimed = Delegate<std::vector<RewardDefinition>>::Unowned(claimed),
                  .term = model.term},
                 model.showMode);
}

void RewardHandler::LookForSpinnerRewardIn(double seconds) {
  _nextSpinnerRecoveryAttempt = Time::UnscaledElapsed() + seconds;
}

void RewardHandler::ShowPendingSpinnerReward() {
  if (_spinnerRewardShown) return;
  const double untilTheNextLook = _nextSpinnerRecoveryAttempt - Time::UnscaledElapsed();
  if (untilTheNextLook > 0) return WakeIn(untilTheNextLook);
  if (PrizeSpinnerPendingReward::IsAnimationInProgress()) return WakeIn(kSecondsBetweenLooksWhileTheWheelTurns);
  if (!Game::MenuController::SplashFinished() || !IsMenuActive()) return;
  PrizeSpinnerPendingReward::Snapshot saved;
  if (!PrizeSpinnerPendingReward::TryGet(saved)) return;
  if (!_wiring.spinnerRewardDatabase) {
    MyDebug::LogError("RewardHandler needs a spinner reward database and claim event to recover saved spins.");
    return LookForSpinnerRewardIn(5);
  }
  if (!Scenes::Find<Ui::VexaPanelManager>()) return LookForSpinnerRewardIn(1);
  RewardDefinition reward;
  try {
    reward = _wiring.spinnerRewardDatabase->CreateReward(saved.type, saved.amount);
  } catch (const std::exception& error) {
    MyDebug::LogError("Cannot restore saved spinner reward: {0}", error.what());
    return LookForSpinnerRewardIn(5);
  }
  // Shards for a mosaic that is still locked stay saved until it opens.
  if (IsLockedShards(reward)) return LookForSpinnerRewardIn(1);
  _spinnerRewardShown = true;
  try {
    const std::string term =
        Localization::TryTranslate("Spinner/RewardDescription").value_or("Your spinner prize is ready to claim!");
    ShowClaimPanel({.rewards = {reward},
                    .onClaimed = {this, [this, id = saved.id, reward](
                                            const std::vector<RewardDefinition>&) { ClaimSpinnerReward(id, reward); }},
                    .onDismissed = {this, [this, reward] { DismissSpinnerReward(reward); }},
                    .term = term,
                    .titleTerm = "Spinner/RewardTitle"},
                   Ui::PanelShowMode::Stack);
  } catch (const std::exception& error) {
    MyDebug::LogError("Could not show saved spinner reward: {0}", error.what());
    DismissSpinnerReward(reward);
    LookForSpinnerRewardIn(5);
  }
}

void RewardHandler::ClaimSpinnerReward(const std::string& id, const RewardDefinition& reward) {
  if (_spinnerRewardClaiming) return;
  PrizeSpinnerPendingReward::Snapshot saved;
  if (!PrizeSpinnerPendingReward::TryGet(saved) || saved.id != id || IsLockedShards(reward)) {
    // Another prize, or none: whatever record there is stays, and is offered at the next look.
    _spinnerRewardShown = false;
    return LookForSpinnerRewardIn(0.5);
  }
  _spinnerRewardClaiming = true;
  try {
    // Granted first: a game that ends in between offers the prize again rather than lose it.
    _wiring.claimRewardGameEvent.Raise(reward);
    PrizeSpinnerPendingReward::Remove(id);
  } catch (const std::exception& error) {
    MyDebug::LogError("Could not claim saved spinner reward: {0}", error.what());
    LookForSpinnerRewardIn(5);
  }
  _spinnerRewardShown = false;
  _spinnerRewardClaiming = false;
}

void RewardHandler::DismissSpinnerReward(const RewardDefinition& /*reward*/) {
  _spinnerRewardShown = false;
  LookForSpinnerRewardIn(0.5);
}

RewardHandler& AddRewardHandler(Node& root) {
  return root.AddChild("RewardHandler")
      .Add<RewardHandler>({.dailyRewardVariable = *dailyRewardVariable,
                           .dailyRewardDatabase = *dailyRewardDatabase,
                           .dailyRewardGameEvent = *dailyRewardGameEvent,
                           .dailyRewardClaimed = *dailyRewardClaimed,
                           .occasionalRewardGameEvent = *claimOccasionalRewardGameEvent,
                           .openNotificationRewardVariable = *Game::openNotificationRewardVariable,
                           .openNotificationRewardGameEvent = *Game::openNotificationRewardGameEvent,
                           .coinResourceDefinition = &Game::DefinitionOf(Game::ResourceType::Coin),
                           .spinnerRewardDatabase = &PrizeSpinnerRewardDatabase::Shipped(),
                           .designEventAnalytics = &*sendAnalyticsDesignGameEvent,
                           .claimRewardGameEvent = *claimRewardGameEvent,
                           .setNotification = *Game::setupNotificationsGameEvent});
}

}  // namespace Brackenhold::Meta::Shop
