/*
 * Moves a hand to the pointer each tick, swaps its hovering and pressed pictures when the button
 * changes, and eases both pictures smaller while it is held.
 */
#include "ui/framework/buttons/finger_on_ui.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/input.h"

namespace Brackenhold::Ui {

void FingerOnUI::Tick() {
  if (!Input::HasPointer()) return;
  MoveFinger(Input::PointerPosition());
  SwitchImages();
  if (_wiring.scaleDownOnClickDown) ScalePointerImages();
}

void FingerOnUI::InitializePointerImages() const {
  const auto set = std::ranges::find(_wiring.pointerSets, _wiring.pointerStyle, &PointerSet::PointerStyle);
  if (set != _wiring.pointerSets.end()) {
    _wiring.hoveringImage.SetSprite(set->HoveringSprite);
    _wiring.onMouseDownImage.SetSprite(set->OnMouseDownSprite);
  }
  // The hand is always under the mouse, where it would catch every press.
  _wiring.hoveringImage.SetBlocksTouch(false);
  _wiring.onMouseDownImage.SetBlocksTouch(false);
  // Sets the resting state, because SwitchImages acts only in frames with a press or a release.
  ShowImages(false);
}

void FingerOnUI::SwitchImages() const {
  if (Input::PointerPressedThisFrame() || Input::PointerReleasedThisFrame()) ShowImages(Input::PointerHeld());
}

void FingerOnUI::ShowImages(bool isDown) const {
  const bool showsDownImage = isDown && _wiring.differentImageOnClickDown;
  // While pressed, the hovering image stays only if there is no separate pressed image; otherwise
  // onlyShowOnMouseDown decides.
  _wiring.hoveringImage.SetEnabled(isDown ? !showsDownImage : !_wiring.onlyShowOnMouseDown);
  _wiring.onMouseDownImage.SetEnabled(showsDownImage);
}

void FingerOnUI::ScalePointerImages() {
  const float reach = _wiring.scalingSpeed * Time::Delta();
  const float goal = Input::PointerHeld() ? _wiring.scalingDownAmount : 0;
  // Limits the change per frame: at speed 1.5 and a 0.02 s frame the step is at most 0.03, so
  // reaching 0.15 takes five frames.
  const float step = std::clamp(goal - _currentScaleChanges, -reach, reach);
  _currentScaleChanges += step;
  for (Node* image : {&_wiring.hoveringImage.GetNode(), &_wiring.onMouseDownImage.GetNode()}) {
    // Subtracting just the step keeps whatever scale each image had to begin with.
    image->SetScale(image->Scale() - step);
  }
}

}  // namespace Brackenhold::Ui
