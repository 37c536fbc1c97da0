// The board of a round, two guesses in, with the third being typed.
#include "gallery/exhibit.h"
#include "game/board/guess_events.h"
#include "game/board/views/new_in_game_view.h"
#include "game/resources/resource_manager.h"
#include "game/words/word_letter_validator.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game;

void Board(Studio& studio) {
  studio.Stage().Add<ResourceManager>();
  Instantiate(Board::BuildInGameView, studio.Stage());
  gameModeVariable->SetValue(GameMode::Journey);
  const std::u16string answer = studio.IsPersian() ? u"پنجره" : u"PLANT";
  const std::vector<std::u16string> guesses = studio.IsPersian() ? std::vector<std::u16string>{u"دریچه", u"ستاره"}
                                                                 : std::vector<std::u16string>{u"CLOUD", u"PLATE"};
  auto save = std::make_shared<LevelSaveDataModel>();
  for (const auto& guess : guesses) save->guesses.push_back(WordLetterValidator::ValidateWord(answer, guess));
  const LoadLevelDataModel level{
      .CurrentWord = answer, .MaxAttempts = 6, .WordLength = 5, .CurrentLevel = 14, .SaveData = save};
  loadLevelVariable->SetValue(level);
  studio.ShowPanel(studio.IsPersian() ? LurbinPanelIds::KEYBOARDPERSIAN : LurbinPanelIds::KEYBOARDENGLISH);
  loadLevelGameEvent->Raise(level);
  studio.Wait(1);
  for (const char16_t letter : answer.substr(0, studio.IsPersian() ? 2 : 3))
    Board::onKeyboardSingleOutput->Raise(letter);
  studio.Wait(0.5);
}

const Exhibits kBoard{{"Board", Board}};

}  // namespace
}  // namespace Brackenhold::Gallery
