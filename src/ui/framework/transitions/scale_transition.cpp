#include "ui/framework/transitions/scale_transition.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/group.h"

namespace Brackenhold::Ui {
namespace {

constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.15f;
constexpr float kSmallScale = 0.85f;

}  // namespace

void ScaleTransitionComponent::OnCreated() { _restScale = _rootBlock.Scale(); }

void ScaleTransitionComponent::PlayShowTransition(Callback onComplete) {
  const Tween show = Tweens::Sequence(this).OnEnd(std::move(onComplete));
  show.Append(
      Tweens::Scale(_rootBlock).From(_restScale * kSmallScale).To(_restScale, kShowSeconds).SetEase(Ease::OutBack));
  if (_canvasGroup) {
    show.Join(Tweens::Opacity(*_canvasGroup).From(0).To(1, kShowSeconds / 2));
    // The second tap of a double tap that opened the dialog must not answer it as it grows under the finger.
    _canvasGroup->SetInteractable(false);
    show.OnComplete({this, [this] { _canvasGroup->SetInteractable(true); }});
  }
  std::exchange(_current, show).Kill();
}

void ScaleTransitionComponent::PlayHideTransition(Callback onComplete) {
  const Tween hide = Tweens::Sequence(this).OnComplete({this, &ScaleTransitionComponent::ResetTransition});
  hide.OnEnd(std::move(onComplete));
  hide.Append(Tweens::Scale(_rootBlock).To(_restScale * kSmallScale, kHideSeconds).SetEase(Ease::InQuad));
  if (_canvasGroup) {
    hide.Join(Tweens::Opacity(*_canvasGroup).To(0, kHideSeconds));
    _canvasGroup->SetInteractable(false);  // The second tap of a double tap must not buy again.
  }
  std::exchange(_current, hide).Kill();
}

void ScaleTransitionComponent::ResetTransition() {
  KillCurrentTween();
  _rootBlock.SetScale(_restScale);
  if (!_canvasGroup) return;
  _canvasGroup->SetOpacity(1);
  _canvasGroup->SetInteractable(true);
}

}  // namespace Brackenhold::Ui
