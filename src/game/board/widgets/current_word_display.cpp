/*
 * Shows the answer at once when the display is activated, then looks up its meaning in the
 * background if there is a line to put it in. The lookup may end after the display or the level
 * has changed, so its result is checked against both before it is shown. An entry that is found
 * can replace the spelling as well as fill the line.
 */
#include "game/board/widgets/current_word_display.h"

#include "engine/core/text.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/modes/level_events.h"
#include "game/words/word_meanings.h"
#include "ui/kit/displays.h"

namespace Brackenhold::Game::Board {

void CurrentWordDisplay::SetWordText(std::string_view word) {
  Ui::Kit::SpellWord(_wiring.wordRow, PersianLetterReplacer::ReplaceArabicLetters(word), Ui::Kit::Theme::kGreen,
                     _wiring.width);
}

void CurrentWordDisplay::SetMeaning(std::string_view meaning) {
  if (!_wiring.meaningText) return;
  _wiring.meaningText->GetNode().SetActive(!meaning.empty());
  if (!meaning.empty()) PersianLetterReplacer::HandleR2LText(meaning, *_wiring.meaningText);
}

void CurrentWordDisplay::OnActivated() {
  const std::u16string word = loadLevelVariable->Value().CurrentWord;
  SetWordText(Text::ToUtf8(word));
  if (!_wiring.meaningText) return;
  // Hides the previous word's meaning while the new one is being looked up.
  SetMeaning({});
  LoadMeaning(word).Forget();
}

// Takes the word by value, so that the coroutine keeps its own copy after OnActivated has
// returned.
Task<> CurrentWordDisplay::LoadMeaning(std::u16string word) {
  std::optional<WordMeanings::Entry> entry;
  if (const LanguageModel& language = languageVariable->Value(); language.name != LanguageType::None) {
    entry = co_await WordMeanings::Find(EnumName(language.name), word);
  }
  // The view may have closed, or the next level begun, while the file was read.
  if (!IsActiveAndEnabled() || loadLevelVariable->Value().CurrentWord != word) co_return;
  if (!entry) co_return SetMeaning({});
  // An entry without a spelling of its own leaves the level's letters standing.
  if (!entry->Spelling.empty()) SetWordText(entry->Spelling);
  SetMeaning(entry->Meaning);
}

}  // namespace Brackenhold::Game::Board
