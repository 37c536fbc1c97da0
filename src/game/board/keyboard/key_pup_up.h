// The bubble above a letter key that shows its letter large while the finger hides the key.
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "game/board/keyboard/keyboard_key_data.h"

namespace Brackenhold::Game::Board {

class KeyPupUp final : public Component {
 public:
  struct Wiring {
    Group& canvasGroup;
    Label& popupText;
  };

  explicit KeyPupUp(const Wiring& wiring) : _wiring(wiring) {}

  /// Hidden at once.
  void Initialize(const std::u16string& text);
  void ShowPopup() { FadeTo(1); }
  void HidePopUp() { FadeTo(0); }
  void ChangeLanguage(const KeyboardLanguageModel& model);

 private:
  void FadeTo(float opacity);

  Wiring _wiring;
  Tween _tweener;
};

}  // namespace Brackenhold::Game::Board
