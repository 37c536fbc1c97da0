/*
 * Loads the balances at start-up, then turns events for grants, spends, checks and claimed rewards
 * into calls on the ResourceReference of the type concerned. The references hold the balance
 * rules; the code here picks the path, reports the outcome to analytics and answers the caller.
 * Reports made while loading wait in `_reporter` until OnStarted opens it. `_resources` is filled
 * only in OnCreated, so pointers into it stay valid afterwards.
 */
#include "game/resources/resource_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "backend/data/config/remote_config_controller.h"
#include "backend/data/config/resource_config.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/attribution/attribution.h"
#include "foundation/events/game_event_listener.h"
#include "game/resources/mosaic_shard_reward_animation_context.h"
#include "game/resources/pending_win_prize.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_shortage.h"
#include "game/resources/reward_resolver.h"
#include "game/util/vector_utils.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Game {
namespace {

using Status = AnalyticsResourceEventModel;

constexpr double TickIntervalSeconds = 0.25;

// Types without an entry keep the definition they have. The floors rule out a zero interval and a
// negative balance or cap: regenPerMinute 0 becomes 1, startValue -5 becomes 0.
void ApplyResourceRemoteConfig() {
  const auto& entries = Pelm::Config::ResourceConfigPrefs::CurrentInstance().ResourceRemoteConfigs;
  for (const ResourceType type : EnumValues<ResourceType>()) {
    const auto entry = std::ranges::find(entries, type, &Pelm::Config::ResourceRemoteConfigModel::Type);
    if (entry == entries.end()) continue;
    ResourceDefinition& definition = DefinitionOf(type);
    definition.regenPerMinute = std::max(1, entry->regenPerMinute);
    definition.startValue = std::max(0, entry->startValue);
    definition.maxValue = std::max(0, entry->maxValue);
  }
}

void AnnounceShortage(const ResourceShortageContext& shortage) {
  ResourceShortageSignals::OnShortage->Raise(shortage);
  NotEnoughResourceHandler::ShowNotEnoughResourcePanel(shortage.ResourceType);
}

Transaction Gain(ResourceType type, int requested, int applied, int balanceBefore, std::string reason,
                 std::string source) {
  return {.type = type,
          .requested = requested,
          .applied = applied,
          .balanceBefore = balanceBefore,
          .balanceAfter = balanceBefore + applied,
          .status = TransactionReporter::GetSourceStatus(requested, applied),
          .reason = std::move(reason),
          .source = std::move(source)};
}

Transaction Spend(const ConsumeResourceModel& model, int balanceBefore, const char* status) {
  return {.type = model.type,
          .flow = BrackenholdResourceFlowType::SinkFlow,
          .requested = model.amount,
          .applied = model.appliedAmount,
          .balanceBefore = balanceBefore,
          .balanceAfter = balanceBefore - model.appliedAmount,
          .status = status,
          .reason = model.reason,
          .source = model.source};
}

}  // namespace

void ResourceManager::OnCreated() {
  ApplyResourceRemoteConfig();  // First, because it sets the starting balances.
  for (const ResourceType type : EnumValues<ResourceType>()) {
    if (HasVariable(type)) Contain([&] { LoadFromPrefs(type); });
  }
  // A later fill changes the cap and interval of resources already loaded, because their
  // references point at the same definitions. Their balances stay, since the start value is read
  // only while loading.
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &ApplyResourceRemoteConfig});
  Listen(this, *Meta::Shop::claimRewardGameEvent, &ResourceManager::OnClaimReward);
  Listen(this, *addResourceGameEvent, &ResourceManager::HandleAdd);
  Listen(this, *consumeResourceGameEvent, &ResourceManager::HandleRemove);
  Listen(this, *canConsumeResourceGameEvent, &ResourceManager::CanConsumeResource);
}

void ResourceManager::OnStarted() {
  _reporter.Open();
  PendingWinPrize::PayOut();
}

// The saved state is read or created first, as the later steps work on it. The push comes near the
// end, so a load that throws leaves the type out of `_resources` and later requests do not find
// it.
void ResourceManager::LoadFromPrefs(ResourceType type) {
  ResourceReference resource(DefinitionOf(type), VariableOf(type));
  if (resource.GrantStartValue()) SendInitialGrantAnalyticsEvent(type, resource.CurrentValue());
  SendRegenerateAnalyticsEvent(type, resource.HandleOfflineRegeneration());
  // Has to run before the push: the vector keeps a copy, and flags set on the local object
  // afterwards would be lost.
  resource.ResumeTimers();
  _resources.push_back(resource);
  Listen(this, VariableOf(type).changed, &ResourceManager::LookWithinAnInterval);
}

// A change made anywhere, a unit spent or a period begun, is looked at within an interval, as in every frame.
void ResourceManager::LookWithinAnInterval() { WakeIn(std::max(_nextTickTime - Time::UnscaledElapsed(), 0.0)); }

// A look at most every interval; while nothing is due, the next comes when a running period ends.
void ResourceManager::Tick() {
  const double now = Time::UnscaledElapsed();
  if (now < _nextTickTime) return;
  // Moved on before the loop because a change made there leads to LookWithinAnInterval, which
  // counts its wait from this time. With the old value the wait would be 0 seconds and a frame
  // would be asked for at once.
  _nextTickTime = now + TickIntervalSeconds;
  for (ResourceReference& resource : _resources) {
    SendRegenerateAnalyticsEvent(resource.Type(), resource.HandleRegenerate());
    resource.HandleUnlimited();
  }
  std::optional<std::int64_t> soonest;
  for (const ResourceReference& resource : _resources) {
    if (const std::optional<std::int64_t> end = resource.NextChangeTime())
      soonest = std::min(soonest.value_or(*end), *end);
  }
  // Without a running period no frame is asked for here; the next change to a variable does that
  // through LookWithinAnInterval.
  if (!soonest) return;
  const double seconds = static_cast<double>(*soonest - Time::UtcTicks()) / TimeSpan::kTicksPerSecond;
  WakeIn(std::max(seconds, TickIntervalSeconds));
}

// A tick grants one unit at most, so hours in the background would be worth a single heart.
void ResourceManager::OnAppPaused(bool isPaused) {
  if (isPaused) return;
  for (ResourceReference& resource : _resources)
    SendRegenerateAnalyticsEvent(resource.Type(), resource.HandleOfflineRegeneration());
}

void ResourceManager::SendInitialGrantAnalyticsEvent(ResourceType type, int amount) {
  if (amount > 0) _reporter.EmitTransaction(Gain(type, amount, amount, 0, "initialGrant", "ResourceInitialization"));
}

void ResourceManager::SendRegenerateAnalyticsEvent(ResourceType type,
                                                   const std::optional<ResourceReference::Regenerated>& gain) {
  if (!gain) return;
  Transaction transaction = Gain(type, gain->requested, gain->applied, gain->balanceBefore, "regenerate", "byTime");
  transaction.isOfflineRegeneration = gain->isOffline;
  _reporter.EmitTransaction(transaction);
}

ResourceReference* ResourceManager::FindResource(ResourceType type) {
  const auto found = std::ranges::find(_resources, type, &ResourceReference::Type);
  return found == _resources.end() ? nullptr : &*found;
}

ResourceReference* ResourceManager::GetResource(ResourceType type) {
  ResourceReference* resource = FindResource(type);
  if (!resource) Log::Error("Resource of type {0} not found.", type);
  return resource;
}

// `handled` is cleared first because HandleAdd returns early when it is set. The flag and the
// applied amount are written into the caller's model, so the outcome can be read there.
void ResourceManager::Add(const AddResourceModel& model) {
  model.handled = false;
  HandleAdd(model);
}

void ResourceManager::Remove(const ConsumeResourceModel& model) {
  model.handled = false;
  HandleRemove(model);
}

void ResourceManager::HandleAdd(const AddResourceModel& model) {
  ResourceReference* resource = GetResource(model.type);
  // The type is checked before the flag is set, so a request for a type not held here stays
  // unmarked. A second delivery of a request already taken stops here.
  if (!resource || std::exchange(model.handled, true)) return;
  // The warning does not end the method: for an amount below 1 ResourceReference::Add changes
  // nothing and returns 0, so the refusal is still reported, with the rejected status. An
  // unlimited grant of 0 hours takes this branch too.
  if (model.amount < 1) {
    Log::Warning("ResourceManager rejected a non-positive resource grant.");
  } else if (model.isUnlimit) {
    return ActivateUnlimited(model.type, TimeSpan::FromHours(model.amount), model.reason, model.source);
  }
  const int before = resource->CurrentValue();
  model.appliedAmount = resource->Add(model.amount);
  _reporter.EmitTransaction(Gain(model.type, model.amount, model.appliedAmount, before, model.reason, model.source));
}

void ResourceManager::HandleRemove(const ConsumeResourceModel& model) {
  ResourceReference* resource = GetResource(model.type);
  if (!resource) return model.callback(false);
  if (!std::exchange(model.handled, true)) model.callback(Consume(*resource, model));
}

// Each path emits exactly one report. True means that the request was covered, not that the
// balance fell: during an unlimited period it is true with 0 applied.
bool ResourceManager::Consume(ResourceReference& resource, const ConsumeResourceModel& model) {
  const int before = resource.CurrentValue();
  // Clears what an earlier use of the same model may have left, so that a refusal reports an
  // unchanged balance.
  model.appliedAmount = 0;
  if (model.amount < 1) {
    _reporter.EmitTransaction(Spend(model, before, Status::StatusRejected));
    Log::Warning("ResourceManager rejected a non-positive resource consumption.");
    return false;
  }
  if (!resource.CanCover(model.amount)) {
    _reporter.EmitTransaction(Spend(model, before, Status::StatusInsufficientBalance));
    notEnoughResourceEvent->Raise(model.type);
    AnnounceShortage({model.type, model.amount, model.reason, model.source});
    return false;
  }

  if (model.reason == "useAbility") Attribution::TrackToken(Attribution::EventToken("abilityUsed"));
  model.appliedAmount = resource.Remove(model.amount);
  // Past the two checks above the amount is at least 1 and covered, so 0 taken means that an
  // unlimited period paid for it.
  const bool tookSomething = model.appliedAmount > 0;
  _reporter.EmitTransaction(
      Spend(model, before, tookSomething ? Status::StatusApplied : Status::StatusCoveredByUnlimited));
  if (tookSomething) onResourcesConsumedEvent->Raise(model);
  return true;
}

// Changes no balance. An amount below 1 and a type not held both give false, and a false answer
// outside QuietResourceCheck::Ask raises the shortage signal before the callback runs.
void ResourceManager::CanConsumeResource(ResourceType type, int amount, const Delegate<bool>& callback) {
  const ResourceReference* resource = FindResource(type);
  const bool canConsume = amount >= 1 && resource && resource->CanCover(amount);
  if (!canConsume && !QuietResourceCheck::Active())
    AnnounceShortage({type, amount, "checkResource", "CanConsumeResource"});
  callback(canConsume);
}

void ResourceManager::ActivateUnlimited(ResourceType type, TimeSpan duration, const std::string& reason,
                                        const std::string& source) {
  ResourceReference* resource = GetResource(type);
  if (!resource) return;
  // The hours are only for the report and round up, so 30 minutes count as 1 and 90 minutes as 2;
  // the period itself gets the exact ticks.
  const int hours = std::max(1, static_cast<int>(std::ceil(duration.TotalHours())));
  const bool isAccepted = resource->ActivateUnlimited(duration.Ticks());
  _reporter.EmitTransaction({.type = type,
                             .isUnlimitedGrant = true,
                             .requested = hours,
                             .applied = isAccepted ? hours : 0,
                             .balanceBefore = resource->CurrentValue(),
                             .status = isAccepted ? Status::StatusApplied : Status::StatusRejected,
                             .reason = reason,
                             .source = source});
}

void ResourceManager::OnClaimReward(const Meta::Shop::RewardDefinition& reward) {
  if (*rewardResolver) {
    // ClaimTogether sends each part back through this method, so the resolver is asked about the
    // parts too and has to return none for them, or the calls would not end. An empty list grants
    // nothing.
    if (const auto resolved = (*rewardResolver)(reward)) return ClaimTogether(*resolved);
  }
  if (!reward.Resource) return Log::Warning("ResourceManager received an invalid reward definition.");
  const ResourceType type = reward.Resource->Type;
  // A reward counts unlimited time in minutes, whereas HandleAdd reads `amount` as hours, so this
  // goes to ActivateUnlimited directly.
  if (reward.isUnlimitedPeriod) {
    ActivateUnlimited(type, TimeSpan::FromMinutes(reward.unlimitedPeriodInMinutes), reward.analyticsReason,
                      reward.analyticSource);
  } else {
    HandleAdd(
        {.type = type, .amount = reward.amount, .reason = reward.analyticsReason, .source = reward.analyticSource});
  }
}

void ResourceManager::ClaimTogether(std::span<const Meta::Shop::RewardDefinition> rewards) {
  const std::vector<Vec2> directions = VectorUtils::GetPositions(static_cast<int>(rewards.size()), 1);
  MosaicShardRewardAnimationContext context;
  // The directions are set before the first grant, and `context` lives until the last one is made.
  // Reward i goes with direction i, so one without a Resource is skipped without shifting the
  // others.
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    if (rewards[i].Resource) context.Set(rewards[i].Resource->Type, directions[i]);
  }
  for (const Meta::Shop::RewardDefinition& reward : rewards) OnClaimReward(reward);
}

}  // namespace Brackenhold::Game
