/*
 * Turns what the game announces into mutations, functions that change the saved record. Game
 * results, streaks, ability uses and resource changes are queued and written together after a
 * delay; the others go through Commit, which empties the queue first so that changes keep their
 * order. Both ways end in CommitNow, which loads the record, applies the change, grades the player
 * again and publishes. A session opens on creation or on resume and closes in Suspend, which also
 * flushes the store.
 */
#include "game/statistics/stats_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/storage/prefs.h"
#include "foundation/events/game_event_listener.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/level_events.h"
#include "game/statistics/stats_events.h"
#include "game/statistics/stats_time.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"

namespace Brackenhold::Game {

const StatsSaveDataModel* StatsManager::Current() const { return _isReadable ? &statsVariable->Value() : nullptr; }

void StatsManager::OnCreated() {
  Listen(this, *onLevelStartGameEvent, &StatsManager::OnLevelStarted);
  Listen(this, *onSubmitNewRecord, &StatsManager::OnSubmit);
  Listen(this, *onRemoveLastRecord, &StatsManager::OnRemoveLastRecord);
  Listen(this, *playerLevelInfoGameEvent, &StatsManager::RecordGameModeData);
  Listen(this, *onPlayerGrantWeeklyLeaderboardTopRank, &StatsManager::RecordWeeklyLeaderboardTopRank);
  Listen(this, *Meta::Shop::purchaseCompleteGameEvent, &StatsManager::OnPurchaseCompleted);
  Listen(this, *Board::onAbilityUsed, &StatsManager::OnAbilityUsed);
  Listen(this, *offerStateChangedGameEvent, &StatsManager::OnOfferStateChanged);
  for (const ResourceType type : ResourceSnapshot::kTypes) {
    Listen(this, VariableOf(type).changed, &StatsManager::OnResourceChanged);
  }

  // Statistics that cannot be read would stop every reader and every count for good; they start over instead.
  statsVariable->SetAsideIfUnreadable();
  if (!IsReadable()) return;
  const double now = Time::RealtimeSinceStartup();
  // The backfill runs inside the commit, so the segments graded at its end already count the older
  // purchases.
  CommitNow([](StatsSaveDataModel& stats) {
    BackfillLegacyPurchaseProfile(stats.purchaseProfile);
    stats.engagementProfile.RecordSessionStarted(StatsTime::Now());
    SnapshotResources(stats);
  });
  _sessionActive = true;
  _sessionStartedRealtime = now;
}

void StatsManager::OnStarted() { Commit(&StatsManager::SnapshotResources); }

void StatsManager::OnDeactivated() { Suspend(); }

void StatsManager::OnAppPaused(bool isPaused) {
  if (isPaused) return Suspend();
  StartSession();
}

void StatsManager::OnAppQuitting() { Suspend(); }

// The store is flushed last, so that it takes in both the queued changes and the end of the
// session. Pause, deactivation and quitting may follow one another: a later call finds the queue
// empty and no session active.
void StatsManager::Suspend() {
  FlushQueuedGameplayMutations();
  EndSession();
  Prefs::Flush();
}

void StatsManager::OnLevelStarted() { _levelStartedRealtime = Time::RealtimeSinceStartup(); }

void StatsManager::OnSubmit(GameRecord record) {
  record.completedAtUtcTicks = StatsTime::Now();
  // Taking the start time also clears it, so a second submit without a new level start gets 0
  // seconds. A level started at 100.0 and submitted at 142.5 gets 42.5.
  const double started = std::exchange(_levelStartedRealtime, -1);
  record.solveTimeSeconds = started < 0 ? 0 : static_cast<float>(std::max(0.0, Time::RealtimeSinceStartup() - started));
  // Both times are settled before queueing, so the commit delay does not count towards them.
  QueueGameplayMutation([record = std::move(record)](StatsSaveDataModel& stats) { stats.SubmitGameRecord(record); });
}

void StatsManager::OnRemoveLastRecord() {
  // Commit writes the queue first. The game to remove may still be waiting there, and without that
  // step the game before it would be removed instead.
  Commit([](StatsSaveDataModel& stats) { stats.RemoveLastGameRecord(); });
}

void StatsManager::RecordGameModeData(const PlayerLevelInfo& info) {
  QueueGameplayMutation([info](StatsSaveDataModel& stats) {
    stats.SubmitCurrentStreak(info.CurrentMarathonStreak);
    stats.journeyCurrentLevel = info.CurrentJourneyLevel;
  });
}

void StatsManager::RecordWeeklyLeaderboardTopRank(int rank) {
  if (rank <= 0) return;
  Commit([rank](StatsSaveDataModel& stats) {
    stats.RecordWeeklyLeaderboardRank(rank);
    std::vector<LeaderboardRankRecord>& records = stats.weeklyLeaderboardRankRecords;
    const auto found = std::ranges::find(records, rank, &LeaderboardRankRecord::rank);
    // The list holds one entry for each rank: reaching rank 3 twice gives {3, 1} and then {3, 2}.
    if (found == records.end()) {
      records.push_back({rank, 1});
    } else {
      ++found->count;
    }
  });
}

void StatsManager::OnPurchaseCompleted(const Meta::Shop::PurchaseModel& purchase) {
  if (!purchase.isSuccessful) return;
  const std::optional<Meta::Shop::ProductModel>& product = purchase.product;
  // A purchase without a positive price takes the product's price, and 0 when there is no product
  // either.
  const double amount = purchase.price > 0 ? purchase.price : product ? product->PriceValue() : 0;
  // This is true for an empty text as well as for one of spaces only; both take the product's
  // currency if there is a product.
  const bool isBlank = std::ranges::all_of(purchase.currency, [](char c) { return c == ' '; });
  const std::string currency = isBlank && product ? product->currency : purchase.currency;
  Commit([=](StatsSaveDataModel& stats) { stats.purchaseProfile.Record(amount, currency, StatsTime::Now()); });
}

void StatsManager::OnAbilityUsed(ResourceType ability) {
  // Resources outside kAbilities are not counted as abilities.
  if (std::ranges::find(AbilityUsageProfile::kAbilities, ability) == std::end(AbilityUsageProfile::kAbilities)) return;
  QueueGameplayMutation(
      [ability](StatsSaveDataModel& stats) { stats.abilityUsageProfile.Record(ability, StatsTime::Now()); });
}

void StatsManager::OnOfferStateChanged(const OfferStateEventData& data) {
  Commit([data](StatsSaveDataModel& stats) { stats.offerState.Record(data); });
}

// The variable is not needed: the snapshot reads every balance when it is written, so it stores
// the balances of that moment and not those of the event.
void StatsManager::OnResourceChanged(ResourceVariable* /*variable*/) { QueueGameplayMutation(&SnapshotResources); }

void StatsManager::QueueGameplayMutation(Mutation mutation) {
  // An empty function is turned away here because the flush calls each queued one without checking
  // it.
  if (!_isReadable || !mutation) return;
  _queuedGameplayMutations.push_back(std::move(mutation));
  // Later changes join the wait without extending it: with one change at 0 s and another at 0.5 s,
  // both are written about 0.75 s after the first.
  if (!_queuedGameplayCommit) _queuedGameplayCommit = StartRoutine(CommitGameplayMutationsAfterPresentation());
}

Routine StatsManager::CommitGameplayMutationsAfterPresentation() {
  co_await DelayRealtime(GameplayCommitDelaySeconds);
  // Cleared before the flush, which would otherwise stop the routine that it is running in.
  _queuedGameplayCommit = {};
  FlushQueuedGameplayMutations();
}

void StatsManager::FlushQueuedGameplayMutations() {
  // A flush that comes early cancels the waiting routine; left running, it would cut short the
  // delay of the next batch.
  StopRoutine(_queuedGameplayCommit);
  _queuedGameplayCommit = {};
  if (_queuedGameplayMutations.empty()) return;
  // The queue is emptied before the batch runs, so a change queued meanwhile waits for the next
  // commit. The whole batch costs one edit and one publish, with its changes applied in the order
  // they came.
  CommitNow([queued = std::exchange(_queuedGameplayMutations, {})](StatsSaveDataModel& stats) {
    for (const Mutation& mutation : queued) mutation(stats);
  });
}

void StatsManager::Commit(const Mutation& mutation) {
  FlushQueuedGameplayMutations();
  CommitNow(mutation);
}

// The cloud save may write the record too, so it is checked before every change.
bool StatsManager::IsReadable() {
  try {
    statsVariable->Load();
    _isReadable = true;
  } catch (const std::invalid_argument& error) {
    // Logs only when the state turns from readable to unreadable, not at every change attempted
    // after that.
    if (std::exchange(_isReadable, false)) Log::Error("[Stats] {}", error.what());
  }
  return _isReadable;
}

// An empty mutation is allowed: the record is then only normalized, graded and published.
void StatsManager::CommitNow(const Mutation& mutation) {
  if (!IsReadable()) return;
  const std::int64_t now = StatsTime::Now();
  // Changed in place: a copy of every game ever played would cost more than the change.
  StatsSaveDataModel& stats = statsVariable->Edit();
  // Comes before the mutation, so that the change builds on a repaired record.
  stats.Normalize(now);
  if (mutation) mutation(stats);
  // The mutation may have added uses or sessions, so these two profiles are normalized again. That
  // has to happen before Apply, which reads the most used ability and the sessions per week.
  stats.abilityUsageProfile.Normalize(now);
  stats.engagementProfile.Normalize(now);
  _segmentationConfig.Apply(stats);
  statsVariable->Publish();
}

void StatsManager::StartSession() {
  // A resume while a session is active does not count as a second one.
  if (_sessionActive || !_isReadable) return;
  Commit([](StatsSaveDataModel& stats) { stats.engagementProfile.RecordSessionStarted(StatsTime::Now()); });
  _sessionActive = true;
  _sessionStartedRealtime = Time::RealtimeSinceStartup();
}

void StatsManager::EndSession() {
  if (!_sessionActive || !_isReadable) return;
  // Measured before Commit, so the time spent writing queued changes is left out.
  const double duration = std::max(0.0, Time::RealtimeSinceStartup() - _sessionStartedRealtime);
  Commit([duration](StatsSaveDataModel& stats) {
    stats.engagementProfile.RecordSessionEnded(duration, StatsTime::Now());
    SnapshotResources(stats);
  });
  _sessionActive = false;
}

// Purchases made before the statistics kept a purchase profile.
void StatsManager::BackfillLegacyPurchaseProfile(PurchaseProfile& profile) {
  const int purchases = Meta::Shop::ShopPurchaseRecordHandler::GetTotalPurchaseTimes();
  // Fills only a profile without purchases. The count set below is above 0, which keeps a later
  // start from adding the same purchases again.
  if (profile.totalPurchaseCount > 0 || purchases < 1) return;
  const double total = Meta::Shop::ShopPurchaseRecordHandler::GetTotalPurchaseAmount("IRR");
  profile.totalPurchaseCount = purchases;
  profile.lastPurchaseCurrency = "IRR";
  profile.totalLifetimeSpending = total;
  profile.lastPurchaseDateUtcTicks = Meta::Shop::ShopPurchaseRecordHandler::GetLastCompletedPurchaseTimestamp();
  // Only the sum is known here. For one purchase that is also the highest amount; for three that
  // total 900 the highest stays 0.
  profile.highestSinglePurchaseAmount = purchases == 1 ? total : 0;
  profile.spendingByCurrency.push_back({"IRR", total});
}

void StatsManager::SnapshotResources(StatsSaveDataModel& stats) {
  for (const ResourceType type : ResourceSnapshot::kTypes) {
    ResourceVariable& variable = VariableOf(type);
    // Caught for each type on its own, so one unreadable balance does not keep the others from
    // being stored.
    try {
      if (const ResourceVariableModel* state = variable.Load()) stats.resourceSnapshot.Set(type, state->currentValue);
    } catch (const std::invalid_argument&) {
      // The resource manager has said so; the snapshot keeps its last balance.
    }
  }
}

}  // namespace Brackenhold::Game
