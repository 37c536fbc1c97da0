// The base of the components that give a button something to hear or feel, on its click or as it is pressed.
#pragma once

#include "engine/ui/button.h"

namespace Brackenhold::Ui {

enum class PlayTrigger { OnClick = 0, OnPress = 1 };

class ButtonCue : public Component, public PointerHandler {
 public:
  void OnPointerPressed(const PointerEvent& event) override;

 protected:
  /// Without a button it takes the one on its own node.
  ButtonCue(PlayTrigger playOn, Button* button) : _playOn(playOn), _button(button) {}

  virtual void Play() const = 0;

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnButtonClicked();

  PlayTrigger _playOn;
  Button* _button;
};

}  // namespace Brackenhold::Ui
