/*
 * Plays three short Marathon lessons, each a coroutine of its own with no state shared between
 * them. Each opens through OpenAtOnce, alternates character poses with awaited lines, points at
 * the element being discussed, and ends through ReleaseAndClose. Targets that were pointed at are
 * disabled before that closing call. The save-streak lesson also fills its lines with figures read
 * from the open popup.
 */
#include "meta/tutorial/scenarios/marathon_tutorial_scenarios.h"

#include <string>

#include "game/board/views/marathon_save_streak_view.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/scenarios/scenario_poses.h"
#include "meta/tutorial/scenarios/scenario_steps.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

using enum TutorialCharacterExpression;
using enum TutorialTargetId;

/// The streak the open popup offers to save and its price; "0" for both without one.
TermParameters SaveStreakParameters() {
  // The popup may be absent, so each figure falls back separately. A popup with a streak of 7 and
  // a cost of 50 gives "7" and "50".
  const Game::Board::MarathonSaveStreakView* popup = Game::Board::MarathonSaveStreakView::ActiveInstance();
  return {{"streak", std::to_string(popup ? popup->CurrentStreak() : 0)},
          {"cost", std::to_string(popup ? popup->Cost() : 0)}};
}

/// What every Marathon lesson does first: the overlay, continue and skip, and the rest of the screen held still.
void OpenAtOnce(const TutorialContext& context) {
  // Nothing is awaited here, so the overlay and the hold are both in place before the caller first
  // suspends.
  context.ShowOverlay();
  HoldScreen(context);
}

}  // namespace

Routine MarathonSkipAbilityTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const TutorialContext& lesson = *context;
  // Typing and abilities are blocked before the overlay appears, which the other two lessons do
  // not do.
  lesson.BlockTyping();
  lesson.BlockTutorialAbilityUse();
  OpenAtOnce(lesson);
  co_await lesson.ShowCharacter(Middle(Sad, Entry::FromLeft));
  co_await Line(context, "MarathonSkip", "LastGuess");
  co_await lesson.ShowCharacter(Middle(Warning, Entry::InPlace));
  co_await Line(context, "MarathonSkip", "StreakWarning");
  co_await lesson.ShowCharacter(Middle(Thinking, Entry::InPlace));
  co_await Line(context, "MarathonSkip", "ThereIsAWay");
  co_await lesson.ShowCharacter(Middle(Neutral, Entry::InPlace));
  // The button is pointed at only for the line that explains it; the animation, the pointer and
  // the target are then undone before closing.
  lesson.PointTo(MarathonSkipButton);
  lesson.PlayHandIdleAnimation();
  co_await Line(context, "MarathonSkip", "SkipExplanation");
  lesson.StopHandIdleAnimation();
  lesson.HidePointer();
  lesson.DisableTarget(MarathonSkipButton);
  co_await ReleaseAndClose(context);
}

Routine MarathonFirstWinTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const TutorialContext& lesson = *context;
  OpenAtOnce(lesson);
  co_await lesson.ShowCharacter(TopCorner(Excited, Entry::FromLeft));
  co_await Line(context, "MarathonFirstWin", "Congratulations");
  co_await lesson.ShowCharacter(TopCorner(Happy, Entry::InPlace));
  lesson.PointTo(MarathonWinStreak);
  co_await Line(context, "MarathonFirstWin", "Streak");
  lesson.HidePointer();
  // The streak is released before the leaderboard button is pointed at, so the two are not lit
  // together. The button then stays marked through both of the following lines.
  lesson.DisableTarget(MarathonWinStreak);
  lesson.PointTo(MarathonWinLeaderboardButton);
  co_await Line(context, "MarathonFirstWin", "Leaderboard");
  co_await Line(context, "MarathonFirstWin", "Compete");
  lesson.StopHandIdleAnimation();
  lesson.HidePointer();
  lesson.DisableTarget(MarathonWinLeaderboardButton);
  co_await ReleaseAndClose(context);
}

Routine MarathonSaveStreakTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const TutorialContext& lesson = *context;
  // Read once, before the first suspension, so all three lines quote the same streak and cost even
  // if the popup changes or closes meanwhile.
  const TermParameters dialogueParameters = SaveStreakParameters();
  OpenAtOnce(lesson);
  co_await lesson.ShowCharacter(Middle(Sad, Entry::FromLeft));
  co_await Line(context, "MarathonSaveStreak", "StreakAtRisk", dialogueParameters);
  co_await lesson.ShowCharacter(Middle(Neutral, Entry::InPlace));
  lesson.PointTo(MarathonSaveStreakButton);
  co_await Line(context, "MarathonSaveStreak", "SaveOpportunity", dialogueParameters);
  co_await lesson.ShowCharacter(Middle(Thinking, Entry::InPlace));
  co_await Line(context, "MarathonSaveStreak", "YourDecision", dialogueParameters);
  lesson.DisableTarget(MarathonSaveStreakButton);
  lesson.HidePointer();
  co_await ReleaseAndClose(context);
}

}  // namespace Brackenhold::Meta::Tutorial
