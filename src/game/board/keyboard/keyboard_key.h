// The keys of the plain keyboard, for free typing with a preview line: a letter key reports through callbacks shared
// by every letter key, an operational key (delete, space, sound) through callbacks of its own. Each clicks.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/board/keyboard/key_pup_up.h"
#include "game/board/keyboard/keyboard_key_data.h"
#include "game/board/keyboard/operational_key.h"

namespace Brackenhold::Game::Board {

class KeyboardKey : public Component {
 public:
  struct Wiring {
    Button& button;
    KeyboardKeyDataModel data;
    SoundClip clickSound;
    Label* label = nullptr;
    Shape* backgroundImage = nullptr;
  };

  explicit KeyboardKey(const Wiring& wiring)
      : button(wiring.button),
        data(wiring.data),
        keyType(wiring.data.keyType),
        clickSound(wiring.clickSound),
        label(wiring.label),
        backgroundImage(wiring.backgroundImage) {}

  char16_t Letter() const { return data.letter.empty() ? u'\0' : data.letter.front(); }
  const std::u16string& GetLetter() const { return data.letter; }
  void ClickSound() const;
  void ChangeSoundStatus(bool isMute) { _isMuted = isMute; }
  bool IsMuted() const { return _isMuted; }
  void ChangeColor(Color color, Color textColor);
  /// Phones without haptics: nothing.
  void Haptic() {}

  Button& button;
  KeyboardKeyDataModel data;
  KeyType keyType;
  SoundClip clickSound;
  Label* label;
  Shape* backgroundImage;
  bool isOccupied = false;

 protected:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  virtual void OnButtonDown() = 0;
  virtual void OnButtonLongClick() = 0;
  virtual void OnButtonUp() = 0;
  virtual void OnButtonClick() = 0;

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
