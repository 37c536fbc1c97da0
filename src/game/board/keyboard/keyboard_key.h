// The keys of the plain keyboard, for free typing with a preview line: a letter key reports through callbacks shared
// by every letter key, an operational key (delete, space, sound) through callbacks of its own. Each clicks.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "game/board/keyboard/key_pup_up.h"
#include "game/board/keyboard/keyboard_key_base.h"
#include "game/board/keyboard/operational_key.h"

namespace Brackenhold::Game::Board {

class KeyboardKey : public KeyboardKeyBase {
 public:
  struct Wiring {
    Button& button;
    KeyboardKeyDataModel data;
    SoundClip clickSound;
    Label* label = nullptr;
    Shape* backgroundImage = nullptr;
  };

  explicit KeyboardKey(const Wiring& wiring)
      : KeyboardKeyBase(wiring.button, wiring.data, wiring.label),
        clickSound(wiring.clickSound),
        backgroundImage(wiring.backgroundImage) {}

  void ClickSound() const;
  void ChangeSoundStatus(bool isMute) { _isMuted = isMute; }
  bool IsMuted() const { return _isMuted; }
  void ChangeColor(Color color, Color textColor) { PaintFace(backgroundImage, color, textColor); }
  /// Phones without haptics: nothing.
  void Haptic() {}

  SoundClip clickSound;
  Shape* backgroundImage;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  bool _isMuted = false;
};

class KeyboardLetterKey final : public KeyboardKey {
 public:
  struct Wiring {
    KeyboardKey::Wiring key;
    KeyPupUp* keyPupUp = nullptr;
  };

  static PerRun<Event<KeyboardKeyDataModel>> onButtonDown;
  static PerRun<Event<KeyboardKeyDataModel>> onButtonLongClick;
  static PerRun<Event<KeyboardKeyDataModel>> onButtonUp;
  static PerRun<Event<KeyboardKeyDataModel>> onClick;

  explicit KeyboardLetterKey(const Wiring& wiring) : KeyboardKey(wiring.key), keyPupUp(wiring.keyPupUp) {}

  void ShowPopUp() const;
  void HidePopUp() const;
  void ChangeLanguage(const KeyboardLanguageModel& model);

 protected:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnButtonDown() override { onButtonDown->Raise(data); }
  void OnButtonLongClick() override { onButtonLongClick->Raise(data); }
  void OnButtonUp() override;
  void OnButtonClick() override;

 private:
  KeyPupUp* keyPupUp;
};

using KeyboardOperationalKey = OperationalKey<KeyboardKey>;

class KeyboardDeleteKey final : public KeyboardOperationalKey {
 public:
  using KeyboardOperationalKey::KeyboardOperationalKey;
};

class KeyboardSpaceKey final : public KeyboardOperationalKey {
 public:
  using KeyboardOperationalKey::KeyboardOperationalKey;
};

/// Mutes and unmutes the keys' clicks, flipping at each tap.
class KeyboardSoundKey final : public KeyboardOperationalKey {
 public:
  using KeyboardOperationalKey::KeyboardOperationalKey;

  /// With whether the clicks are now muted.
  Event<bool> OnToggle;

 protected:
  void OnButtonClick() override;

 private:
  bool _isToggle = false;
};

}  // namespace Brackenhold::Game::Board
