/*
 * Prepares a round and puts it on the studio's stage. A level is built first as plain data, with
 * its past guesses already judged, and is then published through the game's shared variables and
 * event, which is how the board receives it.
 */
#include "gallery/board_stage.h"

#include <memory>
#include <string>
#include <vector>

#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "game/board/views/new_in_game_view.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_manager.h"
#include "game/words/word_letter_validator.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Gallery {

using namespace Game;

LoadLevelDataModel SampleRound(const Studio& studio, int guesses) {
  const std::u16string answer = studio.IsPersian() ? u"پنجره" : u"PLANT";
  const std::vector<std::u16string> made = studio.IsPersian() ? std::vector<std::u16string>{u"دریچه", u"ستاره"}
                                                              : std::vector<std::u16string>{u"CLOUD", u"PLATE"};
  auto save = std::make_shared<LevelSaveDataModel>();
  for (int guess = 0; guess < guesses; ++guess) {
    // With 1, just the first word is saved; 0 leaves an empty save, not a null one. Above 2, at()
    // throws.
    save->guesses.push_back(WordLetterValidator::ValidateWord(answer, made.at(guess)));
  }
  return {.CurrentWord = answer, .MaxAttempts = 6, .WordLength = 5, .CurrentLevel = 14, .SaveData = save};
}

void ShowBoard(Studio& studio, GameMode mode, const LoadLevelDataModel& level) {
  studio.Stage().Add<ResourceManager>();
  Instantiate(Board::BuildInGameView, studio.Stage());
  // Mode, word list and level are set before the event is raised, so whatever answers it finds
  // them in place.
  gameModeVariable->SetValue(mode);
  WordValidatorCached::LoadLevelWords(CurrentLanguageName(), level.WordLength);
  loadLevelVariable->SetValue(level);
  studio.ShowPanel(Board::KeyboardPanelId(studio.IsPersian()));
  loadLevelGameEvent->Raise(level);
  studio.Wait(1);
}

}  // namespace Brackenhold::Gallery
