// A key of the game's keyboard: it reports the finger going down, up and a tap, and lights up while it is held.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "game/board/keyboard/keyboard_key_base.h"
#include "game/board/keyboard/operational_key.h"

namespace Brackenhold::Game::Board {

class LurbinKeyboardKey : public KeyboardKeyBase, public PointerHandler {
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
      : KeyboardKeyBase(wiring.button, wiring.data, wiring.label),
        uiBlock2D(wiring.uiBlock2D),
        highlightImage(wiring.highlightImage) {}

  /// Each part only when the key has it.
  void ChangeColor(Color color, Color textColor) { PaintFace(uiBlock2D, color, textColor); }

  /// Default colours, and back in play.
  virtual void ResetStatus();

  Color pressColor = Color::White().WithAlpha(0.5f);
  Shape* uiBlock2D;

 protected:
  void OnPointerPressed(const PointerEvent& event) override;
  void OnPointerReleased(const PointerEvent& event) override;
  void OnCreated() override;
  virtual void HighLightOff();
  virtual void HighLightOn();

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
