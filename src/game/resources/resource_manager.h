// The economy on the device: answers the requests of resource_events.h, grants rewards and brings hearts back.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_reference.h"
#include "game/resources/transaction_reporter.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Game {

/// A resource whose save is unreadable counts as missing for the run, so that nothing is written over it.
class ResourceManager final : public Component {
 public:
  /// What is spent or granted comes with frames, and a running period asks for a frame at its end.
  ResourceManager() { TickOnlyInFramesThatRun(); }

  // For code that holds the manager: these apply a request even if it was applied before.
  void Add(const AddResourceModel& model);
  void Remove(const ConsumeResourceModel& model);

  void ActivateUnlimited(ResourceType type, TimeSpan duration, const std::string& reason, const std::string& source);
  /// Grants the shards that one reward was rolled into; their tokens fan out from one point.
  void ClaimTogether(std::span<const Meta::Shop::RewardDefinition> rewards);

 private:
  void OnCreated() override;
  void OnStarted() override;
  void Tick() override;
  void OnAppPaused(bool isPaused) override;
  void LookWithinAnInterval();

  void LoadFromPrefs(ResourceType type);
  /// Null, and an error in the log, for a type that is not held.
  ResourceReference* GetResource(ResourceType type);
  ResourceReference* FindResource(ResourceType type);

  void HandleAdd(const AddResourceModel& model);
  void HandleRemove(const ConsumeResourceModel& model);
  /// Whether the request was met.
  bool Consume(ResourceReference& resource, const ConsumeResourceModel& model);
  void CanConsumeResource(ResourceType type, int amount, const Delegate<bool>& callback);
  void OnClaimReward(const Meta::Shop::RewardDefinition& reward);

  /// A first start's balance. Nothing is reported for an empty one.
  void SendInitialGrantAnalyticsEvent(ResourceType type, int amount);
  void SendRegenerateAnalyticsEvent(ResourceType type, const std::optional<ResourceReference::Regenerated>& gain);

  std::vector<ResourceReference> _resources;
  TransactionReporter _reporter;
  double _nextTickTime = 0;
};

}  // namespace Brackenhold::Game
