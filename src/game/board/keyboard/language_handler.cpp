/*
 * Sets the font on the letter keys below this node, then raises the event, whose listeners find
 * those keys already changed.
 */
#include "game/board/keyboard/language_handler.h"

#include "engine/scene/node.h"
#include "game/board/keyboard/lurbin_keyboard_letter_key.h"

namespace Brackenhold::Game::Board {

PerRun<Event<KeyboardLanguageModel>> LanguageHandler::onLanguageChanged;

void LanguageHandler::ApplyFont() {
  _languageResourceModel.font = font;
  ApplyLanguageToLurbinKeyboardLetterKeys();
  onLanguageChanged->Raise(_languageResourceModel);
}

void LanguageHandler::ApplyLanguageToLurbinKeyboardLetterKeys() {
  // Inactive keys count too: the font is applied once, at start.
  for (LurbinKeyboardLetterKey* key : GetNode().GetAllInChildren<LurbinKeyboardLetterKey>(Search::IncludeInactive))
    key->ChangeLanguage(_languageResourceModel);
}

}  // namespace Brackenhold::Game::Board
