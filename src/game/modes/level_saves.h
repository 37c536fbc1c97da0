// Storing a level in progress, the same way for every mode: one save per mode and language.
#pragma once

#include <string>
#include <string_view>

#include "game/modes/level_models.h"

namespace Brackenhold::Game::LevelSaves {

/// "Journey_Key_English": each language keeps its own unfinished level.
std::string KeyFor(std::string_view saveKey);

/// An empty save when none is stored. An unreadable one is reported and read as empty, so the level starts afresh.
LevelSaveDataModel Read(std::string_view saveKey);
/// Flushed later, by the level manager or the engine.
void Write(std::string_view saveKey, const LevelSaveDataModel& save);

/// Whether the save has no guesses left and cannot be played on. A won save is never spent: it is won again.
bool IsSpent(const LevelSaveDataModel& save, int extraGuesses);
/// Whether the save was made on another level than `level`, as when a restored account moved the player's level or
/// streak: its word and guesses are not this level's.
bool IsForAnotherLevel(const LevelSaveDataModel& save, int level);

/// Makes the level play `word`. The dictionary and `WordLength` follow it, so a saved word of another length than
/// the freshly chosen one can still be guessed.
void PlayWord(LoadLevelDataModel& level, const std::u16string& word);

/// Hard mode remembers what the save's guesses revealed.
void RebuildHistory(const LevelSaveDataModel& save);

}  // namespace Brackenhold::Game::LevelSaves
