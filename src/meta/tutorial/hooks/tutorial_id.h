// The scripted tutorials, and what becomes of a run of one.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Meta::Tutorial {

/// The name builds the saved state's key and the analytics steps, so it never changes.
enum class TutorialId {
  None,
  MenuFirstLaunch,
  FirstGameRules,
  Abilities,
  DailyChallengeUnlocked,
  DailyChallengeCalendar,
  MarathonUnlocked,
  QuestUnlocked,
  QuestView,
  MarathonSkipAbility,
  MarathonFirstWin,
  MarathonSaveStreak,
};
LURBIN_ENUM_NAMES(TutorialId, None, MenuFirstLaunch, FirstGameRules, Abilities, DailyChallengeUnlocked,
                  DailyChallengeCalendar, MarathonUnlocked, QuestUnlocked, QuestView, MarathonSkipAbility,
                  MarathonFirstWin, MarathonSaveStreak);

enum class TutorialEndReason { Completed, Skipped, Cancelled };
LURBIN_ENUM_NAMES(TutorialEndReason, Completed, Skipped, Cancelled);

/// Stored as its number; the cloud save carries it too.
enum class TutorialState { NotStarted, Completed, Skipped };
LURBIN_ENUM_NAMES(TutorialState, NotStarted, Completed, Skipped);

/// The hint abilities that a lesson can allow one by one.
enum class TutorialAbilityType {
  None,
  /// Removes letters.
  Dart,
  /// Reveals a letter.
  Lamp,
  /// Skips a Marathon word.
  MarathonSkip,
};
LURBIN_ENUM_NAMES(TutorialAbilityType, None, Dart, Lamp, MarathonSkip);

/// How a level that the tutorial watches came out; its normal finish waits meanwhile.
enum class TutorialFreeGuessResult { None, Win, Lose };
LURBIN_ENUM_NAMES(TutorialFreeGuessResult, None, Win, Lose);

}  // namespace Brackenhold::Meta::Tutorial
