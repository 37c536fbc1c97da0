// Turns the XP balance into player levels: keeps the level and the XP inside it, passes levels as XP comes in, names
// each level reached with its rewards and opens the level-up panel, which pays them when the player claims. It also
// pays, once, the mosaic's shards for levels passed before the mosaic existed.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "game/progress/progression_data_model.h"
#include "game/progress/progression_events.h"
#include "game/resources/resource_variable.h"
#include "meta/shop/rewards/reward_events.h"
#include "social/friends/progression/progression_config.h"
#include "social/friends/progression/progression_step.h"

namespace Brackenhold::Social::Friends {

/// What the level-up panel shows.
struct LevelUpViewData {
  std::vector<ProgressionStep> steps;
};

class PlayerProgression final : public Component {
 public:
  struct Wiring {
    const ProgressionConfig& config;
    Game::ProgressionVariable& progressionVariable;
    Game::ResourceVariable& xpResource;
    ChangePlayerXpGameEvent* onXpAdded = nullptr;
    Game::ProgressionXpAppliedGameEvent* onXpApplied = nullptr;
    PlayerLevelUpGameEvent* onLevelUp = nullptr;
    Meta::Shop::ClaimRewardGameEvent* claimRewardGameEvent = nullptr;
  };

  explicit PlayerProgression(const Wiring& wiring) : _wiring(wiring) {}

  int level() { return Stored().level; }
  int currentXP() { return Stored().currentXP; }
  int totalXP() { return Stored().totalXP; }
  const ProgressionConfig& Config() const { return _wiring.config; }

  void UpdateProgression(Game::ResourceVariable* resource);
  void ListenToXpChange(Game::ResourceVariable* resource) { UpdateProgression(resource); }
  void ProcessLevelUps(int xpGained);
  /// Of the stored record without a model.
  float GetProgress01(const Game::ProgressionDataModel* model = nullptr);
  /// The configured bundle, or an empty one of that level. It grants nothing: the panel's claim does.
  LevelRewardBundle GrantRewardsForLevel(int rewardLevel) const;
  static bool HasLevelUpInSteps(const std::vector<ProgressionStep>* steps);

  /// Opens the panel for the levels whose rewards are still unpaid, with their rewards only.
  void OfferUnpaidLevelRewards();
  /// For a developer: the panel with three fixed steps, changing nothing saved.
  void TestLevelUp();

  void ScheduleLegacyMosaicReward();
  bool TryPrepareLegacyMosaicRewards(std::vector<Meta::Shop::RewardDefinition>& rewards);
  /// None when a pending entry cannot be made again.
  static std::optional<std::vector<Meta::Shop::RewardDefinition>> RestorePendingRewards(
      const Meta::Shop::RewardDefinition* resolver, const std::vector<Game::LegacyMosaicShardRewardData>& pending);
  void ClaimLegacyMosaicRewards(std::vector<Meta::Shop::RewardDefinition> rewards);
  void CompleteLegacyMosaicMigration(const Game::ProgressionDataModel& progression, int version);

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  /// The stored record; a fresh one when nothing can be read.
  Game::ProgressionDataModel Stored();
  void Write(const Game::ProgressionDataModel& model) { _wiring.progressionVariable.SetValue(model); }
  /// A record that was damaged is worked out again from the XP balance, announcing nothing and paying nothing.
  Game::ProgressionDataModel RebuiltFromBalance() const;
  void OnSceneLoaded(Scene scene);
  Routine ShowLevelUpView(std::vector<ProgressionStep> steps);
  Routine ShowLegacyMosaicReward();
  int MigrationVersion() const;

  Wiring _wiring;
  Game::GameEventListenerResource* _onResourceChanged = nullptr;
  RoutineHandle _levelUpRoutine;
  RoutineHandle _legacyRoutine;
  std::optional<std::vector<Meta::Shop::RewardDefinition>> _legacyRuntimeRewards;
  bool _legacyRewardPanelRequested = false;
};

}  // namespace Brackenhold::Social::Friends
