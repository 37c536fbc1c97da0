/*
 * Works on one stored record, read through Stored and saved through Write. UpdateProgression takes
 * the difference between the XP balance and the record's totalXP as the gain, stores it and lets
 * ProcessLevelUps turn it into levels, events and panel steps. OnCreated has to leave a record
 * before OnActivated compares the two, or the whole balance would count as a gain. Separately, the
 * menu offers level rewards still unpaid and the legacy mosaic reward, which is saved as pending
 * before it is shown and marked done once it is claimed.
 */
#include "social/friends/profile/progression/player_progression.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/waits.h"
#include "engine/storage/prefs.h"
#include "foundation/attribution/attribution.h"
#include "foundation/events/game_event_listener.h"
#include "game/menu/menu_controller.h"
#include "meta/mosaic/model/legacy_mosaic_reward_calculator.h"
#include "meta/mosaic/model/mosaic_shard_reward_definition.h"
#include "meta/mosaic/screens/views/unlock_mosaic_reward_view.h"
#include "social/friends/profile/progression/unpaid_level_rewards.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Social::Friends {
namespace {

constexpr std::string_view kMenuScene = "Menu";

bool OnMenu() { return Scenes::Active().name == kMenuScene; }

}  // namespace

Game::ProgressionDataModel PlayerProgression::Stored() {
  const Game::ProgressionDataModel* stored = _wiring.progressionVariable.Load();
  // A copy either way: a change to it is lost unless it goes through Write.
  return stored ? *stored : Game::ProgressionDataModel{.currentLevelXp = _wiring.config.GetXPForLevel(1)};
}

Game::ProgressionDataModel PlayerProgression::RebuiltFromBalance() const {
  const int balance = std::max(0, _wiring.xpResource.Value().currentValue);
  Game::ProgressionDataModel model{.currentXP = balance, .totalXP = balance};
  // Each round pays the cost of leaving the current level. With costs of 100, 150 and 200, a
  // balance of 270 ends at level 3 with currentXP 20, normalizedXp 0.1 and totalXP still 270. At
  // maxLevel the loop stops and the remaining XP stays in currentXP.
  while (model.level < _wiring.config.maxLevel && model.currentXP >= _wiring.config.GetXPForLevel(model.level)) {
    model.currentXP -= _wiring.config.GetXPForLevel(model.level);
    ++model.level;
  }
  model.currentLevelXp = _wiring.config.GetXPForLevel(model.level);
  // A cost below 1 reads as a full bar, which also avoids dividing by zero. The clamp matters at
  // maxLevel, where currentXP can exceed the cost.
  model.normalizedXp =
      model.currentLevelXp < 1 ? 1 : std::clamp(float(model.currentXP) / model.currentLevelXp, 0.f, 1.f);
  return model;
}

void PlayerProgression::OnCreated() {
  // Without a record the whole balance would come in as a new gain, announcing levels passed long ago and paying
  // their rewards again: the level is worked out from the balance instead, in silence. A new player has no XP yet,
  // and starts at level 1.
  const bool unreadable = _wiring.progressionVariable.SetAsideIfUnreadable();
  if (_wiring.progressionVariable.Load()) return;
  Game::ProgressionDataModel rebuilt = RebuiltFromBalance();
  if (unreadable) {
    Log::Warning("[PlayerProgression] The progression could not be read; it is worked out from the XP");
    // The mosaic's compensation may have been paid already: it is not offered again.
    rebuilt.legacyMosaicRewardVersion = MigrationVersion();
  }
  // Its totalXP now equals the balance, so the update in OnActivated finds no gain.
  Write(rebuilt);
}

void PlayerProgression::OnActivated() {
  // Made once and then only switched on and off, so activating again does not add a second
  // listener.
  if (!_onResourceChanged)
    _onResourceChanged = &Listen(this, _wiring.xpResource.changed, &PlayerProgression::ListenToXpChange);
  _onResourceChanged->SetEnabled(true);
  Scenes::Loaded().Add({this, &PlayerProgression::OnSceneLoaded});
  // Catches up on XP that came in while the listener was off.
  UpdateProgression(&_wiring.xpResource);
}

void PlayerProgression::OnDeactivated() {
  if (_onResourceChanged) _onResourceChanged->SetEnabled(false);
  Scenes::Loaded().Remove({this, &PlayerProgression::OnSceneLoaded});
}

void PlayerProgression::OnStarted() {
  if (!OnMenu()) return;
  ScheduleLegacyMosaicReward();
  OfferUnpaidLevelRewards();
}

void PlayerProgression::OnSceneLoaded(Scene scene) {
  // Cleared on every scene load, so a reward left unclaimed can be offered again when the player
  // returns to the menu.
  _legacyRewardPanelRequested = false;
  _legacyRuntimeRewards.reset();
  if (scene.name != kMenuScene) return;
  ScheduleLegacyMosaicReward();
  OfferUnpaidLevelRewards();
}

void PlayerProgression::OnDestroyed() {
  StopRoutine(_levelUpRoutine);
  StopRoutine(_legacyRoutine);
  _legacyRuntimeRewards.reset();
}

float PlayerProgression::GetProgress01(const Game::ProgressionDataModel* model) {
  const Game::ProgressionDataModel record = model ? *model : Stored();
  // The cost comes from the config and not from the record's currentLevelXp, so a changed curve
  // applies to old records too. With 30 XP of 150 the result is 0.2.
  const int need = _wiring.config.GetXPForLevel(record.level);
  if (need < 1) return 1;
  return std::clamp(static_cast<float>(record.currentXP) / static_cast<float>(need), 0.f, 1.f);
}

LevelRewardBundle PlayerProgression::GrantRewardsForLevel(int rewardLevel) const {
  const LevelRewardBundle* bundle = _wiring.config.GetRewardsForLevel(rewardLevel);
  return bundle ? *bundle : LevelRewardBundle{.level = rewardLevel};
}

bool PlayerProgression::HasLevelUpInSteps(const std::vector<ProgressionStep>* steps) {
  return steps && std::ranges::any_of(*steps, &ProgressionStep::isLevelUp);
}

void PlayerProgression::UpdateProgression(Game::ResourceVariable* resource) {
  if (!resource) return;
  resource->SetAsideIfUnreadable();
  const Game::ResourceVariableModel* value = resource->Load();
  if (!value) return;
  Game::ProgressionDataModel model = Stored();
  // With a stored totalXP of 270, a balance of 300 gives a gain of 30. After a drop to 200, new XP
  // counts only once the balance passes 270 again.
  const int gain = value->currentValue - model.totalXP;
  // A lower balance, as after a restore from the cloud, never lowers the progression.
  if (gain <= 0) return;
  // ProcessLevelUps sets it again when a level is passed, so the flag speaks of the latest gain
  // only.
  model.hasLevelup = false;
  model.currentXP += gain;
  model.totalXP = value->currentValue;
  model.xpVariable = *value;
  // Written first because ProcessLevelUps reads the record again instead of taking this model.
  Write(model);
  ProcessLevelUps(gain);
}

// Expects the gain to be in the stored currentXP already; xpGained is only passed on to
// onXpApplied.
void PlayerProgression::ProcessLevelUps(int xpGained) {
  const ProgressionConfig& config = _wiring.config;
  std::vector<ProgressionStep> steps;
  Game::ProgressionDataModel model = Stored();
  while (model.level < config.maxLevel && model.currentXP >= config.GetXPForLevel(model.level)) {
    const int need = config.GetXPForLevel(model.level);
    // Each level passed adds two steps, the old level's full bar and then the level reached with
    // its rewards, and one closing step follows the loop. At level 1 with 130 XP and costs of 100
    // and 150, the steps are level 1 full, level 2 reached, and level 2 at 0.2.
    steps.push_back({.level = model.level, .normalizedXp = 1, .totalXp = need});
    model.currentXP -= need;
    ++model.level;
    model.currentLevelXp = config.GetXPForLevel(model.level);
    model.normalizedXp = 0;
    model.hasLevelup = true;
    // Saved in every round and before onLevelUp is raised, so its listeners can already read the
    // new level from the record.
    Write(model);
    // In the same frame as the level, so that a kill before the claim cannot lose its rewards.
    AddUnpaidLevel(model.level);
    LevelRewardBundle bundle = GrantRewardsForLevel(model.level);
    // Raised before the next step moves the bundle away.
    if (_wiring.onLevelUp) _wiring.onLevelUp->Raise(bundle);
    steps.push_back({.level = model.level,
                     .isLevelUp = true,
                     .totalXp = config.GetXPForLevel(model.level),
                     .levelRewardBundle = std::move(bundle)});
  }
  model.normalizedXp = GetProgress01(&model);
  Write(model);
  steps.push_back(
      {.level = model.level, .normalizedXp = model.normalizedXp, .totalXp = config.GetXPForLevel(model.level)});

  // Worked out before the steps are moved into the routine, as the last event still needs the
  // answer.
  const bool hadLevelUp = HasLevelUpInSteps(&steps);
  if (hadLevelUp) {
    Attribution::TrackToken(Attribution::EventToken("levelUp"));
    _levelUpRoutine = StartRoutine(ShowLevelUpView(std::move(steps)));
  } else {
    // Without a level-up only the closing step is in the list, so onXpAdded is raised once. The
    // record allows the animation before the listeners hear of it.
    for (const ProgressionStep& step : steps) {
      model.isAnimateXpAllowed = true;
      Write(model);
      if (_wiring.onXpAdded) _wiring.onXpAdded->Raise(step);
    }
  }
  // After a level-up this comes ahead of the onXpAdded events, which wait in ShowLevelUpView.
  if (_wiring.onXpApplied) _wiring.onXpApplied->Raise({.xpGained = xpGained, .hadLevelUp = hadLevelUp});
}

// The steps are taken by value because they must outlive the caller during the delay; the panel
// gets its own copy.
Routine PlayerProgression::ShowLevelUpView(std::vector<ProgressionStep> steps) {
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::LEVELUPVIEW, LevelUpViewData{.steps = steps}, Ui::PanelShowMode::Stack});
  co_await Delay(1);
  for (const ProgressionStep& step : steps) {
    if (_wiring.onXpAdded) _wiring.onXpAdded->Raise(step);
  }
}

void PlayerProgression::OfferUnpaidLevelRewards() {
  std::vector<int> levels = UnpaidLevels();
  if (levels.empty()) return;
  // Shown in rising order: with levels 5 and 3 unpaid at level 6, the steps are 3, 5 and a closing
  // step for level 6 that carries no rewards.
  std::ranges::sort(levels);
  const Game::ProgressionDataModel model = Stored();
  std::vector<ProgressionStep> steps;
  for (const int unpaid : levels) {
    steps.push_back({.level = unpaid,
                     .isLevelUp = true,
                     .totalXp = _wiring.config.GetXPForLevel(unpaid),
                     .levelRewardBundle = GrantRewardsForLevel(unpaid)});
  }
  steps.push_back({.level = model.level,
                   .normalizedXp = GetProgress01(&model),
                   .totalXp = _wiring.config.GetXPForLevel(model.level)});
  Log::Info("[PlayerProgression] Offering the rewards of {} unclaimed levels", levels.size());
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::LEVELUPVIEW, LevelUpViewData{.steps = std::move(steps)}, Ui::PanelShowMode::Queue});
}

void PlayerProgression::TestLevelUp() {
  const ProgressionConfig& config = _wiring.config;
  // The braces fill the step by position: level, normalizedXp, isLevelUp, totalXp and the bundle.
  // Reordering those fields would change what is shown here.
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::LEVELUPVIEW,
       LevelUpViewData{.steps = {{2, 1, true, config.GetXPForLevel(1), GrantRewardsForLevel(2)},
                                 {3, 0, true, config.GetXPForLevel(2), GrantRewardsForLevel(3)},
                                 {3, 0.2f, false, config.GetXPForLevel(2), GrantRewardsForLevel(3)}}},
       Ui::PanelShowMode::Stack});
}

int PlayerProgression::MigrationVersion() const {
  // At least 1, so that a record at version 0 still counts as not migrated when the config says 0.
  return std::max(1, _wiring.config.legacyMosaicRewardMigrationVersion);
}

void PlayerProgression::ScheduleLegacyMosaicReward() {
  // The earlier routine is stopped first, so a start and a scene load close together leave just
  // one waiting.
  StopRoutine(_legacyRoutine);
  _legacyRoutine = StartRoutine(ShowLegacyMosaicReward());
}

std::optional<std::vector<Meta::Shop::RewardDefinition>> PlayerProgression::RestorePendingRewards(
    const Meta::Shop::RewardDefinition* resolver, const std::vector<Game::LegacyMosaicShardRewardData>& pending) {
  if (!resolver) return std::nullopt;
  const Meta::Mosaic::MosaicShardRewardDefinition shards = Meta::Mosaic::ShardRewardFor(*resolver);
  std::vector<Meta::Shop::RewardDefinition> rewards;
  for (const Game::LegacyMosaicShardRewardData& entry : pending) {
    // An entry without an amount is skipped, but one that cannot be made again cancels the whole
    // list, so the player is not paid a part of it. The list can come back empty, which the caller
    // treats as a failure.
    if (entry.amount < 1) continue;
    std::optional<Meta::Shop::RewardDefinition> reward = shards.CreateResolvedReward(entry.resourceType, entry.amount);
    if (!reward) return std::nullopt;
    rewards.push_back(std::move(*reward));
  }
  return rewards;
}

// True only when there are rewards to show. A false result leaves the record untouched, and the
// next visit to the menu tries again, except where nothing is due: then the migration is marked as
// done.
bool PlayerProgression::TryPrepareLegacyMosaicRewards(std::vector<Meta::Shop::RewardDefinition>& rewards) {
  rewards.clear();
  const Game::ProgressionDataModel* stored = _wiring.progressionVariable.Load();
  if (!stored) return false;
  const Game::ProgressionDataModel model = *stored;
  const int version = MigrationVersion();
  // Raising the configured version from 1 to 2 opens the migration again for records that stand at
  // 1.
  if (model.legacyMosaicRewardVersion >= version) return false;
  const auto calculation = Meta::Mosaic::LegacyMosaicRewardCalculator::TryCalculate(
      &_wiring.config.rewardsPerLevel, model.level, _wiring.config.legacyMosaicRewardPercentage);
  // Rewards already prepared for this version are rebuilt from the record and not resolved anew,
  // so the offer stays the same until it is claimed. Pending rewards of another version are passed
  // over and replaced below.
  if (model.pendingLegacyMosaicRewardVersion == version && !model.pendingLegacyMosaicRewards.empty()) {
    if (!calculation) return false;
    std::optional<std::vector<Meta::Shop::RewardDefinition>> restored =
        RestorePendingRewards(calculation->Resolver, model.pendingLegacyMosaicRewards);
    if (!restored || restored->empty()) return false;
    rewards = *restored;
    _legacyRuntimeRewards = std::move(restored);
    return true;
  }
  if (!calculation) {
    // Closed at once, so that levels gained later are not taken for legacy ones on another visit.
    CompleteLegacyMosaicMigration(model, version);
    return false;
  }
  if (!calculation->Resolver) return false;
  std::vector<Meta::Shop::RewardDefinition> resolved =
      Meta::Mosaic::ShardRewardFor(*calculation->Resolver).Resolve(calculation->CompensationShardAmount);
  if (resolved.empty()) return false;
  std::vector<Game::LegacyMosaicShardRewardData> pending;
  for (const Meta::Shop::RewardDefinition& reward : resolved) {
    // Keeps what RestorePendingRewards can use: an entry needs a resource type and an amount of at
    // least 1.
    if (reward.Resource && reward.amount >= 1) pending.push_back({reward.Resource->Type, reward.amount});
  }
  if (pending.empty()) return false;
  Game::ProgressionDataModel prepared = model;
  prepared.pendingLegacyMosaicRewards = std::move(pending);
  prepared.pendingLegacyMosaicRewardVersion = version;
  Write(prepared);
  // Flushed before the panel opens, so that a kill in between finds the same rewards pending at
  // the next start.
  Prefs::Flush();
  rewards = resolved;
  _legacyRuntimeRewards = std::move(resolved);
  return true;
}

Routine PlayerProgression::ShowLegacyMosaicReward() {
  co_await NextFrame();
  std::vector<Meta::Shop::RewardDefinition> rewards;
  if (!TryPrepareLegacyMosaicRewards(rewards)) co_return;
  co_await WaitUntil([] { return Game::MenuController::SplashFinished(); });
  // The wait for the splash can outlast the menu, so the scene is checked again. The flag stops a
  // second panel while one is already requested.
  if (!OnMenu() || _legacyRewardPanelRequested) co_return;
  _legacyRewardPanelRequested = true;
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::UNLOCKMOSAICREWARDVIEW,
       Meta::Mosaic::UnlockMosaicRewardData{.rewards = std::move(rewards),
                                            .onClaimed = {this, &PlayerProgression::ClaimLegacyMosaicRewards}},
       Ui::PanelShowMode::Queue});
}

void PlayerProgression::ClaimLegacyMosaicRewards(std::vector<Meta::Shop::RewardDefinition> rewards) {
  // Nothing is marked as done here, so the rewards stay pending and can be offered again.
  if (!_wiring.claimRewardGameEvent || rewards.empty()) {
    Log::Error("Legacy mosaic rewards cannot be claimed without a reward event.");
    return;
  }
  for (const Meta::Shop::RewardDefinition& reward : rewards) {
    if (reward.Resource && reward.amount > 0) _wiring.claimRewardGameEvent->Raise(reward);
  }
  // Loaded again and not kept from the preparation, because XP may have come in while the panel
  // was open.
  if (const Game::ProgressionDataModel* stored = _wiring.progressionVariable.Load()) {
    // The highest of the three is stored: rewards pending for version 1 under a configured version
    // 2 close version 2 as well.
    CompleteLegacyMosaicMigration(*stored, std::max({1, stored->pendingLegacyMosaicRewardVersion, MigrationVersion()}));
  }
  Prefs::Flush();
  _legacyRuntimeRewards.reset();
}

// Writes back the whole record it is given, so callers must pass the current one; an older copy
// would undo XP and levels gained since.
void PlayerProgression::CompleteLegacyMosaicMigration(const Game::ProgressionDataModel& progression, int version) {
  Game::ProgressionDataModel completed = progression;
  completed.legacyMosaicRewardVersion = version;
  completed.pendingLegacyMosaicRewardVersion = 0;
  completed.pendingLegacyMosaicRewards.clear();
  Write(completed);
  Prefs::Flush();
}

}  // namespace Brackenhold::Social::Friends
