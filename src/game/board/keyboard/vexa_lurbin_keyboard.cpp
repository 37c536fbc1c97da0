/*
 * Joins the letter keys to the round's events. Taps build up a typed text that goes out as a whole
 * string, and guesses, saves and hints change the keys' statuses. A guess is recorded silently
 * first and coloured later, as the grid reveals each letter. Whenever keys may have gone out of
 * play, the list of unoccupied ones is published afresh. The event subscriptions last from show to
 * hide, or to destruction if no hide came before it.
 */
#include "game/board/keyboard/vexa_lurbin_keyboard.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "game/board/guess_events.h"
#include "game/board/keyboard/keyboard_events.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kRocketInterval = 0.1f;
constexpr float kLandingScale = 0.9f;
constexpr float kLandingSeconds = 0.1f;

bool HasSaveData(const LevelSaveDataModel& save) { return !save.removedLetters.empty() || !save.guesses.empty(); }

}  // namespace

PerRun<Handle<Node>> VexaLurbinKeyboard::visibleContent;

std::string_view KeyboardPanelId(bool isRightToLeft) {
  return isRightToLeft ? Ui::LurbinPanelIds::KEYBOARDPERSIAN : Ui::LurbinPanelIds::KEYBOARDENGLISH;
}

VexaLurbinKeyboard::VexaLurbinKeyboard(std::string_view panelId, const Wiring& wiring)
    : VexaPanel(panelId, wiring.frame),
      _wiring(wiring),
      _visibleContent(wiring.visibleContent),
      _letterKeys(wiring.letterKeys) {}

// Scans in keyboard order and compares only the start of each key's text. Callers must expect
// null, since guesses and saves may hold letters that have no key here.
LurbinKeyboardLetterKey* VexaLurbinKeyboard::GetLetterKey(char16_t letter) const {
  const auto found =
      std::ranges::find_if(_letterKeys, [letter](const auto* key) { return key->GetLetter().starts_with(letter); });
  return found == _letterKeys.end() ? nullptr : *found;
}

void VexaLurbinKeyboard::OnPanelShow(const Ui::PanelData& /*data*/) {
  // Looked up once and kept, so later shows reuse the node.
  if (!_visibleContent) _visibleContent = GetNode().Find("SafeArea/Container");
  *visibleContent = _visibleContent;
  HandleListens();
  // Catches up on statuses that were recorded but whose reveal never reached the keys, for
  // instance because the panel was hidden meanwhile.
  ShowPendingKeyStatuses();
  UpdateUnoccupiedKeys();
}

void VexaLurbinKeyboard::OnPanelHide() {
  ClearVisibleContent();
  HandleUnListens();
}

void VexaLurbinKeyboard::OnDeactivated() {
  ClearVisibleContent();
  VexaPanel::OnDeactivated();
}

void VexaLurbinKeyboard::OnDestroyed() {
  ClearVisibleContent();
  VexaPanel::OnDestroyed();
  HandleUnListens();
  ResetKeysToDefault();
}

void VexaLurbinKeyboard::ClearVisibleContent() {
  // Clears the shared handle only if it still points at this keyboard's content. If another
  // keyboard was shown before this one went, its content stays published.
  if (visibleContent->Get() == _visibleContent) *visibleContent = nullptr;
}

// Plain callbacks, registered after everything that the scene set up: a raise reaches the newest first, so the keys
// are restored and `unoccupiedLetterKeys` is current before the hint handler asks what it can still remove.
void VexaLurbinKeyboard::HandleListens() {
  // The flag makes a repeated show harmless: without it each callback would be added twice and one
  // tap would type two letters.
  if (std::exchange(_isListening, true)) return;
  LurbinKeyboardLetterKey::onClick->Add({this, &VexaLurbinKeyboard::OnKeyLetterClicked});
  _wiring.deleteKey.onClick.Add({this, &VexaLurbinKeyboard::OnClickDeleteButton});
  onPlayerSubmittedCorrectWord->RegisterListener({this, &VexaLurbinKeyboard::OnPlayerSubmittedCorrectWord});
  onLetterRevealed->Add({this, &VexaLurbinKeyboard::OnLetterRevealed});
  onRemoveLettersHintUsed->RegisterListener({this, &VexaLurbinKeyboard::OnUsedRemoveLetters});
  loadLevelGameEvent->RegisterListener({this, &VexaLurbinKeyboard::InitializeKeyboardButtonsWithSaveData});
  // Empties the typed text only; the keys keep their colours.
  onSubmitWrongWord->RegisterListener({this, &VexaLurbinKeyboard::ResetAllLetterKeys});
  gameOverGameEvent->RegisterListener({this, &VexaLurbinKeyboard::GameOver});
}

void VexaLurbinKeyboard::HandleUnListens() {
  // Hide and destruction both come here, and the second call finds the flag already cleared.
  if (!std::exchange(_isListening, false)) return;
  LurbinKeyboardLetterKey::onClick->Remove({this, &VexaLurbinKeyboard::OnKeyLetterClicked});
  _wiring.deleteKey.onClick.Remove({this, &VexaLurbinKeyboard::OnClickDeleteButton});
  onPlayerSubmittedCorrectWord->UnregisterListener({this, &VexaLurbinKeyboard::OnPlayerSubmittedCorrectWord});
  onLetterRevealed->Remove({this, &VexaLurbinKeyboard::OnLetterRevealed});
  onRemoveLettersHintUsed->UnregisterListener({this, &VexaLurbinKeyboard::OnUsedRemoveLetters});
  loadLevelGameEvent->UnregisterListener({this, &VexaLurbinKeyboard::InitializeKeyboardButtonsWithSaveData});
  onSubmitWrongWord->UnregisterListener({this, &VexaLurbinKeyboard::ResetAllLetterKeys});
  gameOverGameEvent->UnregisterListener({this, &VexaLurbinKeyboard::GameOver});
}

void VexaLurbinKeyboard::OnKeyLetterClicked(const KeyboardKeyDataModel& key) {
  _typedText += key.letter;
  onInputChanged->Raise(key.keyType);
  keyboardOutput->Raise(Text::ToUtf8(_typedText));
  // A key without text has no first character to send.
  if (!key.letter.empty()) onKeyboardSingleOutput->Raise(key.letter.front());
}

void VexaLurbinKeyboard::OnClickDeleteButton() {
  RemoveLastCharacter();
  keyboardOutput->Raise(Text::ToUtf8(_typedText));
  // Follows the shortened text, and is raised even if the text was already empty.
  onLastCharacterRemoved->Raise();
}

void VexaLurbinKeyboard::RemoveLastCharacter() {
  if (!_typedText.empty()) _typedText.pop_back();
}

void VexaLurbinKeyboard::ResetKeysToDefault() {
  for (LurbinKeyboardLetterKey* key : _letterKeys) key->ResetStatus();
}

void VexaLurbinKeyboard::OnPlayerSubmittedCorrectWord(const GuessFeedback& feedback) {
  // Shows what earlier guesses left unrevealed. It has to run before the loop below records this
  // guess, or the new colours would appear ahead of the grid's reveal.
  ShowPendingKeyStatuses();
  // The colours themselves wait for the grid's cells to reveal them.
  for (const WordLetterValidationData& record : feedback) {
    if (LurbinKeyboardLetterKey* key = GetLetterKey(record.letter)) key->SetStatusSilently(record.letterStatus);
  }
  // Absent letters leave the list at once, even though their keys are not coloured yet.
  UpdateUnoccupiedKeys();
}

void VexaLurbinKeyboard::OnLetterRevealed(char16_t letter, LetterStatus status) {
  // A letter revealed twice animates again only if the second status is better than the one shown.
  if (LurbinKeyboardLetterKey* key = GetLetterKey(letter)) key->RevealStatus(status);
}

void VexaLurbinKeyboard::ShowPendingKeyStatuses() {
  for (LurbinKeyboardLetterKey* key : _letterKeys) key->ShowPendingStatus();
}

void VexaLurbinKeyboard::UpdateUnoccupiedKeys() {
  std::vector<Handle<LurbinKeyboardLetterKey>> unoccupied;
  for (LurbinKeyboardLetterKey* key : _letterKeys) {
    // A key is occupied once it is recorded as Wrong or a hint has aimed a dart at it.
    if (!key->isOccupied) unoccupied.emplace_back(key);
  }
  unoccupiedLetterKeys->SetValue(unoccupied);
}

void VexaLurbinKeyboard::InitializeKeyboardButtonsWithSaveData(const LoadLevelDataModel& level) {
  // The save must exist, even for a fresh level, where its lists are empty.
  const LevelSaveDataModel& save = *level.SaveData;
  if (!HasSaveData(save)) {
    ResetKeysToDefault();
  } else {
    for (const GuessFeedback& row : save.guesses) {
      for (const WordLetterValidationData& record : row) {
        // Replaying the rows one by one works because each key keeps its best status: OnWrongPlace
        // in one row and Correct in a later one ends as Correct.
        if (LurbinKeyboardLetterKey* key = GetLetterKey(record.letter)) key->ChangeButtonStatus(record.letterStatus);
      }
    }
    // Removed letters are shown as Wrong at once, with no dart. A key that already has a better
    // status from the guesses keeps it.
    for (const char16_t letter : save.removedLetters) {
      if (LurbinKeyboardLetterKey* key = GetLetterKey(letter)) key->ChangeButtonStatus(LetterStatus::Wrong);
    }
  }
  // Else the remove-letters hint would be offered letters that are already out of play.
  UpdateUnoccupiedKeys();
}

void VexaLurbinKeyboard::OnUsedRemoveLetters(const RemoveLettersHintData& hint) {
  const Node* origin = hint.VFXOrigin.Get();
  for (std::size_t i = 0; i < hint.Letters.size(); ++i) {
    const char16_t letter = hint.Letters[i];
    LurbinKeyboardLetterKey* key = GetLetterKey(letter);
    if (!key) continue;  // The hint only takes letters of keys; a save may hold others.
    RocketObject& rocket = _wiring.rocketObjTemplate(GetNode());
    // Without an origin the dart starts on the key itself, which is the zero-length flight that
    // LaunchRocket allows for.
    rocket.Initialize(letter, origin ? *origin : key->GetNode());
    // Staggers the darts: the first three start after 0.1, 0.2 and 0.3 seconds. A skipped letter
    // still uses up its slot.
    rocket.LaunchRocket(key->GetNode(), static_cast<float>(i + 1) * kRocketInterval);
    rocket.onComplete = {this, &VexaLurbinKeyboard::SetLetterKeyToWrong};
    // Taken out of play at launch, not at landing, so that the list published below no longer
    // offers it while the dart is in the air. The colour waits for SetLetterKeyToWrong.
    key->isOccupied = true;
  }
  UpdateUnoccupiedKeys();
}

void VexaLurbinKeyboard::SetLetterKeyToWrong(char16_t letter) {
  LurbinKeyboardLetterKey* key = GetLetterKey(letter);
  if (!key) return;
  // Two yoyo loops shrink the key to 0.9 and bring it back, 0.1 seconds each way.
  Tweens::Scale(key->GetNode()).To(kLandingScale, kLandingSeconds).SetLoops(2, Loop::Yoyo);
  key->ChangeButtonStatus(LetterStatus::Wrong);
}

}  // namespace Brackenhold::Game::Board
