// The board of a round on an otherwise empty stage, fed levels the way the modes feed them.
#pragma once

#include <algorithm>
#include <string>

#include "game/board/grid/new_words_table.h"
#include "game/board/guess_events.h"
#include "game/board/input/player_input_handler.h"
#include "game/board/views/new_in_game_view.h"
#include "game/language/language_events.h"
#include "game/resources/ability_handler.h"
#include "game/resources/resource_manager.h"
#include "game/words/word_validator_cached.h"
#include "support/screen_test.h"

namespace Brackenhold::Game::Board::Testing {

class BoardTest : public Brackenhold::Testing::ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    Stage().Add<ResourceManager>();
    Stage().Add<AbilityHandler>();
    Instantiate(BuildInGameView, Stage());
    gameModeVariable->SetValue(GameMode::Journey);
    UseLanguage(LanguageType::English);
    RunFrames();
  }

  static NewWordsTable& Table() { return *Scenes::Find<NewWordsTable>(); }
  static NewWord& Row(int index) { return *Table().Words().at(index); }

  void UseLanguage(LanguageType language) {
    languageVariable->SetValue(LanguageModel::Of(language));
    Localization::SetLanguage(EnumName(language));
  }

  /// As a mode starts a level: the variable first, then the event. Returns once the grid stands.
  void Load(LoadLevelDataModel level) {
    WordValidatorCached::LoadLevelWords(CurrentLanguageName(), level.WordLength);
    loadLevelVariable->SetValue(level);
    loadLevelGameEvent->Raise(level);
    RunFor(0.6);
  }

  void Load(std::u16string word, int level = 14) {
    const int length = static_cast<int>(word.size());
    Load({.CurrentWord = std::move(word), .MaxAttempts = 6, .WordLength = length, .CurrentLevel = level});
  }

  static bool Shows(std::string_view text) {
    return std::ranges::any_of(Texts(),
                               [text](const std::string& shown) { return shown.find(text) != std::string::npos; });
  }

  /// Presses the keys, as the keyboard panel would pass them on.
  static void Type(std::u16string_view letters) {
    for (const char16_t letter : letters) onKeyboardSingleOutput->Raise(letter);
  }

  /// Types and submits through the real button, and waits for the reveal or the refusal to end.
  void Guess(std::u16string_view word) {
    Type(word);
    RunFrames();
    Tap("SubmitButton");
    RunFor(2);
  }
};

}  // namespace Brackenhold::Game::Board::Testing
