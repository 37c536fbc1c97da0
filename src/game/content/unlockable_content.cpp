#include "game/content/unlockable_content.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "game/content/game_content_variable.h"
#include "ui/framework/buttons/disabled_tap_relay.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Game {

const ContentModel* UnlockableContent::ContentModel() {
  if (!_item) {
    const std::vector<Game::ContentModel>& list = gameContentVariable->Value().content;
    const auto found = std::ranges::find(list, _wiring.contentName, &ContentModel::ContentName);
    if (found != list.end()) _item = *found;
  }
  return _item ? &*_item : nullptr;
}

bool UnlockableContent::IsUnlocked() const { return unlockedContentVariable->Value().IsUnlocked(_wiring.contentName); }

bool UnlockableContent::IsComingSoon() {
  return ContentModel() && ContentModel()->ContentStatus == ContentStatus::ComingSoon;
}

int UnlockableContent::LevelToUnlock() { return ContentModel() ? ContentModel()->LevelToUnlock : kNeverUnlocks; }

void UnlockableContent::OnCreated() {
  ContentModel();
  // A locked element's button is often switched off; its taps are explained all the same.
  if (_wiring.button) Ui::DisabledTapRelay::Attach(*_wiring.button, {this, &UnlockableContent::ButtonOnclick});
}

void UnlockableContent::OnActivated() {
  unlockedContentGameEvent->RegisterListener({this, &UnlockableContent::HandleContentUnlocked});
  // An unlock that happened while the element was away plays now, or, for a new element, once it has started.
  if (_presentationReady) HandleContentUnlocked(&*unlockedContentVariable);
  if (_wiring.button) _wiring.button->onClick.Add({this, &UnlockableContent::ButtonOnclick});
}

void UnlockableContent::OnStarted() {
  // By now every component of the new element has been created, so its presentation has put on its locked look and
  // can play the lock opening; played during activation, the unlock would end before the lock was ever shown.
  _presentationReady = true;
  HandleContentUnlocked(&*unlockedContentVariable);
}

void UnlockableContent::OnDeactivated() {
  unlockedContentGameEvent->UnregisterListener({this, &UnlockableContent::HandleContentUnlocked});
  if (_wiring.button) _wiring.button->onClick.Remove({this, &UnlockableContent::ButtonOnclick});
}

void UnlockableContent::HandleContentUnlocked(UnlockedContentVariable* variable) {
  UnlockedContentModel unlocked = variable->Value();
  const auto unlocking = std::ranges::find(unlocked.UnlockingContentName, _wiring.contentName);
  if (unlocking == unlocked.UnlockingContentName.end()) return;

  if (auto* presentation = GetNode().Get<IUnlockable>()) {
    presentation->UnlockContent();
  } else {
    Log::Warning("No IUnlockable on {0} for content {1}; unlocking it without a visual update.", GetNode().Name(),
                 _wiring.contentName);
  }
  unlocked.UnlockingContentName.erase(unlocking);
  unlocked.UnlockedContentName.push_back(_wiring.contentName);
  variable->SetValue(unlocked);
}

void UnlockableContent::ButtonOnclick() {
  // An element without an item is never locked, so it has nothing to explain.
  if (ShouldShowContent()) return;
  Ui::TextMessagePopupData message{.message = "ContentManager/UnlockAt",
                                   .targetPosition = GetNode().WorldPosition(),
                                   .unlockLevel = LevelToUnlock()};
  if (IsComingSoon()) message = {.message = "ContentManager/CommingSoon", .targetPosition = GetNode().WorldPosition()};
  // The message rises from the finger that has just let go, or else from the element.
  Handle<Node> start(GetNode());
  if (Input::HasPointer() && Input::PointerReleasedThisFrame()) {
    message.targetPosition = Input::PointerPosition();
    start = {};
  }
  Ui::PanelSignals::ShowPopupMessage->Dispatch({Ui::MessagePopupIds::TEXTMESSAGEPOPUP, message, start});
}

}  // namespace Brackenhold::Game
