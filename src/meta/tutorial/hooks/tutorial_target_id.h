// The things on the screen that a tutorial can point at, lift or allow.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Meta::Tutorial {

// Identifies the screen elements that lessons act on: a scenario hands one of these values to
// calls such as EnableTarget, PointTo and DisableTarget. FirstGuessRow and LetterCell have no
// fixed node, since scenarios attach them to a particular row or cell while it matters.
enum class TutorialTargetId {
  None,
  JourneyButton,
  MarathonButton,
  DailyChallengeButton,
  QuestTabButton,
  SubmitButton,
  Keyboard,
  FirstGuessRow,
  DartButton,
  LampButton,
  MarathonSkipButton,
  TutorialButton,
  LetterCell,
  CoinDisplay,
  MarathonWinStreak,
  MarathonWinLeaderboardButton,
  MarathonSaveStreakButton,
  QuestCards,
  QuestDailyStreak,
  DailyChallengeCalendarDays,
  DailyChallengeMonthlyProgress,
  DailyChallengeCalendarCurrentDay,
};
// Repeats the enumerators by hand, so a new target has to be entered here as well as above.
LURBIN_ENUM_NAMES(TutorialTargetId, None, JourneyButton, MarathonButton, DailyChallengeButton, QuestTabButton,
                  SubmitButton, Keyboard, FirstGuessRow, DartButton, LampButton, MarathonSkipButton, TutorialButton,
                  LetterCell, CoinDisplay, MarathonWinStreak, MarathonWinLeaderboardButton, MarathonSaveStreakButton,
                  QuestCards, QuestDailyStreak, DailyChallengeCalendarDays, DailyChallengeMonthlyProgress,
                  DailyChallengeCalendarCurrentDay);

}  // namespace Brackenhold::Meta::Tutorial
