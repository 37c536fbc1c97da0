/*
 * Keeps a level's progress as JSON text in Prefs, keyed by mode and current language. The checks
 * here only judge a save; the calling mode empties it. Playing a word and rebuilding the history
 * change state that the word validators share.
 */
#include "game/modes/level_saves.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "game/language/language_events.h"
#include "game/words/word_letter_validator.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Game::LevelSaves {

std::string KeyFor(std::string_view saveKey) { return std::string(saveKey) + "_" + CurrentLanguageName(); }

LevelSaveDataModel Read(std::string_view saveKey) {
  const std::string key = KeyFor(saveKey);
  const std::string text = Prefs::GetString(key);
  if (text.empty()) return {};
  try {
    return FromJsonText<LevelSaveDataModel>(text);
  } catch (const JsonError& error) {
    // The unreadable text stays stored until the next Write under this key.
    Log::Warning("[LevelSaves] Ignoring {}, the level starts afresh: {}", key, error.what());
    return {};
  }
}

void Write(std::string_view saveKey, const LevelSaveDataModel& save) {
  Prefs::SetString(KeyFor(saveKey), ToJsonText(save));
}

bool IsSpent(const LevelSaveDataModel& save, int extraGuesses) {
  // With maxAttempts 6 and no extra guesses, a sixth miss spends the save; a sixth guess that
  // solves the word does not.
  return static_cast<int>(save.guesses.size()) >= save.maxAttempts + extraGuesses && !EndsInWin(save);
}

bool IsForAnotherLevel(const LevelSaveDataModel& save, int level) {
  // A save without a level number fits every level.
  return save.currentLevel != LevelSaveDataModel::kNoValue && save.currentLevel != level;
}

void PlayWord(LoadLevelDataModel& level, const std::u16string& word) {
  const int length = static_cast<int>(word.size());
  // The loaded dictionary is reused while language and length both match.
  if (WordValidatorCached::GetCurrentLevel() != fmt::format("{}_{}", CurrentLanguageName(), length)) {
    WordValidatorCached::LoadLevelWords(CurrentLanguageName(), length);
  }
  level.CurrentWord = word;
  level.WordLength = length;
}

void RebuildHistory(const LevelSaveDataModel& save) {
  // Modes call this after each guess, so without clearing, earlier guesses would be added again.
  WordLetterValidator::ClearRevealedLetters();
  for (const GuessFeedback& guess : save.guesses) WordLetterValidator::AddRevealedLetter(guess);
}

}  // namespace Brackenhold::Game::LevelSaves
