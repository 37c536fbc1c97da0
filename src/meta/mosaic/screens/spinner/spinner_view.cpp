/*
 * Drives the wheel from two pieces of state: a gate, open while the panel is shown, in place and
 * not paused, and a flag that stays set from the start of a spin until it finishes. Free and paid
 * clicks both end in StartSpin, but a paid one first raises a charge and starts from its callback.
 * The controller's finish event clears the flag. UpdateHeaderState derives the buttons, price
 * texts and timer from this state and the controller, so it has to run after a change to either.
 * Hiding and deactivating both go through StopInteraction.
 */
#include "meta/mosaic/screens/spinner/spinner_view.h"

#include "backend/data/config/economy_config.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/resources/views/resource_display_visibility.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

/// Seconds of real time between refreshes of the header while the panel is shown.
constexpr double kHeaderInterval = 0.25;
// The paid controls grow from 85% to full size in 0.35 s. The button starts 0.08 s after the
// texts, so the whole reveal lasts 0.43 s.
constexpr float kRevealFrom = 0.85f;
constexpr float kRevealDuration = 0.35f;
constexpr float kRevealStagger = 0.08f;

}  // namespace

// The base class is initialised first, so it reads the frame before the wiring is moved into the
// member.
SpinnerView::SpinnerView(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::SPINNERVIEW, wiring.frame), _wiring(std::move(wiring)) {}

void SpinnerView::OnCreated() {
  VexaPanel::OnCreated();
  Wiring& w = _wiring;
  if (!w.spinnerController)
    w.spinnerController = GetNode().GetInChildren<Shop::PrizeSpinnerController>(Search::IncludeInactive);
  if (!w.spinnerAnimationController) {
    w.spinnerAnimationController =
        GetNode().GetInChildren<Shop::PrizeSpinnerAnimationController>(Search::IncludeInactive);
  }
  // Taken before a reveal has changed them: these scales are what every reveal ends at and what
  // StopPaidControlsReveal restores.
  _textsBaseScale = w.textsParent.Scale();
  _paidButtonBaseScale = w.paidSpinButton.GetNode().Scale();
  if (w.spinnerController) w.spinnerController->SetInteractionEnabled(false);
  w.paidSpinButton.SetInteractable(false);
}

void SpinnerView::OnActivated() {
  VexaPanel::OnActivated();
  Wiring& w = _wiring;
  w.freeSpinButton.onClick.Add({this, &SpinnerView::OnFreeSpinClicked});
  w.paidSpinButton.onClick.Add({this, &SpinnerView::OnPaidSpinClicked});
  if (w.spinnerController) w.spinnerController->OnSpinFinished.Add({this, &SpinnerView::OnSpinFinished});
  // Read once per activation, so the price shown and the amount charged are the same number even
  // if the configuration changes meanwhile.
  _cost = Pelm::Config::EconomyPrefs::CurrentInstance().spinnerCost;
  w.priceText.SetText(std::to_string(_cost));
  UpdateHeaderState(false);
}

// The finish handler is removed before StopInteraction cancels a running spin, so that cancelling
// cannot call back into the panel from here.
void SpinnerView::OnDeactivated() {
  Wiring& w = _wiring;
  w.freeSpinButton.onClick.Remove({this, &SpinnerView::OnFreeSpinClicked});
  w.paidSpinButton.onClick.Remove({this, &SpinnerView::OnPaidSpinClicked});
  if (w.spinnerController) w.spinnerController->OnSpinFinished.Remove({this, &SpinnerView::OnSpinFinished});
  StopInteraction();
  // Must name the same node that OnPanelShow registered, hence the same choice between root block
  // and own node.
  Game::ResourceDisplayVisibility::UnregisterForegroundBlocker(w.frame.rootBlock ? *w.frame.rootBlock : GetNode());
  VexaPanel::OnDeactivated();
}

void SpinnerView::Tick() {
  VexaPanel::Tick();
  // The timer and the return of the free spin are polled here; unscaled time keeps them running
  // when game time is slowed or stopped.
  if (!_isShown || Time::UnscaledElapsed() < _nextHeaderUpdate) return;
  _nextHeaderUpdate = Time::UnscaledElapsed() + kHeaderInterval;
  UpdateHeaderState(true);
}

// The gate: the wheel may be used while the panel is shown, in place and uncovered.

void SpinnerView::OnPanelShow(const Ui::PanelData& /*data*/) {
  // Being shown does not open the gate yet: _showCompleted is reset below and set again only when
  // the show transition ends. The header is refreshed without animation, so the paid controls do
  // not pop in while the panel is still arriving.
  _isShown = true;
  Node& blocker = _wiring.frame.rootBlock ? *_wiring.frame.rootBlock : GetNode();
  Game::ResourceDisplayVisibility::RegisterForegroundBlocker(blocker, Game::ResourceType::Coin);
  _showCompleted = false;
  _isPaused = false;
  _awaitingRewardClaim = false;
  SetCloseButtonShown(true);
  if (_wiring.spinnerController) _wiring.spinnerController->SetInteractionEnabled(false);
  UpdateHeaderState(false);
}

void SpinnerView::OnShowTransitionComplete() {
  _showCompleted = true;
  ApplyGate();
}

// Pausing closes the gate but, unlike StopInteraction, neither cancels the spin nor clears
// _awaitingRewardClaim, so a finish that arrives while covered is still handled.
void SpinnerView::OnPause() {
  _isPaused = true;
  ApplyGate();
}

void SpinnerView::OnResume() {
  _isPaused = false;
  ApplyGate();
}

void SpinnerView::OnPanelHide() { StopInteraction(); }

void SpinnerView::StopInteraction() {
  // Cleared first, so the gate is already closed when ApplyGate runs, and a finish event raised by
  // the cancel below would leave the header and close button alone.
  _isShown = false;
  _showCompleted = false;
  StopPaidControlsReveal();
  ApplyGate();
  if (_wiring.spinnerAnimationController && _wiring.spinnerAnimationController->IsSpinning()) {
    _wiring.spinnerAnimationController->CancelSpin();
  }
  _awaitingRewardClaim = false;
}

void SpinnerView::ApplyGate() {
  if (_wiring.spinnerController) _wiring.spinnerController->SetInteractionEnabled(GateOpen());
  UpdateHeaderState(false);
}

// Spins.

bool SpinnerView::StartSpin(bool paid) {
  Shop::PrizeSpinnerController* controller = _wiring.spinnerController;
  if (!GateOpen() || _awaitingRewardClaim || !controller) return false;
  // Set before the call because OnSpinFinished may run inside it. Set afterwards, the flag would
  // outlive that spin and block the next one.
  _awaitingRewardClaim = true;
  const bool started = paid ? controller->TryPaidSpin() : controller->TrySpin();
  if (!started) {
    _awaitingRewardClaim = false;
    UpdateHeaderState(false);
    return false;
  }
  // The spin may have finished inside the call.
  if (_awaitingRewardClaim) {
    StopPaidControlsReveal();
    SetCloseButtonShown(false);
    // From here until the spin finishes, the spin buttons and the close button are hidden.
    UpdateHeaderState(false);
  }
  return true;
}

void SpinnerView::OnPaidSpinClicked() {
  const Wiring& w = _wiring;
  // Checked before charging, so that coins are not taken for a spin already known to be refused.
  // StartSpin checks the gate again once the charge is answered.
  if (!GateOpen() || _cost <= 0 || !w.onSpinWithCoin || !w.spinnerController || !w.spinnerController->CanPaidSpin()) {
    return;
  }
  const Game::ConsumeResourceModel charge{.type = Game::ResourceType::Coin,
                                          .callback = {this, &SpinnerView::OnPaidSpinConsumed},
                                          .amount = _cost,
                                          .reason = "spinnerSpin",
                                          .source = "SpinnerView"};
  // The callback reads the applied amount through this pointer. It aims at a local, so it is valid
  // only while Raise runs and is cleared right after.
  _charge = &charge;
  w.onSpinWithCoin->Raise(charge);
  _charge = nullptr;
}

void SpinnerView::OnPaidSpinConsumed(bool wasPaid) {
  const int taken = _charge ? _charge->appliedAmount : 0;
  // The order matters: an unpaid charge starts nothing, a paid one tries the spin, and only if
  // that is refused is the amount taken looked at. With 0 taken there is nothing to give back.
  if (!wasPaid || StartSpin(true) || taken <= 0) return;
  if (!_wiring.refundSpinCost) {
    Log::Error("SpinnerView cannot refund a rejected paid spin: add event is missing.");
    return;
  }
  // Gives back what was applied, not _cost, so the refund cannot exceed what the charge took.
  _wiring.refundSpinCost->Raise(
      {.type = Game::ResourceType::Coin, .amount = taken, .reason = "spinnerSpinRefund", .source = "SpinnerView"});
}

void SpinnerView::OnSpinFinished(int /*segmentIndex*/) {
  // Cleared even when the panel is hidden; otherwise StartSpin would go on refusing.
  _awaitingRewardClaim = false;
  if (!_isShown) return;
  SetCloseButtonShown(true);
  UpdateHeaderState(true);
}

// The header.

void SpinnerView::UpdateHeaderState(bool animatePaidControls) {
  Wiring& w = _wiring;
  const Shop::PrizeSpinnerController* controller = w.spinnerController;
  const bool freeAvailable = controller && controller->IsFreeSpinAvailable();
  const bool gate = GateOpen();

  w.freeSpinButton.GetNode().SetActive(freeAvailable && !_awaitingRewardClaim);
  w.freeSpinButton.SetInteractable(gate && controller && controller->CanSpin());

  const bool paidShown = !freeAvailable && !_awaitingRewardClaim;
  // Has to be read before the SetActive calls below, as the reveal plays only on the change from
  // hidden to shown.
  const bool wasShown = w.paidSpinButton.GetNode().IsActiveSelf() && w.textsParent.IsActiveSelf();
  w.paidSpinButton.GetNode().SetActive(paidShown);
  w.textsParent.SetActive(paidShown);
  w.paidSpinButton.SetInteractable(gate && _cost > 0 && w.onSpinWithCoin && controller && controller->CanPaidSpin());
  if (paidShown && !wasShown && animatePaidControls) PlayPaidControlsReveal();
  if (!paidShown) StopPaidControlsReveal();

  SetValue(w.freeSpinCountText, _shownCount, freeAvailable ? "1" : "0");
  if (w.timerText && controller) {
    // "Ready" itself stands in when the term has no translation. Otherwise the text is the
    // distance from the present UTC time to the controller's next free spin.
    const std::string timer =
        freeAvailable ? Localization::TryTranslate("Ready").value_or("Ready")
                      : (DateTime::FromTicks(controller->NextFreeSpinTimestamp()) - DateTime::UtcNow()).ToClockText();
    SetValue(*w.timerText, _shownTimer, timer);
  }
}

void SpinnerView::SetValue(LocalizedLabel& label, std::string& shown, const std::string& value) const {
  // The header is refreshed several times a second while its texts change far less often, so an
  // equal value does not touch the label.
  if (shown == value) return;
  shown = value;
  label.SetParameter("value", value);
}

void SpinnerView::PlayPaidControlsReveal() {
  // Ends an earlier reveal first, so that two tweens never pull at the same scales.
  StopPaidControlsReveal();
  Node& texts = _wiring.textsParent;
  Node& button = _wiring.paidSpinButton.GetNode();
  texts.SetScale(_textsBaseScale * kRevealFrom);
  button.SetScale(_paidButtonBaseScale * kRevealFrom);
  _paidControlsReveal =
      Tweens::Sequence(this)
          .Insert(0, Tweens::Scale(texts).To(_textsBaseScale, kRevealDuration).SetEase(Ease::OutBack))
          .Insert(kRevealStagger,
                  Tweens::Scale(button).To(_paidButtonBaseScale, kRevealDuration).SetEase(Ease::OutBack))
          .SetUnscaled();
}

// Also restores full size, so a reveal cut short does not leave the controls small. Without a
// running reveal it merely sets the base scales again.
void SpinnerView::StopPaidControlsReveal() {
  _paidControlsReveal.Kill();
  _paidControlsReveal = {};
  _wiring.textsParent.SetScale(_textsBaseScale);
  _wiring.paidSpinButton.GetNode().SetScale(_paidButtonBaseScale);
}

void SpinnerView::SetCloseButtonShown(bool shown) const {
  if (_wiring.frame.closeButton) _wiring.frame.closeButton->GetNode().SetActive(shown);
}

}  // namespace Brackenhold::Meta::Mosaic
