// Gives a button a click sound.
#pragma once

#include "foundation/feedback/sound_events.h"
#include "ui/framework/buttons/button_cue.h"

namespace Brackenhold::Ui {

class HandleButtonSound final : public ButtonCue {
 public:
  struct Wiring {
    PlayTrigger playOn = PlayTrigger::OnClick;
    SoundClip clickSound;
    Button* button = nullptr;
  };

  explicit HandleButtonSound(const Wiring& wiring)
      : ButtonCue(wiring.playOn, wiring.button), _clickSound(wiring.clickSound) {}

  /// The sound player takes a pitch of 0 as the normal one.
  void PlaySound() const { RequestSound(_clickSound, 1, 0); }

 private:
  void Play() const override { PlaySound(); }

  SoundClip _clickSound;
};

}  // namespace Brackenhold::Ui
