// The stored forms of the day's quests ("Quests") and of the quest streak ("QuestStreak"). The cloud save copies both
// texts as they stand, so their members and their order are fixed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "foundation/variables/saved_variable.h"
#include "game/records/language_type.h"
#include "meta/daily/quests/quest_records.h"

namespace Brackenhold::Meta::Daily {

/// What a stored quest keeps; the rest comes again from its definition.
struct QuestSaveDataModel {
  std::string questId;
  std::string controlValue;
  Game::LanguageType controlValueLanguage = Game::LanguageType::None;
  std::string englishControlValue;
  std::string persianControlValue;
  int progress = 0;
  QuestState state = QuestState::Open;
  std::string assignedDate;

  LURBIN_JSON(questId, controlValue, controlValueLanguage, englishControlValue, persianControlValue, progress, state,
              assignedDate)
};

struct QuestsSaveData {
  std::vector<QuestSaveDataModel> quests;

  LURBIN_JSON(quests)
};

struct DailyQuestStreakData {
  /// Days in a row on which every quest of the day was claimed.
  int currentStreak = 0;
  /// The day key of the last day counted, or empty.
  std::string lastCompletedDate;
  /// The highest multiple of 7 of this streak whose milestone was rewarded.
  int lastMilestoneRewarded = 0;
  /// In the current seven-day cycle.
  int completedQuestsCount = 0;
  int claimedQuestsCount = 0;

  bool operator==(const DailyQuestStreakData&) const = default;
  LURBIN_JSON(currentStreak, lastCompletedDate, lastMilestoneRewarded, completedQuestsCount, claimedQuestsCount)
};

using QuestsSaveVariable = Saved<QuestsSaveData, "Quests">;
using DailyQuestStreakVariable = Saved<DailyQuestStreakData, "QuestStreak">;

inline PerRun<QuestsSaveVariable> questsSave;
inline PerRun<DailyQuestStreakVariable> streakVariable;

/// A claimed quest whose rewards are not all paid yet: the first `paid` of its list are.
struct UnpaidQuestClaim {
  std::string questId;
  int paid = 0;

  bool operator==(const UnpaidQuestClaim&) const = default;
  LURBIN_JSON(questId, paid)
};

/// The claims still paying out, one reward after another. They outlive a kill, so that the next start pays the rest of
/// each at once.
using UnpaidQuestClaimsVariable = Saved<std::vector<UnpaidQuestClaim>, "Quests.UnpaidClaims">;
inline PerRun<UnpaidQuestClaimsVariable> unpaidQuestClaims;

/// The stored claims; none when the text cannot be read, which is then set aside.
inline std::vector<UnpaidQuestClaim> UnpaidClaims() {
  unpaidQuestClaims->SetAsideIfUnreadable();
  return unpaidQuestClaims->Value();
}

/// The streak milestone reached whose rewards the streak's panel has not granted yet, 0 for none. The streak counts
/// the milestone as rewarded at once, so this outlives a kill: the next menu opens the panel again, and its claim
/// grants the rewards once.
using UnpaidStreakMilestoneVariable = Saved<int, "QuestStreak.UnpaidMilestone">;
inline PerRun<UnpaidStreakMilestoneVariable> unpaidStreakMilestone;

/// The stored milestone; none when its text cannot be read, which is then set aside, and none unless it is the
/// streak's last rewarded milestone: no other was reached.
inline int UnpaidStreakMilestone() {
  unpaidStreakMilestone->SetAsideIfUnreadable();
  const int milestone = unpaidStreakMilestone->Value();
  const DailyQuestStreakData* streak = streakVariable->SetAsideIfUnreadable() ? nullptr : streakVariable->Load();
  return streak && milestone > 0 && milestone == streak->lastMilestoneRewarded ? milestone : 0;
}

}  // namespace Brackenhold::Meta::Daily
