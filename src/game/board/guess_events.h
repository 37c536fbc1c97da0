// The road of a guess across the board, from the key that is tapped to the end of the row's reveal.
#pragma once

#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

using GameEventWordLetterValidationData = GameEventGeneric<WordLetterValidationData>;
using GameEventListOfWordLetterValidationData = GameEventGeneric<GuessFeedback>;

// What the player asks for: the keyboard and the submit button raise these, and the input handler decides.
inline PerRun<GameEventChar> onKeyboardSingleOutput;
inline PerRun<GameEvent> onLastCharacterRemoved;
/// Submit was pressed on a word of the dictionary.
inline PerRun<GameEvent> onSubmitCorrectWord;
/// Submit was pressed on a full row that is no word.
inline PerRun<GameEvent> onSubmitWrongWord;

// What became of the row that is being typed.
inline PerRun<GameEventChar> onPlayerAddedCharacter;
inline PerRun<GameEventChar> onPlayerRemovedCharacter;
/// The letters were thrown away after a refused submit.
inline PerRun<GameEvent> onPlayerClearedWord;
inline PerRun<GameEvent> onPlayerNotCompletedWord;
inline PerRun<GameEvent> onPlayerCreatedMeaningfulWord;
inline PerRun<GameEvent> onPlayerCreatedMeaninglessWord;

// What became of a submitted guess.
/// Any accepted guess, whether or not it is the hidden word.
inline PerRun<GameEventListOfWordLetterValidationData> onPlayerSubmittedCorrectWord;
/// Hard mode refused it; the payload is the first earlier clue that it ignores.
inline PerRun<GameEventWordLetterValidationData> onPlayerSubmittedInvalidWord;
/// It is the hidden word. This comes before `onPlayerSubmittedCorrectWord` in normal mode, and after it in hard mode
/// and in duels.
inline PerRun<GameEvent> onGameFinished;
/// A cell of the grid has just shown its letter's status; the keyboard colours that letter's key in step.
inline PerRun<Event<char16_t, LetterStatus>> onLetterRevealed;
/// Its row is revealed. The mode now decides between a win, a loss and another try.
inline PerRun<GameEvent> onShowWordCompleted;

/// Switches typing on or off.
inline PerRun<GameEventBool> onInputToggle;

}  // namespace Brackenhold::Game::Board
