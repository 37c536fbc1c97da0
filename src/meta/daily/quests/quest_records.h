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

inline PerRun<CurrentQuestsVariable> currentQuestsVariable;
/// Raised with the quest's id when it reaches its target.
inline PerRun<GameEventString> onQuestCompleted;

}  // namespace Brackenhold::Meta::Daily
