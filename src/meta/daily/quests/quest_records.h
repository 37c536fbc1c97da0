// The day's quests as every screen reads them: one quest per tier, with its progress and whether it waits to be
// claimed. The quest manager is their only writer.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"
#include "foundation/variables/variable.h"
#include "game/records/game_mode.h"
#include "game/records/language_type.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Daily {

/// Stored as its number.
enum class QuestState { Open, ReadyToClaim, Claimed };
LURBIN_ENUM_NAMES(QuestState, Open, ReadyToClaim, Claimed);

/// One quest picked for a day.
struct QuestData {
  std::string questId;
  int tierIndex = 0;
  /// A term with the parameter "value".
  std::string description;
  int target = 1;
  /// In the current language.
  std::string controlValue;
  /// None for a quest that is the same in both languages.
  Game::LanguageType controlValueLanguage = Game::LanguageType::None;
  std::string englishControlValue;
  std::string persianControlValue;
  /// The definition's own list.
  std::shared_ptr<const std::vector<Meta::Shop::RewardDefinition>> rewards;
  int progress = 0;
  QuestState state = QuestState::Open;
  /// The key of the day it was picked for.
  std::string assignedDate;
  Game::GameMode quickActionGameMode = Game::GameMode::None;

  bool IsAssignedForDate(const std::string& dayKey) const { return assignedDate == dayKey; }
};

struct CurrentQuests {
  /// In tier order, lowest first.
  std::vector<QuestData> quests;
  /// The rewards of the streak's milestones.
  std::vector<Meta::Shop::RewardDefinition> milestoneRewards;

  int ReadyToClaimCount() const {
    return static_cast<int>(std::ranges::count(quests, QuestState::ReadyToClaim, &QuestData::state));
  }
};

/// Held in memory only, so that every read sees the value that the manager changes in place.
using CurrentQuestsVariable = VariableGeneric<CurrentQuests>;
/// Carries the live list's variable.
using GameEventQuestsVariable = GameEventGeneric<CurrentQuestsVariable*>;

/// How many of the day's quests wait to be claimed: the quest tab's badge.
struct QuestInfo {
  int completedCount = 0;
};
using QuestInfoVariable = VariableGeneric<QuestInfo>;

inline PerRun<CurrentQuestsVariable> currentQuestsVariable;
inline PerRun<QuestInfoVariable> questInfoVariable;
/// The day's list was replaced, its control values changed, or it was reloaded after a restore.
inline PerRun<GameEventQuestsVariable> onQuestListChanged;
/// Raised with the quest's id when it reaches its target.
inline PerRun<GameEventString> onQuestCompleted;
/// Raised with the quest's id and its progress before the event, when it grew without completing.
inline PerRun<GameEventStringInt> onQuestProgress;
/// Asks the quest manager to claim the quest with this id.
inline PerRun<GameEventString> onTryClaimQuestReward;
/// Asks the quest manager for another quest in the tier of this index.
inline PerRun<GameEventInt> onResetQuestInTier;
/// A streak milestone was reached; carries the last reward of the milestone list.
inline PerRun<GameEventGeneric<Meta::Shop::RewardDefinition>> onMilestoneRewardClaimed;
/// The quests changed in a way worth keeping on the player's account; the cloud save hears it and uploads.
inline PerRun<GameEvent> uploadAfterQuestChange;

}  // namespace Brackenhold::Meta::Daily
