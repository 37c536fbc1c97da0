/*
 * Fades the group on the component's own node: creation sets its opacity to 0, and both plays go
 * through one helper that differs only in its target, 1 or 0.
 */
#include "ui/framework/transitions/fade_transition.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/group.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Ui {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void FadeTransitionComponent::OnCreated() { GetNode().GetOrAdd<Group>().SetOpacity(0); }

void FadeTransitionComponent::PlayShowTransition(Callback onComplete) { FadeTo(1, std::move(onComplete)); }

void FadeTransitionComponent::PlayHideTransition(Callback onComplete) { FadeTo(0, std::move(onComplete)); }

void FadeTransitionComponent::FadeTo(float opacity, Callback onComplete) {
  // The base's kill and complete calls go by owner, so setting this component as owner is what
  // lets them reach the fade.
  VexaTweenHelper::DoFadeMask(GetNode().GetOrAdd<Group>(), opacity, kFadeSeconds, Ease::InBack)
      .SetOwner(this)
      .OnComplete(std::move(onComplete));
}

}  // namespace Brackenhold::Ui
