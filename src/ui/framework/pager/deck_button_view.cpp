#include "ui/framework/pager/deck_button_view.h"

#include "engine/scene/node.h"

namespace Brackenhold::Ui {

void DeckButtonView::UpdateVisualState(float activeProgress, bool isLocked) {
  const float t = isLocked ? 0 : Clamp01(activeProgress);
  GetNode().SetSizeDelta(Lerp(_wiring.inactiveSize, _wiring.activeSize, t));
  _wiring.button.SetInteractable(!isLocked);
  const Color color = isLocked ? _wiring.lockedColor : Lerp(_wiring.inactiveColor, _wiring.activeColor, t);
  // The word names the page in view, so it shows only as its page comes in.
  if (_wiring.caption) _wiring.caption->SetColor(color.WithAlpha(color.a * t));
  if (!_wiring.iconImage) return;

  _wiring.iconImage->SetColor(color);
  Node& icon = _wiring.iconRect ? *_wiring.iconRect : _wiring.iconImage->GetNode();
  icon.SetPosition(Lerp(_wiring.inactiveIconOffset, _wiring.activeIconOffset, t))
      .SetSizeDelta(Lerp(_wiring.inactiveIconSize, _wiring.activeIconSize, t));
}

}  // namespace Brackenhold::Ui
