/*
 * Offers to save a streak for coins or through the ad button, or to decline, and passes the choice
 * to callbacks supplied with the panel's data. While the tutorial is pending or playing, a block
 * flag holds back all of these choices. Showing stores the callbacks and may schedule the
 * tutorial; hiding cancels that call, lifts the block and drops the callbacks.
 */
#include "game/board/views/marathon_save_streak_view.h"

#include "game/resources/resource_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/tutorial/hooks/tutorial_target.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr std::string_view kTutorialCall = "SaveStreakTutorial";

}  // namespace

MarathonSaveStreakView::MarathonSaveStreakView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::MARATHONSAVESTREAK, wiring.frame), _wiring(wiring) {}

void MarathonSaveStreakView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.payCoinSaveStreakButton.onClick.Add({this, &MarathonSaveStreakView::PaySaveStreakOnClick});
  _wiring.noThanksButton.onClick.Add({this, &MarathonSaveStreakView::NoThanksButtonClicked});
}

void MarathonSaveStreakView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.payCoinSaveStreakButton.onClick.Remove({this, &MarathonSaveStreakView::PaySaveStreakOnClick});
  _wiring.noThanksButton.onClick.Remove({this, &MarathonSaveStreakView::NoThanksButtonClicked});
}

void MarathonSaveStreakView::OnPanelShow(const Ui::PanelData& data) {
  if (const auto* offer = data.As<MarathonSaveStreakViewData>()) {
    *_activeInstance = this;
    _currentStreak = offer->currentStreak;
    _cost = offer->cost;
    _wiring.streakText.SetNumber(offer->currentStreak);
    _wiring.costText.SetNumber(offer->cost);
    _noThanks = offer->noThanks;
    _onSave = offer->onSaveStreak;
  }
  // Set up on each showing and undone by DeInitialize in OnPanelHide. This path takes no coins, so
  // it uses the SaveStreak without a result.
  _wiring.showAdSaveStreakButton.Initialize({this, [this] { SaveStreak(); }});
  RegisterTutorialTarget();
  TryScheduleSaveStreakTutorial();
}

void MarathonSaveStreakView::RegisterTutorialTarget() const {
  Meta::Tutorial::TutorialScenarioTargetHelper::AddTarget(&_wiring.payCoinSaveStreakButton.GetNode(),
                                                          Meta::Tutorial::TutorialTargetId::MarathonSaveStreakButton);
}

void MarathonSaveStreakView::TryScheduleSaveStreakTutorial() {
  // With no gate, or with the tutorial already done, the panel is left unblocked.
  if (!TutorialGate() || TutorialGate()->IsTutorialDone(Meta::Tutorial::TutorialId::MarathonSaveStreak)) {
    return;
  }
  // Blocked from now rather than from the tutorial's start, so that no choice can be made during
  // the delay.
  SetTutorialInteractionBlocked(true);
  CallLater(TutorialStartDelay, {this, &MarathonSaveStreakView::TryPlaySaveStreakTutorial}, std::string(kTutorialCall));
}

void MarathonSaveStreakView::TryPlaySaveStreakTutorial() {
  ITutorialGate* tutorial = TutorialGate();
  if (!tutorial || !tutorial->TryPlay(Meta::Tutorial::TutorialId::MarathonSaveStreak)) {
    // A tutorial that doesn't start never reaches an end action, so the block has to be lifted
    // here or the buttons would stay disabled.
    return SetTutorialInteractionBlocked(false);
  }
  // The reason is ignored: however the scenario ends, the block is lifted.
  tutorial->RegisterScenarioEndAction(
      {this, [this](Meta::Tutorial::TutorialEndReason) { SetTutorialInteractionBlocked(false); }});
  // Lit, so that the tutorial can point at it; the panel stays blocked, so a press does nothing yet.
  _wiring.payCoinSaveStreakButton.SetInteractable(true);
}

// Sets both the flag and the look of the buttons. They can differ: during the tutorial the pay
// button is interactable while the flag is still true, and then CanUseSaveStreakAction is what
// stops the press.
void MarathonSaveStreakView::SetTutorialInteractionBlocked(bool isBlocked) {
  _tutorialInteractionBlocked = isBlocked;
  _wiring.payCoinSaveStreakButton.SetInteractable(!isBlocked);
  _wiring.noThanksButton.SetInteractable(!isBlocked);
  // The frame's close and overlay buttons are optional.
  if (Button* close = Frame().closeButton) close->SetInteractable(!isBlocked);
  if (Ui::ExtendedButton* overlay = Frame().overlayButton) overlay->SetInteractable(!isBlocked);
  _wiring.showAdSaveStreakButton.SetInteractable(!isBlocked);
}

// The panel's own block is checked first; after that the gate, if there is one, has the last word.
bool MarathonSaveStreakView::CanUseSaveStreakAction() const {
  if (_tutorialInteractionBlocked) return false;
  return !TutorialGate() ||
         TutorialGate()->CanUseGameplayAction(Meta::Tutorial::TutorialTargetId::MarathonSaveStreakButton);
}

// Once the panel has let go of the mode's action, as it does while it leaves, a tap must not take coins for nothing.
void MarathonSaveStreakView::PaySaveStreakOnClick() {
  if (!_onSave || !CanUseSaveStreakAction()) return;
  consumeResourceGameEvent->Raise({.type = ResourceType::Coin,
                                   .callback = {this, [this](bool success) { SaveStreak(success); }},
                                   .amount = _cost,
                                   .reason = "saveStreak",
                                   .source = "MarathonSaveStreakView"});
}

// Receives the outcome of the coin request. On failure nothing is called and the offer stays as it
// was.
void MarathonSaveStreakView::SaveStreak(bool success) const {
  if (success && CanUseSaveStreakAction()) _onSave();
}

void MarathonSaveStreakView::SaveStreak() const {
  if (CanUseSaveStreakAction()) _onSave();
}

void MarathonSaveStreakView::NoThanksButtonClicked() const {
  if (CanUseSaveStreakAction()) _noThanks();
}

void MarathonSaveStreakView::OnPanelHide() {
  // Uses the name given to CallLater; without this a tutorial still waiting out its delay could
  // start for a hidden panel.
  CancelCalls(kTutorialCall);
  SetTutorialInteractionBlocked(false);
  // Cleared only if it still points here, so that another instance that has since registered
  // itself is kept.
  if (ActiveInstance() == this) *_activeInstance = nullptr;
  _noThanks = {};
  _onSave = {};
  _wiring.showAdSaveStreakButton.DeInitialize();
}

}  // namespace Brackenhold::Game::Board
