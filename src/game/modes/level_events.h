// How the board, the statistics and everything else follow a level. The modes and the level manager raise these.
#pragma once

#include <string>

#include "foundation/events/game_event.h"
#include "foundation/variables/variable.h"
#include "game/modes/level_models.h"  // IWYU pragma: export
#include "game/records/game_mode.h"   // IWYU pragma: export

namespace Brackenhold::Game {

using LoadLevelVariable = VariableGeneric<LoadLevelDataModel>;
using LoadLevelGameEvent = GameEventGeneric<LoadLevelDataModel>;
using ExtraGuessGameEvent = GameEventGeneric<LoadLevelDataModel>;
using FinishLevelDataVariable = VariableGeneric<FinishLevelDataModel>;
using FinishLevelGameEvent = GameEventGeneric<FinishLevelDataModel>;
using GameEventLevelSaveDataModel = GameEventGeneric<LevelSaveDataModel>;

inline PerRun<LoadLevelVariable> loadLevelVariable;
inline PerRun<FinishLevelDataVariable> finishLevelDataVariable;
/// The answer of the running level.
inline PerRun<VariableGeneric<std::u16string>> currentWordVariable;

/// At the start of a level and whenever its state must be drawn anew; the payload is `loadLevelVariable`'s value.
inline PerRun<LoadLevelGameEvent> loadLevelGameEvent;
/// After the first `loadLevelGameEvent` of a level, resumed ones included.
inline PerRun<GameEvent> onLevelStartGameEvent;
/// A guess was stored; its reveal has yet to play.
inline PerRun<GameEventLevelSaveDataModel> onSubmitWord;
/// A good moment, between two guesses, for an interstitial.
inline PerRun<GameEvent> showIVGameEvent;
/// Won or lost; the payload is `finishLevelDataVariable`'s value.
inline PerRun<FinishLevelGameEvent> finishLevelGameEvent;
/// A lost level goes on with more rows; `loadLevelGameEvent` follows.
inline PerRun<ExtraGuessGameEvent> extraGuessGameEvent;
/// The mode is gone, either for the next level or for the menu.
inline PerRun<GameEvent> gameOverGameEvent;
/// Asks to leave the board for the menu; an unfinished level stays saved.
inline PerRun<GameEvent> onPlayerBackToMenu;
/// Carries whether a lost Marathon streak can still be bought back.
inline PerRun<GameEventBool> restoreStatusChanged;

}  // namespace Brackenhold::Game
