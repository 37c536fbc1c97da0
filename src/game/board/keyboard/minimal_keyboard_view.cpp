/*
 * Collects typed text from key events and publishes the whole string after each change. Activation
 * subscribes to the keys and starts with an empty text, and deactivation takes the same callbacks
 * off again. Letters, spaces and deletes all edit one string, while the preview label is written
 * only by a space or a clear.
 */
#include "game/board/keyboard/minimal_keyboard_view.h"

#include "engine/core/text.h"
#include "game/board/keyboard/language_handler.h"

namespace Brackenhold::Game::Board {

PerRun<Event<std::u16string>> MinimalKeyboardView::keyboardOutput;
PerRun<Event<char16_t>> MinimalKeyboardView::onKeyboardSingleOutput;
PerRun<Event<>> MinimalKeyboardView::onLastCharacterRemoved;

void MinimalKeyboardView::OnActivated() {
  HandleListens();
  ResetValue();
  LanguageHandler::onLanguageChanged->Add({this, &MinimalKeyboardView::ChangeLanguage});
}

void MinimalKeyboardView::OnDeactivated() {
  HandleUnListens();
  LanguageHandler::onLanguageChanged->Remove({this, &MinimalKeyboardView::ChangeLanguage});
}

// Each Add here needs its Remove in HandleUnListens, or a deactivated view would go on receiving
// keys.
void MinimalKeyboardView::HandleListens() {
  KeyboardLetterKey::onClick->Add({this, &MinimalKeyboardView::OnKeyLetterClicked});
  _wiring.deleteKey.onClick.Add({this, &MinimalKeyboardView::OnClickDeleteButton});
  _wiring.deleteKey.onButtonLongClick.Add({this, &MinimalKeyboardView::OnLongClickDeleteButton});
  _wiring.soundKey.OnToggle.Add({this, &MinimalKeyboardView::OnSoundKeyToggleChanged});
  if (_wiring.spaceKey) _wiring.spaceKey->onClick.Add({this, &MinimalKeyboardView::OnClickSpaceButton});
}

void MinimalKeyboardView::HandleUnListens() {
  KeyboardLetterKey::onClick->Remove({this, &MinimalKeyboardView::OnKeyLetterClicked});
  _wiring.deleteKey.onClick.Remove({this, &MinimalKeyboardView::OnClickDeleteButton});
  _wiring.deleteKey.onButtonLongClick.Remove({this, &MinimalKeyboardView::OnLongClickDeleteButton});
  _wiring.soundKey.OnToggle.Remove({this, &MinimalKeyboardView::OnSoundKeyToggleChanged});
  if (_wiring.spaceKey) _wiring.spaceKey->onClick.Remove({this, &MinimalKeyboardView::OnClickSpaceButton});
}

void MinimalKeyboardView::ResetValue() {
  _wiring.previewText.SetText("");
  _typedText.clear();
}

void MinimalKeyboardView::PublishText() const { keyboardOutput->Raise(_typedText); }

// The preview shows only what the space key wrote.
void MinimalKeyboardView::OnKeyLetterClicked(const KeyboardKeyDataModel& key) {
  // The key's whole text is appended, while the single-character event below carries only its
  // first UTF-16 unit.
  _typedText += key.letter;
  onInputChanged.Raise(key.keyType);
  PublishText();
  // Calling front() on an empty string is undefined, so a key without text raises no single
  // character.
  if (!key.letter.empty()) onKeyboardSingleOutput->Raise(key.letter.front());
}

void MinimalKeyboardView::RemoveLastCharacter() {
  // Takes off one UTF-16 unit. The check matters because pop_back() on an empty string is
  // undefined.
  if (!_typedText.empty()) _typedText.pop_back();
}

void MinimalKeyboardView::OnClickDeleteButton() {
  RemoveLastCharacter();
  PublishText();
  // Raised even when there was nothing left to remove.
  onLastCharacterRemoved->Raise();
}

void MinimalKeyboardView::OnClickSpaceButton() {
  _wiring.sizeFitter.ShiftTextToRight();
  _typedText += u' ';
  // Writes everything typed so far, letters included: after "a", "b" and a space the preview goes
  // from empty to "ab ", and a following "c" leaves it there until the next space.
  _wiring.previewText.SetText(Text::ToUtf8(_typedText));
  PublishText();
}

void MinimalKeyboardView::OnLongClickDeleteButton() {
  _wiring.sizeFitter.ResetPose();
  ResetValue();
  // Listeners get the empty string first and the clear event after it.
  PublishText();
  onKeyboardClear.Raise();
}

void MinimalKeyboardView::OnSoundKeyToggleChanged(bool toggle) {
  _wiring.soundKey.ChangeSoundStatus(toggle);
  _wiring.deleteKey.ChangeSoundStatus(toggle);
}

void MinimalKeyboardView::ChangeLanguage(const KeyboardLanguageModel& model) {
  _wiring.previewText.SetFont(model.font);
}

}  // namespace Brackenhold::Game::Board
