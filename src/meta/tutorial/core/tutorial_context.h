// Everything a running scenario may do: drive the panel, set the gate, wait for the player, and end its run.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/scene/routine.h"
#include "game/records/game_mode.h"
#include "meta/shop/rewards/reward_definition.h"
#include "meta/tutorial/core/tutorial_panel.h"
#include "meta/tutorial/hooks/tutorial_id.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Meta::Tutorial {}  // namespace Brackenhold::Meta::Tutorial

namespace Brackenhold::Game::Board {
class NewLetterCell;
class NewWord;
class NewWordsTable;
}  // namespace Brackenhold::Game::Board

namespace Brackenhold::Meta::Tutorial {

class TutorialInputGate;
class TutorialManager;
class TutorialSaveService;

/// Made for each run just before the scenario starts, and forgotten by the manager when the run ends. A scenario that
/// goes on after that finds the panel gone, so panel calls do nothing and every wait ends at once.
class TutorialContext {
 public:
  explicit TutorialContext(TutorialManager& manager) : _manager(manager) {}

  /// Null when no panel is bound.
  ITutorialPanel* UI() const;
  TutorialInputGate& InputGate() const;
  const TutorialSaveService& SaveService() const;

  // The panel, at once. Without a bound panel these do nothing.
  void ShowOverlay() const;
  void HideOverlay() const;
  /// A term such as "Tutorial/Abilities/Intro".
  void ShowDialogue(const std::string& term, const TermParameters& parameters = {}) const;
  void HideDialogue() const;
  void SetCharacter(const TutorialCharacterState& state) const;
  void HideCharacter() const;
  void HideCharacter(TutorialCharacterMoveDirection exitTo) const;
  /// Points the hand at the newest element of the id and lifts it.
  void PointTo(TutorialTargetId targetId) const;
  /// The element at `index` in the order of registration, clamped to the first and the last.
  void PointTo(TutorialTargetId targetId, int index) const;
  void PointToWithoutHighlight(TutorialTargetId targetId) const;
  void HidePointer() const;
  void PlayHandIdleAnimation() const;
  void StopHandIdleAnimation() const;
  /// Every element of the id is drawn above the overlay and takes touches.
  void EnableTarget(TutorialTargetId targetId) const;
  void DisableTarget(TutorialTargetId targetId) const;
  void SetContinueButtonActive(bool isActive) const;
  void ShowSkipButton(bool show) const;
  void SetAbilityButtonsVisible(bool isVisible) const;
  void HideAll() const;

  // The panel, over frames. Without a bound panel these end at once.
  Routine ShowDialogueAnimated(std::string term, TermParameters parameters = {}) const;
  Routine ShowCharacter(TutorialCharacterState state) const;
  Routine HideDialogueAnimated() const;
  Routine HideCharacterAnimated() const;
  Routine HideCharacterAnimated(TutorialCharacterMoveDirection exitTo) const;

  // The gate.
  void EnableOnly(TutorialTargetId targetId) const;
  void EnableOnly(std::initializer_list<TutorialTargetId> targetIds) const;
  void BlockTyping() const;
  void AllowTyping() const;
  void BlockTutorialAbilityUse() const;
  void AllowTutorialAbilityUse(TutorialAbilityType type) const;
  void RestoreTutorialAbilityUse() const;
  void BlockTutorialTarget(TutorialTargetId targetId) const;
  void UnblockTutorialTarget(TutorialTargetId targetId) const;
  void RestoreInput() const;
  void SetGameplayInputAllowed(bool isAllowed) const;

  // Waits.
  Routine WaitForContinue() const;
  Routine WaitForTargetClick(TutorialTargetId targetId) const;
  Routine WaitForAbilityUsed(TutorialAbilityType type) const;
  /// Every other word is refused with the matching correction; ends once the word's row has been revealed.
  Routine WaitForExpectedGuess(std::string expectedGuess, std::string invalidWordTerm, std::string otherValidWordTerm,
                               TutorialCharacterExpression invalidExpression,
                               TutorialCharacterExpression undesiredExpression) const;
  Routine WaitForFreeGuessResult() const;

  // Free play.
  void BeginWatchingFreeGuessResult() const;
  TutorialFreeGuessResult FreeGuessResult() const;
  void ReleaseBlockedTutorialWin() const;
  void ClearLastTutorialGuesses(int count) const;

  // The board.
  /// The grid of the running scene, or null.
  Game::Board::NewWordsTable* WordsTable() const;
  /// Starts the running Journey level again from an empty board.
  void ClearCurrentLevelProgressForTutorial() const;
  /// Blanks the letters of the last filled row, and forgets the last guess.
  void ResetCurrentGuess();
  /// Blanks the letters of the last filled row.
  void ResetGuesses() const;
  /// No row is left to guess in.
  bool OutOfGuesses() const;
  /// Empty for no row.
  std::span<Game::Board::NewLetterCell* const> GetCellsFromWord(const Game::Board::NewWord* word) const;
  /// What is typed on the board so far, normalised for the language; not `LastSubmittedGuess`.
  std::string LastSubmittedGuessNormalized() const;

  // Ending, and what comes with it.
  void Complete() const;
  void RegisterCleanup(Callback action) const;
  void RegisterEndAction(Delegate<TutorialEndReason> action) const;
  void RegisterCompletedAction(Callback action) const;
  void RegisterSkippedAction(Callback action) const;
  void RegisterAbilitiesTutorialRewardsOnCompletion() const;
  void ClaimReward(const Meta::Shop::RewardDefinition* reward) const;
  Routine ClaimRewards(std::vector<std::optional<Meta::Shop::RewardDefinition>> rewards) const;
  void CallGameMode(Game::GameMode mode) const;

  /// Only `ResetCurrentGuess` writes it.
  std::string LastSubmittedGuess;

 private:
  TutorialManager& _manager;
};

}  // namespace Brackenhold::Meta::Tutorial
