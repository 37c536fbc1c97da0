// A key of the game's keyboard: it reports the finger going down, up and a tap, and lights up while it is held.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer.h"
#include "engine/ui/shape.h"
#include "game/board/keyboard/keyboard_key_data.h"
#include "game/board/keyboard/operational_key.h"

namespace Brackenhold::Game::Board {

class LurbinKeyboardKey : public Component, public PointerHandler {
 public:
  struct Wiring {
    Button& button;
    KeyboardKeyDataModel data;
    /// The key's face. Optional.
    Shape* uiBlock2D = nullptr;
    Label* label = nullptr;
    /// Shows `pressColor` while the finger is down. Optional.
    Shape* highlightImage = nullptr;
  };

  explicit LurbinKeyboardKey(const Wiring& wiring)
      : button(wiring.button),
        data(wiring.data),
        keyType(wiring.data.keyType),
        label(wiring.label),
        uiBlock2D(wiring.uiBlock2D),
        highlightImage(wiring.highlightImage) {}

  char16_t Letter() const { return data.letter.empty() ? u'\0' : data.letter.front(); }
  const std::u16string& GetLetter() const { return data.letter; }
  /// Each part only when the key has it.
  void ChangeColor(Color color, Color textColor);

  /// Default colours, and back in play.
  virtual void ResetStatus();

  Button& button;
  KeyboardKeyDataModel data;
  KeyType keyType;
  Color pressColor = Color::White().WithAlpha(0.5f);
  Label* label;
  Shape* uiBlock2D;
  /// The letter is known to be out of play: absent from the word, or taken off by the remove-letters hint.
  bool isOccupied = false;

 protected:
  void OnPointerPressed(const PointerEvent& event) override;
  void OnPointerReleased(const PointerEvent& event) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  virtual void HighLightOff();
  virtual void HighLightOn();
  virtual void OnButtonDown() = 0;
  virtual void OnButtonLongClick() = 0;
  virtual void OnButtonUp() = 0;
  virtual void OnButtonClick() = 0;

 private:
  void FadeHighlight(Color to);

  Shape* highlightImage;
  Tween _fadeTween;
  Color _defaultColor;
  Color _defaultTextColor;
};

using LurbinKeyboardOperationalKey = OperationalKey<LurbinKeyboardKey>;

class LurbinKeyboardDeleteKey final : public LurbinKeyboardOperationalKey {
 public:
  using LurbinKeyboardOperationalKey::LurbinKeyboardOperationalKey;
};

}  // namespace Brackenhold::Game::Board
