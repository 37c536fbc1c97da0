#include "game/board/buttons/hint_buttons.h"

#include "foundation/events/game_event_listener.h"

namespace Brackenhold::Game::Board {

void HintButton::OnCreated() {
  AbilityButton::OnCreated();
  Listen(this, _kind.availability, &HintButton::ChangeAvailability);
}

void HintButton::OnClick() {
  ConsumeResourceModel payment = Payment(_kind.source, {});
  payment.callback = {this, [this, request = payment](bool isSuccessful) { EconomyCallback(isSuccessful, request); }};
  consumeResourceGameEvent->Raise(payment);
}

void HintButton::EconomyCallback(bool isSuccessful, const ConsumeResourceModel& /*payment*/) {
  if (!isSuccessful) return;
  RaiseAbilityUsed();
  _kind.request.Raise(GetNode());
}

}  // namespace Brackenhold::Game::Board
