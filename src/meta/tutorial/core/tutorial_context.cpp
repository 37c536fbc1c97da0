/*
 * Gives tutorial scenarios one object to call, and passes their requests on to the panel, the
 * input gate and the tutorial manager. Panel calls do nothing when there is no panel, while gate
 * calls and waits go straight through. The plain panel methods return at once; those that return a
 * Routine have to be awaited for the step to finish before the next. Its own work is small: it
 * finds the journey mode and guards against a missing board or word.
 */
#include "meta/tutorial/core/tutorial_context.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "game/board/grid/new_words_table.h"
#include "game/board/input/player_input_handler.h"
#include "game/modes/journey_mode.h"
#include "meta/tutorial/core/tutorial_manager.h"

namespace Brackenhold::Meta::Tutorial {

// May be null, which is why each panel method below fetches the panel anew and tests it.
ITutorialPanel* TutorialContext::UI() const { return _manager.UI(); }

TutorialInputGate& TutorialContext::InputGate() const { return _manager.InputGate(); }

// Const, so a scenario can look at the saved progress but not change it through this reference.
const TutorialSaveService& TutorialContext::SaveService() const { return _manager.SaveService(); }

// The panel, at once.

void TutorialContext::ShowOverlay() const {
  if (ITutorialPanel* view = UI()) view->ShowOverlay();
}

void TutorialContext::HideOverlay() const {
  if (ITutorialPanel* view = UI()) view->HideOverlay();
}

// Starts the dialogue without waiting for it; ShowDialogueAnimated is the form to await when the
// next step must follow the finished line.
void TutorialContext::ShowDialogue(const std::string& term, const TermParameters& parameters) const {
  if (ITutorialPanel* view = UI()) view->PlayDialogue(term, parameters);
}

void TutorialContext::HideDialogue() const {
  if (ITutorialPanel* view = UI()) view->HideDialogue();
}

void TutorialContext::SetCharacter(const TutorialCharacterState& state) const {
  if (ITutorialPanel* view = UI()) view->PlayCharacter(state);
}

void TutorialContext::HideCharacter() const {
  if (ITutorialPanel* view = UI()) view->HideCharacter();
}

void TutorialContext::HideCharacter(TutorialCharacterMoveDirection exitTo) const {
  if (ITutorialPanel* view = UI()) view->HideCharacter(exitTo);
}

void TutorialContext::PointTo(TutorialTargetId targetId) const {
  if (ITutorialPanel* view = UI()) view->PointTo(targetId);
}

void TutorialContext::PointTo(TutorialTargetId targetId, int index) const {
  if (ITutorialPanel* view = UI()) view->PointTo(targetId, index);
}

void TutorialContext::PointToWithoutHighlight(TutorialTargetId targetId) const {
  if (ITutorialPanel* view = UI()) view->PointToWithoutHighlight(targetId);
}

void TutorialContext::HidePointer() const {
  if (ITutorialPanel* view = UI()) view->HidePointer();
}

void TutorialContext::PlayHandIdleAnimation() const {
  if (ITutorialPanel* view = UI()) view->PlayHandIdleAnimation();
}

void TutorialContext::StopHandIdleAnimation() const {
  if (ITutorialPanel* view = UI()) view->StopHandIdleAnimation();
}

// Speaks to the panel, not to the input gate. Limiting what the player may press goes through
// EnableOnly, BlockTutorialTarget and UnblockTutorialTarget.
void TutorialContext::EnableTarget(TutorialTargetId targetId) const {
  if (ITutorialPanel* view = UI()) view->EnableTarget(targetId);
}

void TutorialContext::DisableTarget(TutorialTargetId targetId) const {
  if (ITutorialPanel* view = UI()) view->DisableTarget(targetId);
}

void TutorialContext::SetContinueButtonActive(bool isActive) const {
  if (ITutorialPanel* view = UI()) view->SetContinueButtonActive(isActive);
}

void TutorialContext::ShowSkipButton(bool show) const {
  if (ITutorialPanel* view = UI()) view->ShowSkipButton(show);
}

void TutorialContext::SetAbilityButtonsVisible(bool isVisible) const {
  if (ITutorialPanel* view = UI()) view->SetAbilityButtonsVisible(isVisible);
}

// Sent to the panel only. A scenario that also narrowed the input has to call RestoreInput for the
// gate.
void TutorialContext::HideAll() const {
  if (ITutorialPanel* view = UI()) view->HideAll();
}

// The panel, over frames.

Routine TutorialContext::ShowDialogueAnimated(std::string term, TermParameters parameters) const {
  // The term and parameters are taken by value because a coroutine can outlive its caller's
  // arguments; references could dangle after the first suspension. Without a panel the routine
  // ends at once, so a scenario that awaits it carries on instead of hanging.
  if (ITutorialPanel* view = UI()) co_await view->PlayDialogueRoutine(std::move(term), std::move(parameters));
}

// The state is a copy for the same reason, unlike in SetCharacter, which finishes before it
// returns.
Routine TutorialContext::ShowCharacter(TutorialCharacterState state) const {
  if (ITutorialPanel* view = UI()) co_await view->PlayCharacterRoutine(state);
}

Routine TutorialContext::HideDialogueAnimated() const {
  if (ITutorialPanel* view = UI()) co_await view->HideDialogueRoutine();
}

Routine TutorialContext::HideCharacterAnimated() const {
  if (ITutorialPanel* view = UI()) co_await view->HideCharacterRoutine();
}

Routine TutorialContext::HideCharacterAnimated(TutorialCharacterMoveDirection exitTo) const {
  if (ITutorialPanel* view = UI()) co_await view->HideCharacterRoutine(exitTo);
}

// The gate.

void TutorialContext::EnableOnly(TutorialTargetId targetId) const { InputGate().EnableOnly({targetId}); }

// The list's array lives only as long as the call that wrote it, so it must not be kept for later.
void TutorialContext::EnableOnly(std::initializer_list<TutorialTargetId> targetIds) const {
  InputGate().EnableOnly(targetIds);
}

void TutorialContext::BlockTyping() const { InputGate().BlockTyping(); }

void TutorialContext::AllowTyping() const { InputGate().AllowTyping(); }

void TutorialContext::BlockTutorialAbilityUse() const { InputGate().BlockAbilities(); }

// Permits just this one type, as it ends in AllowOnlyAbility; RestoreTutorialAbilityUse is the
// call that lifts the limit for abilities in general.
void TutorialContext::AllowTutorialAbilityUse(TutorialAbilityType type) const { InputGate().AllowOnlyAbility(type); }

void TutorialContext::RestoreTutorialAbilityUse() const { InputGate().AllowAbilities(); }

void TutorialContext::BlockTutorialTarget(TutorialTargetId targetId) const { InputGate().BlockTarget(targetId); }

void TutorialContext::UnblockTutorialTarget(TutorialTargetId targetId) const { InputGate().UnblockTarget(targetId); }

void TutorialContext::RestoreInput() const { InputGate().Restore(); }

// Set through the manager rather than the gate, so it is a separate switch from BlockTyping and
// AllowTyping. A scenario that turns it off should turn it on again itself.
void TutorialContext::SetGameplayInputAllowed(bool isAllowed) const {
  _manager.SetTutorialGameplayInputAllowed(isAllowed);
}

// Waits.

Routine TutorialContext::WaitForContinue() const { return _manager.WaitForContinue(); }

// Hands back the manager's own routine without starting a coroutine here. The caller has to await
// the returned routine for the wait to hold up the scenario.
Routine TutorialContext::WaitForTargetClick(TutorialTargetId targetId) const {
  return _manager.WaitForTargetClick(targetId);
}

Routine TutorialContext::WaitForAbilityUsed(TutorialAbilityType type) const {
  return _manager.WaitForAbilityUsed(type);
}

Routine TutorialContext::WaitForExpectedGuess(std::string expectedGuess, std::string invalidWordTerm,
                                              std::string otherValidWordTerm,
                                              TutorialCharacterExpression invalidExpression,
                                              TutorialCharacterExpression undesiredExpression) const {
  // The strings are moved into the manager's routine, so they do not depend on anything in this
  // call once it has returned.
  return _manager.WaitForExpectedGuess(std::move(expectedGuess), std::move(invalidWordTerm),
                                       std::move(otherValidWordTerm), invalidExpression, undesiredExpression);
}

Routine TutorialContext::WaitForFreeGuessResult() const { return _manager.WaitForFreeGuessResult(); }

// Free play.

void TutorialContext::BeginWatchingFreeGuessResult() const { _manager.BeginWatchingFreeGuessResult(); }

TutorialFreeGuessResult TutorialContext::FreeGuessResult() const { return _manager.FreeGuessResult(); }

void TutorialContext::ReleaseBlockedTutorialWin() const { _manager.ReleaseBlockedTutorialWin(); }

void TutorialContext::ClearLastTutorialGuesses(int count) const { _manager.ClearLastTutorialGuesses(count); }

// The board.

void TutorialContext::ClearCurrentLevelProgressForTutorial() const {
  // Looked up in the scene on each call, because a tutorial can run where no journey mode exists;
  // then the progress is left alone and a warning is logged.
  auto* journey = Scenes::Find<Game::JourneyMode>();
  if (!journey) return Log::Warning("TutorialManager: JourneyMode not found. Could not clear tutorial level progress.");
  journey->ClearCurrentLevelProgressForTutorial();
}

// Can be null when there is no board, so the methods below test it before use.
Game::Board::NewWordsTable* TutorialContext::WordsTable() const { return _manager.TutorialWordsTable(); }

// Clears the board's current row and the remembered guess together. ResetGuesses alone leaves
// LastSubmittedGuess as it was, so a scenario that compares it later would still see the old word.
void TutorialContext::ResetCurrentGuess() {
  ResetGuesses();
  LastSubmittedGuess.clear();
}

void TutorialContext::ResetGuesses() const {
  if (auto* grid = WordsTable()) grid->ClearCurrentRow();
}

// The grid never counts its guesses down, so its rows tell: none is left empty.
bool TutorialContext::OutOfGuesses() const {
  const auto* grid = WordsTable();
  // Without a board the answer is false, so a scenario does not take a missing grid for a lost
  // game.
  return grid && grid->IsOutOfGuesses();
}

std::span<Game::Board::NewLetterCell* const> TutorialContext::GetCellsFromWord(const Game::Board::NewWord* word) const {
  // A missing word gives an empty span, which a loop simply passes over. The span owns nothing: it
  // must not be kept longer than the cells it points to.
  if (!word) return {};
  return word->LetterCells();
}

std::string TutorialContext::LastSubmittedGuessNormalized() const {
  // Asks the input handler and does not read the LastSubmittedGuess member, so the two can differ.
  return Game::Board::PlayerInputHandler::CurrentNormalizedGuess();
}

// Ending.

void TutorialContext::Complete() const { _manager.CompleteCurrentTutorial(); }

void TutorialContext::RegisterCleanup(Callback action) const { _manager.RegisterScenarioCleanup(std::move(action)); }

// This action receives the reason for the ending, so one callback can tell the cases apart; the
// completed and skipped forms below take no argument.
void TutorialContext::RegisterEndAction(Delegate<TutorialEndReason> action) const {
  _manager.RegisterScenarioEndAction(std::move(action));
}

void TutorialContext::RegisterCompletedAction(Callback action) const {
  _manager.RegisterScenarioCompletedAction(std::move(action));
}

void TutorialContext::RegisterSkippedAction(Callback action) const {
  _manager.RegisterScenarioSkippedAction(std::move(action));
}

void TutorialContext::RegisterAbilitiesTutorialRewardsOnCompletion() const {
  _manager.RegisterAbilitiesTutorialRewardsOnCompletion();
}

// Passes the pointer on as it is, null included, and returns without anything to await;
// ClaimRewards is the form that a scenario can wait for.
void TutorialContext::ClaimReward(const Meta::Shop::RewardDefinition* reward) const {
  _manager.ClaimTutorialReward(reward);
}

Routine TutorialContext::ClaimRewards(std::vector<std::optional<Meta::Shop::RewardDefinition>> rewards) const {
  // The list is moved along with its empty entries, so positions stay as the scenario wrote them.
  return _manager.ClaimTutorialRewardsRoutine(std::move(rewards));
}

void TutorialContext::CallGameMode(Game::GameMode mode) const { _manager.CallGameMode(mode); }

}  // namespace Brackenhold::Meta::Tutorial
