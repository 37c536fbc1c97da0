/*
 * Redraws the button whenever its control reports a new state or `SetDimmed` is called. Both go
 * through `ShowState`, which works out sink and grey afresh.
 */
#include "ui/kit/button_look.h"

#include <utility>

namespace Brackenhold::Ui::Kit {
namespace {

constexpr float kSinkShare = 0.75f;
constexpr float kGreyContentOpacity = 0.6f;

}  // namespace

ButtonLook::ButtonLook(const Wiring& wiring) : _wiring(wiring) {
  wiring.control.stateChanged.Add({this, &ButtonLook::ShowState});
}

void ButtonLook::SetDimmed(bool dimmed) {
  _isDimmed = dimmed;
  ShowState();
}

void ButtonLook::ShowState() {
  const float sink = _wiring.control.IsPressed() ? kSinkShare * _wiring.face.Lip() : 0;
  Node& content = _wiring.content.GetNode();
  // Moves by the change in sink only, so an offset set elsewhere survives: with a lip of 8, a
  // press moves it by -6 and the release by 6.
  content.SetPosition(content.Position() + Vec2(0, std::exchange(_sink, sink) - sink));
  _wiring.face.SetSink(sink);
  ShowGrey(_isDimmed || (_wiring.greysWhenOff && !_wiring.control.IsInteractableSelf()));
}

void ButtonLook::ShowGrey(bool grey) {
  if (std::exchange(_isGrey, grey) == grey) return;
  _wiring.content.SetOpacity(grey ? kGreyContentOpacity : 1);
  Shape& face = _wiring.face;
  if (grey) {
    // Saved at each greying, so a colour set since the last one comes back.
    _usualColor = face.GetColor();
    face.SetColor(_wiring.disabledColor);
  } else if (face.GetColor() == _wiring.disabledColor) {  // A colour that the screen gave it meanwhile stays.
    face.SetColor(_usualColor);
  }
}

}  // namespace Brackenhold::Ui::Kit
