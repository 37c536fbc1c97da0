/*
 * Keeps a recorded status and a shown status for a letter key, so that a guess can be scored
 * before its colours appear. Both climb in the order of LetterStatus until ResetStatus puts them
 * back to None. Showing a status paints the end colours first, and an animated reveal then replays
 * the change from the old colour.
 */
#include "game/board/keyboard/lurbin_keyboard_letter_key.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr int kPunchVibrato = 6;
constexpr float kPunchElasticity = 0.6f;

}  // namespace

PerRun<Event<KeyboardKeyDataModel>> LurbinKeyboardLetterKey::onButtonDown;
PerRun<Event<KeyboardKeyDataModel>> LurbinKeyboardLetterKey::onButtonLongClick;
PerRun<Event<KeyboardKeyDataModel>> LurbinKeyboardLetterKey::onButtonUp;
PerRun<Event<KeyboardKeyDataModel>> LurbinKeyboardLetterKey::onClick;

void LurbinKeyboardLetterKey::OnCreated() {
  LurbinKeyboardKey::OnCreated();
  if (keyPupUp) keyPupUp->Initialize(data.letter);
}

void LurbinKeyboardLetterKey::OnButtonDown() {
  onButtonDown->Raise(data);
  if (keyPupUp) keyPupUp->ShowPopup();
}

void LurbinKeyboardLetterKey::OnButtonUp() {
  onButtonUp->Raise(data);
  if (keyPupUp) keyPupUp->HidePopUp();
}

void LurbinKeyboardLetterKey::SetStatusSilently(LetterStatus status) {
  // An equal status counts as no change. With a repeated letter, Correct followed by Wrong stops
  // here, so the key keeps its best result and is not marked occupied.
  if (letterStatus >= status) return;
  letterStatus = status;
  if (status == LetterStatus::Wrong) isOccupied = true;
}

void LurbinKeyboardLetterKey::ChangeButtonStatus(LetterStatus status) {
  SetStatusSilently(status);
  ShowStatus(status, false);
}

void LurbinKeyboardLetterKey::ShowStatus(LetterStatus status, bool animate) {
  if (shownStatus >= status) return;
  shownStatus = status;
  // A reveal still running would put its own end colour back over this one.
  StopRevealJuice();
  // Read before ChangeColor paints the new colour, since the reveal needs the old one to start
  // from.
  const Color from = uiBlock2D ? uiBlock2D->GetColor() : Color::Black().WithAlpha(0);
  switch (status) {
    case LetterStatus::Wrong: ChangeColor(wrongColor, SubmittedLetterColor); break;
    case LetterStatus::OnWrongPlace: ChangeColor(wrongPlaceColor, WrongPlaceLetterColor); break;
    case LetterStatus::Correct: ChangeColor(correctColor, SubmittedLetterColor); break;
    case LetterStatus::None: break;
  }
  if (animate) PlayRevealJuice(status, from);
}

void LurbinKeyboardLetterKey::PlayRevealJuice(LetterStatus status, Color from) {
  StopRevealJuice();
  // An absent letter gets half the punch, by default 0.09 instead of 0.18.
  const float strength = status == LetterStatus::Wrong ? revealPunch / 2 : revealPunch;
  revealSequence = Tweens::Sequence(this).Join(
      Tweens::Scale(GetNode()).Punch(strength, revealDuration, kPunchVibrato, kPunchElasticity));
  if (uiBlock2D) {
    const Color to = uiBlock2D->GetColor();
    // The end colour is already on the block, so step back to the old one and let the tween return
    // in half the reveal, by default 0.15 of 0.3 seconds.
    uiBlock2D->SetColor(from);
    revealSequence.Join(Tweens::ColorOf(*uiBlock2D).To(to, revealDuration / 2).SetEase(Ease::OutQuad));
  }
}

void LurbinKeyboardLetterKey::StopRevealJuice() {
  revealSequence.Complete();
  // An empty handle is what makes IsRevealing() false.
  revealSequence = {};
  GetNode().SetScale(1);
}

void LurbinKeyboardLetterKey::ChangeLanguage(const KeyboardLanguageModel& model) {
  if (label && label->Style().font != model.font) label->SetFont(model.font);
  if (keyPupUp) keyPupUp->ChangeLanguage(model);
}

void LurbinKeyboardLetterKey::ResetStatus() {
  // Goes before the base reset, so that a running reveal cannot leave its end colour on a key that
  // was just reset.
  StopRevealJuice();
  LurbinKeyboardKey::ResetStatus();
  letterStatus = LetterStatus::None;
  shownStatus = LetterStatus::None;
}

}  // namespace Brackenhold::Game::Board
