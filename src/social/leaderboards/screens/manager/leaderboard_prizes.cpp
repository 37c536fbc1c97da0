/*
 * Moves prize balances from the backend economy into counters in the local prefs and offers the
 * counted amounts in claim popups. A menu load first shows what is already queued, then collects:
 * for each prize it stores a record of the decrease, takes the balance off the server, adds the
 * amount to the counter and finally shows the popups. A counter falls only when a granted reward
 * matches an entry in `_waiting`, so an unclaimed prize is offered again later.
 * `_collectingEconomyRewards` keeps collections from overlapping, and `_waiting` keeps a key from
 * having two open popups.
 */
#include "social/leaderboards/screens/manager/leaderboard_prizes.h"

#include <algorithm>

#include "backend/core/errors/failures.h"
#include "backend/data/config/leaderboard_config.h"
#include "backend/data/economy/economy.h"
#include "backend/data/economy/economy_exception.h"
#include "backend/data/economy/economy_prefs.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"
#include "foundation/scene_names.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

namespace Economy = Pelm::Economy;
using Meta::Shop::RewardDefinition;

constexpr const char* kRewardReason = "reward";

bool OnMenuScene() { return Scenes::Active().name == SceneNames::kMenu; }

template <class Holding>
int BalanceOf(const std::vector<Holding>& holdings, const std::string& identifier) {
  const auto found = std::ranges::find(holdings, identifier, &Holding::Identifier);
  return found == holdings.end() ? 0 : found->Balance;
}

/// A decrease sent and not yet settled: the balance it takes from and the amount. Stored before the request, so that
/// a kill or an answer lost after the server took the balance still pays the prize at the next check.
struct Decreasing {
  int before = 0;
  int amount = 0;

  LURBIN_JSON(before, amount)
};

std::string DecreasingKey(const std::string& identifier) {
  return std::string(LeaderboardPrizes::DecreasingKeyPrefix) + identifier;
}

/// None for a record that cannot be read or takes more than it had, which is dropped.
std::optional<Decreasing> StoredDecreasing(const std::string& identifier) {
  const std::string key = DecreasingKey(identifier);
  if (!Prefs::HasKey(key)) return std::nullopt;
  const std::optional<Decreasing> stored = TryFromJsonText<Decreasing>(Prefs::GetString(key));
  if (stored && stored->amount >= 1 && stored->before >= stored->amount) return stored;
  Prefs::DeleteKey(key);
  return std::nullopt;
}

/// Whether the server took the decrease, by a fresh summary; none while the summary cannot be read.
Task<std::optional<bool>> WasTaken(std::string identifier, Decreasing decreasing) {
  // Without a readable summary the answer stays open, and callers keep the stored record so that
  // the next check can decide.
  if (co_await Pelm::Core::FailureOf(Economy::GetSummary(true))) co_return std::nullopt;
  // An identifier is a currency or an item, and reads as 0 in the other list.
  const int now = BalanceOf(Economy::EconomyPrefs::VirtualCurrencies(), identifier) +
                  BalanceOf(Economy::EconomyPrefs::InventoryItems(), identifier);
  // For a decrease of 50 from a balance of 50, a fresh balance of 0 counts as taken and one of 50
  // as not taken.
  co_return now <= decreasing.before - decreasing.amount;
}

/// The decrease forgotten and the prize queued in one write, so that a kill pays it once.
void Settle(std::string_view queueKey, const std::string& identifier, int amount) {
  // This delete is not flushed by itself; the flush inside `QueueWeeklyReward` writes it together
  // with the new counter. A flush between the two would let a kill lose the prize.
  Prefs::DeleteKey(DecreasingKey(identifier));
  LeaderboardPrizes::QueueWeeklyReward(queueKey, amount);
}

}  // namespace

int LeaderboardPrizes::Queued(std::string_view key) { return std::max(0, Prefs::GetInt(key, 0)); }

int LeaderboardPrizes::AddToQueue(int queued, int amount) {
  // Adds in 64 bits before capping, so a large amount cannot overflow. A negative stored counter
  // counts as 0: -5 plus 20 gives 20.
  return static_cast<int>(std::min<std::int64_t>(MaxQueued, std::int64_t{std::max(0, queued)} + amount));
}

int LeaderboardPrizes::RoomInQueue(int queued) { return std::max(0, MaxQueued - std::max(0, queued)); }

// All or nothing, because `AddToQueue` would cut off what exceeds the cap after the server had
// already given it up. With room for 30, a balance of 30 is collected whole, while one of 40
// yields 0 and stays on the server.
int LeaderboardPrizes::CollectableAmount(int balance, int queued) {
  return balance >= 1 && balance <= RoomInQueue(queued) ? balance : 0;
}

void LeaderboardPrizes::QueueWeeklyReward(std::string_view key, int amount) {
  Prefs::SetInt(key, AddToQueue(Prefs::GetInt(key, 0), amount));
  Prefs::Flush();
}

// If both roles use the same currency, the referral step has already collected its balance, so
// this returns an empty id, which `ConsumeWeeklyEconomyBalance` skips. Only the comparison is
// trimmed; the id is returned as configured.
std::string LeaderboardPrizes::SeparateWelcomeCurrency(const std::string& inviterCurrency,
                                                       const std::string& welcomeCurrency) {
  const std::string welcome = Text::Trim(welcomeCurrency);
  if (welcome.empty() || welcome == Text::Trim(inviterCurrency)) return {};
  return welcomeCurrency;
}

void LeaderboardPrizes::CheckForWeeklyReward() {
  // Prizes queued earlier are shown at once, without waiting for the server. The collection shows
  // the counters again at its end, and `_waiting` keeps the popups raised here from being doubled.
  GrantQueuedRewards(true);
  if (Economy::Ready()) return CollectEconomyRewards(RewardCheck::MenuLoad).Forget();
  // Replaces an earlier subscription, so several menu loads before the economy is ready lead to
  // one collection. The handler is added before `Initialize`, so it is in place whenever the event
  // comes.
  Economy::OnEconomyInitialized->RemoveAllOf(&_context.host);
  Economy::OnEconomyInitialized->Add({&_context.host, [this] { OnEconomyInitializationSuccess(); }});
  Economy::Initialize();
}

void LeaderboardPrizes::OnEconomyInitializationSuccess() {
  Economy::OnEconomyInitialized->RemoveAllOf(&_context.host);
  // Initialization counts as a fresh summary: this check does not ask for one, and neither does a
  // menu load within `MenuSummaryRefreshSeconds`.
  _economySummaryAt = Time::RealtimeSinceStartup();
  CollectEconomyRewards(RewardCheck::EconomyInitialized).Forget();
}

void LeaderboardPrizes::OnDuelRewardShown() {
  // With the economy not ready nothing is remembered here; the balance waits on the server for a
  // later check.
  if (Economy::Ready()) CollectEconomyRewards(RewardCheck::DuelReward).Forget();
}

Task<> LeaderboardPrizes::CollectEconomyRewards(RewardCheck check) {
  // A duel check that meets a running collection is run afterwards, since the running one may have
  // read the balances before the duel's prize arrived. Other checks are dropped.
  if (_collectingEconomyRewards) {
    if (check == RewardCheck::DuelReward) _duelRewardPending = true;
    co_return;
  }
  // The host owns this object: the collection stops where it stands when the manager goes.
  const Handle<Component> host(&_context.host);
  // The early returns below leave this set, which is harmless because the object holding it is
  // gone by then. Each await must be followed by the host check before a field is touched again.
  _collectingEconomyRewards = true;
  // An age limit of 0 forces a new summary, as a duel's prize may be newer than the last one. A
  // check after initialization refreshes nothing.
  if (check == RewardCheck::DuelReward) co_await RefreshEconomySummary(0);
  if (check == RewardCheck::MenuLoad) co_await RefreshEconomySummary(MenuSummaryRefreshSeconds);
  if (!host.Get()) co_return;

  const int coins = co_await ConsumeWeeklyEconomyBalance(_wiring.weeklyGemID, WeeklyRewardKey, "weekly gem");
  if (!host.Get()) co_return;
  co_await ConsumeWeeklyEconomyBalance(_wiring.weeklyRemoveLetterID, WeeklyRemoveLetterRewardKey,
                                       "weekly remove-letter");
  if (!host.Get()) co_return;
  co_await ConsumeWeeklyEconomyBalance(_wiring.weeklyRevealLetterID, WeeklyRevealLetterRewardKey,
                                       "weekly reveal-letter");
  if (!host.Get()) co_return;
  // While shards cannot be displayed their balance stays on the server; `AddQueuedReward` makes
  // the same test for shards already queued.
  if (Meta::Mosaic::MosaicShardRewardAdapter::ShouldDisplay(&_wiring.shardRewardDefinition)) {
    co_await ConsumeWeeklyEconomyBalance(_wiring.weeklyShardID, WeeklyShardRewardKey, "weekly shard");
    if (!host.Get()) co_return;
  }
  co_await ConsumeWeeklyEconomyBalance(_wiring.referralCoinID, ReferralRewardKey, "referral");
  if (!host.Get()) co_return;
  co_await ConsumeWeeklyEconomyBalance(SeparateWelcomeCurrency(_wiring.referralCoinID, _wiring.referralWelcomeCoinID),
                                       ReferralWelcomeRewardKey, "referral welcome");
  if (!host.Get()) co_return;
  co_await ConsumeWeeklyEconomyBalance(_wiring.feedbackCoinID, FeedbackRewardKey, "feedback");
  if (!host.Get()) co_return;
  co_await ConsumeWeeklyEconomyBalance(_wiring.duelCoinID, DuelRewardKey, "duel");
  if (!host.Get()) co_return;

  // A tester's prize, to see the popup without a finished week.
  if (AnalyticsPrefs::UserDebugMode() && check != RewardCheck::DuelReward && coins == 0) {
    // `coins` stays 0 here, so this amount does not lead to a recorded rank below.
    QueueWeeklyReward(WeeklyRewardKey, 1000);
  }
  // Must be cleared before the pending duel check starts, or that check would return at the top
  // and only mark itself pending again.
  _collectingEconomyRewards = false;
  // The player may have left the menu during the awaits, so the active scene is tested this time.
  GrantQueuedRewards(false);
  if (std::exchange(_duelRewardPending, false)) CollectEconomyRewards(RewardCheck::DuelReward).Forget();
  const auto& settings = Pelm::Config::LeaderboardConfigPrefs::CurrentInstance().weeklySettings;
  // The collected gem amount stands in for the rank only when the configuration has no valid
  // segments.
  if (settings.GetValidSegments().empty() && coins > 0) TryRecordWeeklyLeaderboardRank(coins);
}

Task<> LeaderboardPrizes::RefreshEconomySummary(double maxAgeSeconds) {
  const double now = Time::RealtimeSinceStartup();
  if (now - _economySummaryAt < maxAgeSeconds) co_return;
  // Stamped before the await, so a second call during the request does not send another. A failed
  // refresh counts as well: it is logged, and the collection goes on with the balances last
  // stored.
  _economySummaryAt = now;
  const std::exception_ptr failure = co_await Pelm::Core::FailureOf(Economy::GetSummary(true));
  if (failure) MyDebug::LogWarning("Could not refresh the economy balances: {}", MessageOf(failure));
}

Task<int> LeaderboardPrizes::ConsumeWeeklyEconomyBalance(std::string identifier, std::string_view queueKey,
                                                         std::string displayName) {
  // A blank id means there is nothing to collect for this prize. From here on no field of the
  // class is used and the ids are held by value, so a decrease already sent can still be settled
  // after the manager goes.
  if (Text::Trim(identifier).empty()) co_return 0;
  // A leftover record is settled before a new decrease, which would overwrite it, as there is one
  // record per identifier. If the server took it, the recorded amount is paid and any newer
  // balance waits for the next check; if not, the record is dropped and the collection starts
  // anew; if unknown, nothing happens this time.
  if (const std::optional<Decreasing> left = StoredDecreasing(identifier)) {
    const std::optional<bool> taken = co_await WasTaken(identifier, *left);
    if (!taken) co_return 0;
    if (*taken) {
      Settle(queueKey, identifier, left->amount);
      co_return left->amount;
    }
    Prefs::DeleteKey(DecreasingKey(identifier));
  }
  const int currency = BalanceOf(Economy::EconomyPrefs::VirtualCurrencies(), identifier);
  const int item = BalanceOf(Economy::EconomyPrefs::InventoryItems(), identifier);
  // The currency list wins when it holds at least 1; otherwise the item balance counts. With
  // currency 0 and item 3, the item is decreased by 3, provided the queue has room.
  const bool isCurrency = currency >= 1;
  const int amount = CollectableAmount(isCurrency ? currency : item, Queued(queueKey));
  if (amount <= 0) co_return 0;
  // Off the server first: a prize is never paid twice, and a decrease the server refused leaves it there for the
  // next check.
  const Decreasing sent{.before = isCurrency ? currency : item, .amount = amount};
  Prefs::SetString(DecreasingKey(identifier), ToJsonText(sent));
  Prefs::Flush();
  const std::exception_ptr failure =
      isCurrency ? co_await Pelm::Core::FailureOf(Economy::DecreaseVirtualCurrency(identifier, amount))
                 : co_await Pelm::Core::FailureOf(Economy::DecreaseInventoryItem(identifier, amount));
  if (failure) {
    // Without the server's own verdict its answer may have been lost after it took the balance.
    std::optional<bool> taken = false;
    // An `EconomyException` is the server's refusal, so `taken` stays false, the record goes and
    // nothing is paid. After another failure a fresh summary decides: taken means the prize is
    // paid below, not taken drops the record, and an unreadable summary keeps it for the next
    // check without paying now.
    if (!Pelm::Core::FailureAs<Economy::EconomyException>(failure)) taken = co_await WasTaken(identifier, sent);
    if (taken == false) Prefs::DeleteKey(DecreasingKey(identifier));
    if (taken != true) {
      MyDebug::LogWarning("Failed to collect the {} reward: {}", displayName, MessageOf(failure));
      co_return 0;
    }
  }
  Settle(queueKey, identifier, amount);
  co_return amount;
}

// Callers test this before queuing entries or calling `RaisePopup`, which uses the event without a
// null check. When it fails, the counters are untouched and wait for another try.
bool LeaderboardPrizes::CanGrant() const {
  return _context.host.IsActiveAndEnabled() && _wiring.claimOccasionalRewardGameEvent;
}

bool LeaderboardPrizes::IsWaiting(std::string_view key) const {
  return std::ranges::any_of(_waiting, [key](const Waiting& waiting) { return waiting.key == key; });
}

// Fills a copy of the template with the whole counter and adds it both to the popup's list and to
// `_waiting`. The counter is not lowered yet; that happens in `OnRewardGranted`. A true result
// obliges the caller to raise the popup, because the key is blocked from now on.
bool LeaderboardPrizes::AddQueuedReward(std::vector<RewardDefinition>& rewards, std::string_view key,
                                        const RewardDefinition& reward, const std::string& source) {
  const int queued = Queued(key);
  if (queued < 1 || IsWaiting(key)) return false;
  if (!reward.Resource) {
    MyDebug::LogWarning("Reward queued under {}, but its reward template is missing.", key);
    return false;
  }
  if (!Meta::Mosaic::MosaicShardRewardAdapter::ShouldDisplay(&reward)) return false;
  RewardDefinition copy = reward;
  // The prize is a counted amount, so any unlimited period set in the template is overridden.
  copy.isUnlimitedPeriod = false;
  copy.unlimitedPeriodInMinutes = -1;
  copy.amount = queued;
  copy.analyticsReason = kRewardReason;
  copy.analyticSource = source;
  rewards.push_back(copy);
  _waiting.push_back({std::string(key), copy});
  return true;
}

// The event carries only a reward, and rewards from elsewhere may arrive too, so an entry is
// recognised by resource, amount, reason and source together; no match changes nothing.
void LeaderboardPrizes::OnRewardGranted(const RewardDefinition& reward) {
  const auto paid = std::ranges::find_if(_waiting, [&reward](const Waiting& waiting) {
    const RewardDefinition& ours = waiting.reward;
    return ours.Resource == reward.Resource && ours.amount == reward.amount &&
           ours.analyticsReason == reward.analyticsReason && ours.analyticSource == reward.analyticSource;
  });
  if (paid == _waiting.end()) return;
  // Subtracts what was paid instead of clearing the counter, so a prize collected while the popup
  // was open survives: with 100 in the popup and 150 in the counter, 50 remain for the next one.
  Prefs::SetInt(paid->key, std::max(0, Queued(paid->key) - paid->reward.amount));
  Prefs::Flush();
  _waiting.erase(paid);
}

// Lets unclaimed prizes be offered again in the new scene; their amounts are still in the
// counters.
void LeaderboardPrizes::OnSceneLoaded() { _waiting.clear(); }

void LeaderboardPrizes::RaisePopup(std::vector<RewardDefinition> rewards, std::string_view term,
                                   Ui::PanelShowMode mode) {
  _wiring.claimOccasionalRewardGameEvent->Raise(
      {.Rewards = std::move(rewards), .term = Localization::Translate(term), .showMode = mode});
}

void LeaderboardPrizes::GrantQueuedRewards(bool onMenu) {
  // The menu load has already tested the scene's name and passes true; other callers depend on the
  // active scene.
  if (!onMenu && !OnMenuScene()) return;
  GrantQueuedWeeklyRewards();
  GrantQueuedReferralRewards();
  GrantQueuedFeedbackRewards();
  GrantQueuedDuelRewards();
}

// The weekly prizes share one popup, raised if at least one of them has something queued.
void LeaderboardPrizes::GrantQueuedWeeklyRewards() {
  if (!CanGrant()) return;
  std::vector<RewardDefinition> rewards;
  const std::string source = "leaderboardPrize";
  AddQueuedReward(rewards, WeeklyRewardKey, _wiring.gemRewardDefinition, source);
  AddQueuedReward(rewards, WeeklyRemoveLetterRewardKey, _wiring.removeLetterRewardDefinition, source);
  AddQueuedReward(rewards, WeeklyRevealLetterRewardKey, _wiring.revealLetterRewardDefinition, source);
  AddQueuedReward(rewards, WeeklyShardRewardKey, _wiring.shardRewardDefinition, source);
  if (!rewards.empty()) RaisePopup(std::move(rewards), "Msg/WeeklyLeaderboardPrizeReady");
}

void LeaderboardPrizes::GrantQueuedReferralRewards() {
  if (!CanGrant()) return;
  for (const auto& [key, term] : {std::pair{ReferralRewardKey, "Msg/ReferralInviterPrizeReady"},
                                  std::pair{ReferralWelcomeRewardKey, "Msg/ReferralWelcomePrizeReady"}}) {
    // A new list per key gives each prize its own popup and text.
    std::vector<RewardDefinition> rewards;
    if (AddQueuedReward(rewards, key, _wiring.gemRewardDefinition, "referral")) RaisePopup(std::move(rewards), term);
  }
}

void LeaderboardPrizes::GrantQueuedFeedbackRewards() {
  if (!CanGrant()) return;
  for (const auto& [key, source, term] : {std::tuple{FeedbackRewardKey, "feedbackReward", "Msg/FeedbackRewardReady"},
                                          std::tuple{RateUsRewardKey, "rateUsReward", "Msg/RateUsRewardReady"}}) {
    std::vector<RewardDefinition> rewards;
    if (AddQueuedReward(rewards, key, _wiring.gemRewardDefinition, source)) RaisePopup(std::move(rewards), term);
  }
}

void LeaderboardPrizes::GrantQueuedDuelRewards() {
  if (!CanGrant()) return;
  std::vector<RewardDefinition> rewards;
  if (AddQueuedReward(rewards, DuelRewardKey, _wiring.gemRewardDefinition, "duel")) {
    RaisePopup(std::move(rewards), "Msg/DuelRewardReady");
  }
}

// Shows the prize in whatever scene is active, stacked on the open panels, without waiting for the
// menu. If its popup is already waiting, `AddQueuedReward` returns false and nothing is raised.
void LeaderboardPrizes::ShowRateUsRewardNow() {
  if (!CanGrant()) return;
  std::vector<RewardDefinition> rewards;
  if (AddQueuedReward(rewards, RateUsRewardKey, _wiring.gemRewardDefinition, "rateUsReward")) {
    RaisePopup(std::move(rewards), "Msg/RateUsRewardReady", Ui::PanelShowMode::Stack);
  }
}

// The gems are already queued by now, so neither an unmatched amount nor an exception may disturb
// them; both end in a warning. A rank of 0 or less means that no tier fits the amount.
void LeaderboardPrizes::TryRecordWeeklyLeaderboardRank(int rewardAmount) {
  try {
    const int rank = Pelm::Config::LeaderboardConfigPrefs::CurrentInstance().GetRankFromRewardAmount(rewardAmount);
    if (rank > 0) {
      if (_wiring.onPlayerGrantedWeeklyLeaderboardTopRank) _wiring.onPlayerGrantedWeeklyLeaderboardTopRank->Raise(rank);
      return;
    }
    MyDebug::LogWarning(
        "Weekly reward of {} does not match any configured reward tier; gems granted, no leaderboard placement "
        "recorded.",
        rewardAmount);
  } catch (const std::exception& error) {
    MyDebug::LogWarning(
        "Failed to resolve a leaderboard placement for a weekly reward of {}: {}. Gems were granted regardless.",
        rewardAmount, error.what());
  }
}

}  // namespace Brackenhold::Social::Leaderboards
