/*
 * Connects each plain key to its button while the key is active, and turns a tap into a click
 * sound and an event. Letter keys raise static events shared by all of them, so one subscription
 * hears every letter and the key's data in the event tells which one it was. While active they
 * also follow font changes.
 */
#include "game/board/keyboard/keyboard_key.h"

#include "foundation/feedback/sound_events.h"
#include "game/board/keyboard/language_handler.h"

namespace Brackenhold::Game::Board {

PerRun<Event<KeyboardKeyDataModel>> KeyboardLetterKey::onButtonDown;
PerRun<Event<KeyboardKeyDataModel>> KeyboardLetterKey::onButtonLongClick;
PerRun<Event<KeyboardKeyDataModel>> KeyboardLetterKey::onButtonUp;
PerRun<Event<KeyboardKeyDataModel>> KeyboardLetterKey::onClick;

// The click first, so that it sounds also when the tap hides the keyboard.
void KeyboardKey::OnActivated() {
  button.onClick.Add({this, &KeyboardKey::ClickSound});
  KeyboardKeyBase::OnActivated();
}

void KeyboardKey::OnDeactivated() {
  // Mirrors OnActivated, so the button keeps no handler of an inactive key.
  button.onClick.Remove({this, &KeyboardKey::ClickSound});
  KeyboardKeyBase::OnDeactivated();
}

void KeyboardKey::ClickSound() const {
  if (clickSound && !_isMuted) RequestSound(clickSound);
}

void KeyboardLetterKey::OnCreated() {
  KeyboardKeyBase::OnCreated();
  // The bubble is optional; setting it up here makes it transparent before the first press.
  if (keyPupUp) keyPupUp->Initialize(data.letter);
}

void KeyboardLetterKey::OnActivated() {
  KeyboardKey::OnActivated();
  LanguageHandler::onLanguageChanged->Add({this, &KeyboardLetterKey::ChangeLanguage});
}

void KeyboardLetterKey::OnDeactivated() {
  KeyboardKey::OnDeactivated();
  LanguageHandler::onLanguageChanged->Remove({this, &KeyboardLetterKey::ChangeLanguage});
}

void KeyboardLetterKey::OnButtonUp() {
  onButtonUp->Raise(data);
  HidePopUp();
}

void KeyboardLetterKey::OnButtonClick() {
  onClick->Raise(data);
  ShowPopUp();
}

void KeyboardLetterKey::ShowPopUp() const {
  if (keyPupUp) keyPupUp->ShowPopup();
}

void KeyboardLetterKey::HidePopUp() const {
  if (keyPupUp) keyPupUp->HidePopUp();
}

void KeyboardLetterKey::ChangeLanguage(const KeyboardLanguageModel& model) {
  if (label) label->SetFont(model.font);
  if (keyPupUp) keyPupUp->ChangeLanguage(model);
}

void KeyboardSoundKey::OnButtonClick() {
  onClick.Raise();
  // Flipped before OnToggle is raised, so listeners get the new state: the first tap sends true,
  // the second false.
  _isToggle = !_isToggle;
  OnToggle.Raise(_isToggle);
}

}  // namespace Brackenhold::Game::Board
