// What the board tells the running mode about the player's moves.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "foundation/events/game_event.h"
#include "game/words/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

/// The lamp showed a letter.
struct HintData {
  char16_t Letter = 0;
  int Index = 0;
  /// Where the effect starts; empty for a hint restored from a save.
  Handle<Node> VFXOrigin;
};

/// The dart took letters off the keyboard.
struct RemoveLettersHintData {
  std::vector<char16_t> Letters;
  Handle<Node> VFXOrigin;
};

using GameEventListOfWordLetterValidationData = GameEventGeneric<GuessFeedback>;
using GameEventHintData = GameEventGeneric<HintData>;
using GameEventRemoveLettersHintData = GameEventGeneric<RemoveLettersHintData>;

/// Every accepted guess, right or wrong, before its reveal.
inline PerRun<GameEventListOfWordLetterValidationData> onPlayerSubmittedCorrectWord;
/// The reveal of that guess has ended.
inline PerRun<GameEvent> onSubmitedWordCompleted;
inline PerRun<GameEventHintData> onRevealLetterHintUsed;
inline PerRun<GameEventRemoveLettersHintData> onRemoveLettersHintUsed;
inline PerRun<GameEvent> onSkipLevelUsed;
/// Leaves for the menu; an unfinished level stays saved.
inline PerRun<GameEvent> onPlayerBackToMenu;

}  // namespace Brackenhold::Game::Board
