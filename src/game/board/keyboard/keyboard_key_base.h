// What a key of either keyboard is: a button with a letter or a duty, a label, and the four moments of a press. The
// plain typing keyboard's keys and the game's keys build on it, each with what it adds around the press.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/board/keyboard/keyboard_key_data.h"

namespace Brackenhold::Game::Board {

class KeyboardKeyBase : public Component {
 public:
  char16_t Letter() const { return data.letter.empty() ? u'\0' : data.letter.front(); }
  const std::u16string& GetLetter() const { return data.letter; }

  Button& button;
  KeyboardKeyDataModel data;
  KeyType keyType;
  Label* label;
  /// The letter is known to be out of play: absent from the word, or taken off by the remove-letters hint.
  bool isOccupied = false;

 protected:
  KeyboardKeyBase(Button& keyButton, KeyboardKeyDataModel keyData, Label* keyLabel)
      : button(keyButton), data(std::move(keyData)), keyType(data.keyType), label(keyLabel) {}

  /// Each part only when the key has it.
  void PaintFace(Shape* face, Color color, Color textColor) const;

  /// Writes the letter on the label.
  void OnCreated() override;
  /// A click reaches `OnButtonClick`.
  void OnActivated() override;
  void OnDeactivated() override;
  virtual void OnButtonDown() = 0;
  virtual void OnButtonLongClick() = 0;
  virtual void OnButtonUp() = 0;
  virtual void OnButtonClick() = 0;
};

}  // namespace Brackenhold::Game::Board
