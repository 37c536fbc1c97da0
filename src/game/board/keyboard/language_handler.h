// Gives every key below it the font of the current alphabet, once, before its first frame.
#pragma once

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "game/board/keyboard/keyboard_key_data.h"

namespace Brackenhold::Game::Board {

class LanguageHandler final : public Component {
 public:
  explicit LanguageHandler(Font font) : font(font) {}

  /// For the keys and views that follow the alphabet by themselves.
  static PerRun<Event<KeyboardLanguageModel>> onLanguageChanged;

  Font font;

 private:
  void OnStarted() override { ApplyFont(); }
  void ApplyFont();
  void ApplyLanguageToLurbinKeyboardLetterKeys();

  KeyboardLanguageModel _languageResourceModel;
};

}  // namespace Brackenhold::Game::Board
