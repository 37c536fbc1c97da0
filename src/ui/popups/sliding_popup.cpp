#include "ui/popups/sliding_popup.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "ui/framework/safe_area.h"
#include "ui/framework/vexa_tween_helper.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar.h"

namespace Brackenhold::Ui {

using namespace VexaTweenHelper;

namespace {

/// Between two popups that rest one below the other.
constexpr float kStackGap = Kit::Theme::kStep / 2;

}  // namespace

void SlidingPopup::AnimateToHide() {
  RootBlock().SetPosition(_wiring.startPosition);
  Tweens::Sequence(this).Append(SlideIn()).AppendInterval(_hideDelay).Append(SlideOut());
}

void SlidingPopup::Leave() {
  if (std::exchange(_leaving, true)) return;
  Tweens::Kill(this);
  SlideOut();
}

Tween SlidingPopup::SlideOut() {
  return AnimateUIBlockPosition(RootBlock(), _wiring.startPosition, 0.4f, Ease::InBack)
      .OnStart({this,
                [this] {
                  _leaving = true;
                  _rest.reset();
                }})
      .OnComplete({this, [this] { NotifyClosed(); }});
}

// The place to rest is taken again on every step of the way in: a popup shown in the same frame as this one has its
// height only once the layout has run.
Tween SlidingPopup::SlideIn() {
  return Tweens::Between(this, 0.0f, 1.0f, 0.6f,
                         [this](float progress) {
                           _rest = RestBelowTheOthers();
                           RootBlock().SetPosition(_slideFrom + (*_rest - _slideFrom) * progress);
                           TellWhereItRests();
                         })
      .SetEase(Ease::OutBack)
      .OnStart({this, [this] { _slideFrom = RootBlock().Position(); }});
}

// A page under the message makes room for it only where it has the room for the message at its rest.
void SlidingPopup::TellWhereItRests() const {
  Node& banner = RootBlock();
  auto* message = banner.Get<Kit::TopMessage>();
  if (!message || !banner.Parent()) return;
  const Node& layer = *banner.Parent();
  const float drop = layer.LocalToWorld(*_rest).y - layer.LocalToWorld(banner.Position()).y;
  message->SetRestingFoot(banner.WorldBounds().min.y + drop);
}

Vec2 SlidingPopup::TopRest() const {
  const Node& banner = RootBlock();
  const float notch = SafeAreaInsets::Top(banner);
  Vec2 rest = _wiring.targetPosition - Vec2(0, notch);
  const Node* layer = banner.Parent();
  if (!layer) return rest;
  const Rect screen = layer->WorldBounds();
  const float safeTop = layer->LocalRect().max.y - notch;
  // How far the banner's top stands above its position, which is what the rest moves.
  const float top = layer->WorldToLocal(Vec2(0, banner.WorldBounds().max.y)).y - banner.Position().y;
  for (const Kit::TopBar* bar : Scenes::FindAll<Kit::TopBar>()) {
    const Rect bounds = bar->GetNode().WorldBounds();
    // A page that has slid aside, or a screen behind this one that no longer shows, keeps its bar out of sight; the
    // bar of a screen that slides in counts once it stands at the top, so that the message does not ride along.
    if (!bounds.Overlaps(screen) || Group::OpacityOf(bar->GetNode()) == 0) continue;
    if (layer->WorldToLocal(Vec2(0, bounds.max.y)).y < safeTop - 2 * Kit::Theme::kMargin) continue;
    const float below = layer->WorldToLocal(Vec2(0, bounds.min.y)).y - kStackGap;
    rest.y = std::min(rest.y, below - top);
  }
  return rest;
}

Vec2 SlidingPopup::RestBelowTheOthers() const {
  if (const std::optional<Vec2> own = OwnRest()) return *own;
  Vec2 rest = TopRest();
  const Node* layer = GetNode().Parent();
  if (!layer) return rest;
  for (const Node* popup : layer->Children()) {
    // Each popup is put last among them when shown, so those before this one came earlier.
    if (popup == &GetNode()) break;
    // Messages of one kind stand in one place, the newest in front, as a toast takes the place of the last one; one
    // of another kind, as a friend's banner, stays readable above. One that a replacing message completed is still a
    // child until the frame ends.
    const auto* other = popup->Get<SlidingPopup>();
    if (!other || other->PanelId() == PanelId() || !other->Rest() || !popup->IsActiveSelf() || other->OwnRest()) {
      continue;
    }
    rest.y = std::min(rest.y, other->Rest()->y - other->RootBlock().Size().y - kStackGap);
  }
  return rest;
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
