#include "ui/popups/sliding_popup.h"

#include "engine/ui/label.h"
#include "ui/framework/safe_area.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Ui {

using namespace VexaTweenHelper;

void SlidingPopup::AnimateToHide() {
  Node& block = RootBlock().SetPosition(_wiring.startPosition);
  const Vec2 rest = _wiring.targetPosition - Vec2(0, SafeAreaInsets::Top(block));
  Tweens::Sequence(this)
      .Append(AnimateUIBlockPosition(block, rest, 0.6f, Ease::OutBack))
      .AppendInterval(_hideDelay)
      .Append(AnimateUIBlockPosition(block, _wiring.startPosition, 0.4f, Ease::InBack))
      .OnComplete({this, [this] { NotifyClosed(); }});
}

void SlidingPopup::SetMessage(const std::string& term, const TermParameters& parameters,
                              const std::string& plainText) const {
  _wiring.messageLocalize.SetTerm(term, parameters);
  if (!term.empty()) return;
  MessageLabel().SetRightToLeft(false);
  MessageLabel().SetText(plainText);
}

void SlidingPopup::DoInitClipMast() const {
  _wiring.canvasGroup.SetOpacity(0);
  DoFadeMask(_wiring.canvasGroup, 1, 0.1f, Ease::OutQuad);
}

}  // namespace Brackenhold::Ui
