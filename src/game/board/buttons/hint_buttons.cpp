#include "game/board/buttons/hint_buttons.h"

#include <memory>

#include "foundation/events/game_event_listener.h"
#include "game/board/hints/hint_handler.h"
#include "game/tutorial_gate/i_tutorial_gate.h"

namespace Brackenhold::Game::Board {

void HintButton::OnCreated() {
  AbilityButton::OnCreated();
  Listen(this, _kind.availability, &HintButton::ChangeAvailability);
}

void HintButton::OnClick() {
  const ITutorialGate* tutorial = TutorialGate();
  if (tutorial && !tutorial->CanUseTutorialAbility(_kind.tutorialAbility)) return;
  if (_kind.isPrepaid()) {
    RequestHint(std::nullopt);
    return;
  }
  // The resources answer inside the raise, on the request itself, which then holds what they took: a duel gives back
  // exactly that. An answer that came later would find the request as it was sent.
  const auto payment = std::make_shared<ConsumeResourceModel>(Payment(_kind.source, {}));
  payment->callback = {this, [this, raised = std::weak_ptr(payment), sent = *payment](bool isSuccessful) {
                         const std::shared_ptr<ConsumeResourceModel> answered = raised.lock();
                         EconomyCallback(isSuccessful, answered ? *answered : sent);
                       }};
  consumeResourceGameEvent->Raise(*payment);
}

void HintButton::EconomyCallback(bool isSuccessful, const ConsumeResourceModel& payment) {
  if (!isSuccessful) return;
  RaiseAbilityUsed();
  RequestHint(payment);
}

void HintButton::RequestHint(std::optional<ConsumeResourceModel> payment) {
  HintHandler::Use(std::move(payment), [this] { _kind.request.Raise(GetNode()); });
}

bool RevealLetterHintButton::IsPrepaid() {
  const auto& prepaid = HintHandler::External().ExternalRevealPrepaid;
  return prepaid && prepaid();
}

bool RemoveLettersHintButton::IsPrepaid() {
  const auto& prepaid = HintHandler::External().ExternalRemovePrepaid;
  return prepaid && prepaid();
}

}  // namespace Brackenhold::Game::Board
