#include "engine/tween/two_sided_card.h"

#include <cmath>

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

// The faces are set up here and not in a hook, because other components take their rest pose from them in theirs.
// It turns only with a tween of its scale, which brings the frames.
TwoSidedCard::TwoSidedCard(const Wiring& wiring) : _wiring(wiring) {
  TickOnlyInFramesThatRun();
  Vec2 scale = Back().Scale();
  scale[AxisIndex()] = -std::abs(scale[AxisIndex()]);
  Back().SetScale(scale);
  ShowFace(false);
}

void TwoSidedCard::SetBackVisible(bool backVisible) {
  Vec2 scale = GetNode().Scale();
  scale[AxisIndex()] = backVisible ? -1 : 1;
  GetNode().SetScale(scale);
  ShowFace(backVisible);
}

void TwoSidedCard::LateTick() {
  const bool back = GetNode().Scale()[AxisIndex()] < _wiring.threshold;
  if (back == _backVisible) return;
  ShowFace(back);
  flipped.Raise();
}

void TwoSidedCard::ShowFace(bool back) {
  _backVisible = back;
  Front().SetActive(!back);
  Back().SetActive(back);
}

}  // namespace Brackenhold::inline Engine
