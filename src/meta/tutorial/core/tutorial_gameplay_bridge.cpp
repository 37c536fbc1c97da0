#include "meta/tutorial/core/tutorial_gameplay_bridge.h"

#include "meta/tutorial/core/tutorial_manager.h"

namespace Brackenhold::Meta::Tutorial {

void TutorialGameplayBridge::HandleShowWordCompleted() const {
  if (TutorialManager* manager = TutorialManager::Instance()) manager->NotifyTutorialWordRevealCompleted();
}

void TutorialGameplayBridge::OnActivated() {
  if (TutorialManager* manager = TutorialManager::Instance()) manager->RegisterGameplayBridge(*this);
  _wiring.onShowWordCompleted.RegisterListener({this, &TutorialGameplayBridge::HandleShowWordCompleted});
}

void TutorialGameplayBridge::OnDeactivated() {
  if (TutorialManager* manager = TutorialManager::Instance()) manager->UnregisterGameplayBridge(*this);
  _wiring.onShowWordCompleted.UnregisterListener({this, &TutorialGameplayBridge::HandleShowWordCompleted});
}

}  // namespace Brackenhold::Meta::Tutorial
