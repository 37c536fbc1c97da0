/*
 * Leads a press through four steps before a word is skipped: the tutorial gate, a check that the
 * player can pay, a confirmation panel, and the payment itself. Each step starts the next from its
 * callback, and a refusal at any of them ends the chain.
 */
#include "game/board/buttons/skip_level_button.h"

#include "foundation/events/game_event_listener.h"
#include "game/board/hints/hint_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "ui/framework/panel_signals.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Game::Board {

using Ui::LurbinPanelIds;
using Ui::PanelSignals::HidePanel;
using Ui::PanelSignals::ShowPanel;

void SkipLevelButton::OnCreated() {
  AbilityButton::OnCreated();
  Listen(this, *onSkipLevelStatusToggled, &SkipLevelButton::ChangeAvailability);
}

void SkipLevelButton::OnClick() {
  const ITutorialGate* tutorial = TutorialGate();
  if (tutorial && !tutorial->CanUseTutorialAbility(Meta::Tutorial::TutorialAbilityType::MarathonSkip)) return;
  // An empty stock switches to coins: with 0 skips it asks about Price() coins, with 3 it asks
  // about 3 skips.
  const bool withCoins = StackAmount() < 1;
  canConsumeResourceGameEvent->Raise(withCoins ? ResourceType::Coin : ResourceType::SkipLevel,
                                     withCoins ? Price() : StackAmount(),
                                     {this, &SkipLevelButton::PlayerUsedSkipLevel});
}

void SkipLevelButton::PlayerUsedSkipLevel(bool hasEnoughResources) {
  if (!hasEnoughResources) return;
  // So far the resources have only been asked about, so cancelling costs nothing.
  ShowPanel->Dispatch(
      {LurbinPanelIds::CONFIRMVIEW,
       Ui::ConfirmViewPanelData{.onConfirm = {this, &SkipLevelButton::EconomyCallback},
                                .onCancel = {this, [] { HidePanel->Dispatch({LurbinPanelIds::CONFIRMVIEW}); }},
                                .messageTerm = "Confrimation/Message/SkipLevel"}});
}

void SkipLevelButton::EconomyCallback() {
  consumeResourceGameEvent->Raise(Payment("SkipLevelButton", {this, &SkipLevelButton::OnAbilityUsed}));
}

void SkipLevelButton::OnAbilityUsed(bool success) {
  // The earlier check reserved nothing, so the payment can still fail; then neither the use nor
  // the skip is announced.
  if (!success) return;
  RaiseAbilityUsed();
  onTryUsingSkipLevel->Raise();
}

}  // namespace Brackenhold::Game::Board
