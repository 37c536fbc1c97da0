#include "ui/framework/vexa_panel.h"

#include <cstdint>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/feedback/sound_events.h"
#include "ui/framework/buttons/extended_button.h"
#include "ui/framework/transitions/panel_transition.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Ui {
namespace {

constexpr float kDisappearSeconds = 0.5f;

PerRun<std::int64_t> escapeConsumedFrame{[] { return std::int64_t{-1}; }};

void PlaySound(SoundClip clip) {
  if (clip) RequestSound(clip, 1, /*pitch, the clip's own=*/0);
}

}  // namespace

bool VexaPanel::EscapeConsumedThisFrame() { return *escapeConsumedFrame == Time::FrameCount(); }

void VexaPanel::ConsumeEscape() { *escapeConsumedFrame = Time::FrameCount(); }

void VexaPanel::RequestClose() const { PanelSignals::PanelCloseRequested->Raise(_panelId); }

// An exception from a screen's own code is contained here: unfinished, the show or hide would block every queue.
void VexaPanel::OnShow(const PanelData& data, Callback onComplete) {
  _isLeaving = false;
  _isReadying = false;
  SendDesignEvent("open");
  const TaskSource<> transition;
  PlayShowTransition({this, [transition] { transition.SetResult(); }});
  if (!std::exchange(_isPrepared, false)) Contain([&] { OnPanelShow(data); });
  transition.GetTask().OnDone({this, [this, onComplete = std::move(onComplete)] {
                                 Contain([this] { OnShowTransitionComplete(); });
                                 onComplete();
                               }});
  PlaySound(_frame.showAudioClip);
}

void VexaPanel::Prepare(const PanelData& data) {
  _isPrepared = true;
  if (_frame.rootBlock) _frame.rootBlock->SetActive(true);
  Contain([&] { OnPanelShow(data); });
}

void VexaPanel::OnHide(Callback onComplete) {
  _isLeaving = true;
  SendDesignEvent("close");
  Contain([this] { OnPanelHide(); });
  PlayHideTransition(std::move(onComplete));
  PlaySound(_frame.hideAudioClip);
}

void VexaPanel::OnActivated() {
  if (_frame.closeButton) _frame.closeButton->onClick.Add({this, &VexaPanel::Hide});

  ExtendedButton* overlay = _frame.overlayButton;
  const bool canHold = overlay && _frame.holdOverlayToDisappear && _frame.canvasGroup;
  if (_frame.holdToDisappearText) _frame.holdToDisappearText->SetActive(canHold);
  if (overlay && _frame.clickOverlayToClose) overlay->onClick.Add({this, &VexaPanel::Hide});
  if (canHold) {
    overlay->OnPress().Add({this, &VexaPanel::Disappear});
    overlay->OnRelease().Add({this, &VexaPanel::Appear});
  }
}

// A panel readied and deactivated before its show was dropped unseen: a later show sets it up again.
void VexaPanel::OnDeactivated() {
  _isReadying = false;
  _isPrepared = false;
  if (_frame.closeButton) _frame.closeButton->onClick.Remove({this, &VexaPanel::Hide});
  if (ExtendedButton* overlay = _frame.overlayButton) {
    overlay->onClick.Remove({this, &VexaPanel::Hide});
    overlay->OnPress().Remove({this, &VexaPanel::Disappear});
    overlay->OnRelease().Remove({this, &VexaPanel::Appear});
  }
}

void VexaPanel::SetClickOverlayToClose(bool closes) {
  _frame.clickOverlayToClose = closes;
  ExtendedButton* overlay = _frame.overlayButton;
  if (!overlay || !IsActiveAndEnabled()) return;
  overlay->onClick.Remove({this, &VexaPanel::Hide});
  if (closes) overlay->onClick.Add({this, &VexaPanel::Hide});
}

// The front-most panel ticks first. One that is on its way out leaves the key to the next. A dimmed one that the key
// does not close holds it all the same: one press closes one thing, and never a panel that stands covered.
void VexaPanel::Tick() {
  if (_isLeaving || _isReadying || !(_frame.clickOverlayToClose || _frame.overlayButton)) return;
  if (!Input::BackPressedThisFrame() || EscapeConsumedThisFrame()) return;
  ConsumeEscape();
  if (_frame.clickOverlayToClose) Hide();
}

void VexaPanel::OnDestroyed() { PanelSignals::UnregisterPanel->Dispatch(_panelId); }

void VexaPanel::InitializeTransition() {
  const bool useCustom = _frame.canvasGroup && _frame.customTransitionComponent;
  _transitionComponent = useCustom ? _frame.customTransitionComponent : GetNode().Get<IPanelTransitionComponent>();
}

void VexaPanel::SendDesignEvent(std::string panelStatus) const {
  if (!_frame.sendsDesignEvents) return;
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = {{"PanelID", _panelId}, TimestampField()},
       .steps = {AnalyticsDesignEventPrefix::UserInteraction, std::move(panelStatus), analyticsName()}});
}

void VexaPanel::PlayShowTransition(Callback onComplete) {
  if (!_transitionComponent) return onComplete();
  if (_frame.rootBlock) _frame.rootBlock->SetActive(true);
  _transitionComponent->PlayShowTransition(std::move(onComplete));
}

void VexaPanel::PlayHideTransition(Callback onComplete) {
  if (!_transitionComponent) return onComplete();
  _transitionComponent->PlayHideTransition(std::move(onComplete));
}

void VexaPanel::FadeTo(float opacity) {
  // The finger that closes a panel also lets go of the overlay, which must not fade it back in.
  if (!_frame.canvasGroup || _isLeaving) return;
  VexaTweenHelper::DoFadeMask(*_frame.canvasGroup, opacity, kDisappearSeconds, Ease::OutCirc).SetOwner(this);
}

}  // namespace Brackenhold::Ui
