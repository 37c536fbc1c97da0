/*
 * Grows the mode buttons from nothing to their recorded scales, one after another, and then loops
 * a gentle swell on the first. The scales are read once, at creation, and each activation animates
 * towards them. The sequence and the loop are owned by this component, so one kill stops both.
 */
#include "app/home/home_button_container.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::App {
namespace {

constexpr float kBreath = 1.05f;
constexpr float kOvershoot = 1.2f;

}  // namespace

void HomeButtonContainer::OnCreated() {
  // Its late tick holds the motion behind panels, which come and go only in frames that run.
  TickOnlyInFramesThatRun();
  for (const char* name : kButtonNames) {
    Node* button = GetNode().FindDescendant(name);
    // A missing button is kept as null, so that an index means the same button in both lists.
    _buttons.push_back(button);
    _initialButtonScales.push_back(button ? button->Scale() : Vec2(1));
  }
}

void HomeButtonContainer::OnDeactivated() {
  Tweens::Kill(this);
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    // A kill can leave a button half grown.
    if (_buttons[i]) _buttons[i]->SetScale(_initialButtonScales[i]);
  }
}

void HomeButtonContainer::InitialAnimation() {
  Tweens::Kill(this);
  Tween sequence = Tweens::Sequence(this).SetDelay(ShowDelay);
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    // A missing button leaves its turn empty: the third still starts at 0.2.
    if (!_buttons[i]) continue;
    _buttons[i]->SetScale(0);
    sequence.Insert(
        static_cast<float>(i) * ButtonStagger,
        Tweens::Scale(*_buttons[i]).To(_initialButtonScales[i], ShowDuration).SetEase(Ease::OutBack, kOvershoot));
  }
  Node* journey = _buttons.front();
  if (!journey) return;
  sequence.OnComplete({this, &HomeButtonContainer::Breathe});
}

void HomeButtonContainer::Breathe() {
  _breath = _stillBehindPanels.Begin(Tweens::Scale(*_buttons.front())
                                         .To(_initialButtonScales.front() * kBreath, 1)
                                         .SetEase(Ease::InOutSine)
                                         .SetLoops(Tween::kForever, Loop::Yoyo)
                                         .SetOwner(this));
}

}  // namespace Brackenhold::App
