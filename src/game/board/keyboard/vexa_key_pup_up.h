// A key's pop-up that fades in and out at once, stopping its last fade first, so that fast typing never stacks fades.
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "game/board/keyboard/keyboard_key_data.h"

namespace Brackenhold::Game::Board {

class VexaKeyPupUp final : public Component {
 public:
  struct Wiring {
    Group& clipMask;
    Label& popupText;
  };

  explicit VexaKeyPupUp(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(const std::u16string& text);
  void ShowPopup() { FadeTo(1); }
  void HidePopUp() { FadeTo(0); }
  void ChangeLanguage(const KeyboardLanguageModel& model);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void FadeTo(float opacity);

  Wiring _wiring;
  Tween _fadeTween;
};

}  // namespace Brackenhold::Game::Board
