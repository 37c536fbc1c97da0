/*
 * Triggers the derived class's Play from one of two sources, the button's onClickBegan or the raw
 * pointer press, as _playOn selects.
 */
#include "ui/framework/buttons/button_cue.h"

#include "engine/scene/node.h"

namespace Brackenhold::Ui {

void ButtonCue::OnPointerPressed(const PointerEvent& /*event*/) {
  // A raw press arrives whatever the button's state, so usability is checked here.
  if (_playOn == PlayTrigger::OnPress && _button && _button->IsUsable()) Play();
}

void ButtonCue::OnCreated() {
  if (!_button) _button = GetNode().Get<Button>();
}

void ButtonCue::OnActivated() {
  if (_button) _button->onClickBegan.Add({this, &ButtonCue::OnButtonClicked});
}

void ButtonCue::OnDeactivated() {
  if (_button) _button->onClickBegan.Remove({this, &ButtonCue::OnButtonClicked});
}

void ButtonCue::OnButtonClicked() {
  if (_playOn == PlayTrigger::OnClick) Play();
}

}  // namespace Brackenhold::Ui
