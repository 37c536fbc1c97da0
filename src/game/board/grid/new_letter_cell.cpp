/*
 * Moves one square between typing, revealing and hinting. Typing writes the front label,
 * _typedLetter and _isOccupied, while a reveal writes the back label, _letter and _status. Submit
 * builds a sequence that calls ApplyStatus when the cell is edge-on and FinishReveal at the end.
 * Emptying and submitting start with StopReveal, so an old flip can't write over the new state. A
 * hint stays in _hintData under typed letters until a reveal other than green drops it.
 */
#include "game/board/grid/new_letter_cell.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/text.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "game/board/guess_events.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Game::Board {
namespace {

std::string AsText(char16_t letter) { return Text::ToUtf8(std::u16string(1, letter)); }

}  // namespace

void NewLetterCell::OnCreated() {
  _wiring.revealFeedback.Initialize(_wiring.twoSidedUI.Back(), _wiring.backSideBg, _wiring.backSideOutline);
  TurnOffIndicator();
}

void NewLetterCell::OnDestroyed() {
  StopReveal();
  // The pulse loops forever and would not end by itself.
  _indicatorTween.Kill();
}

void NewLetterCell::SetSubmittedFace(bool submitted) {
  Node& rect = _wiring.rect;
  rect.SetScale({submitted ? -1.0f : 1.0f, rect.Scale().y});
  _wiring.twoSidedUI.SetBackVisible(submitted);
}

void NewLetterCell::ShowIndicator() {
  Graphic& indicator = _wiring.typeIndicator;
  _indicatorTween.Kill();
  indicator.GetNode().SetActive(true);
  indicator.SetAlpha(0.4f);
  _indicatorTween = Ui::VexaTweenHelper::DoFadeColor(indicator, 1, 0.6f, Ease::InOutSine)
                        .SetLoops(Tween::kForever, Loop::Yoyo)
                        .SetOwner(this);
}

void NewLetterCell::TurnOffIndicator() {
  _indicatorTween.Kill();
  _wiring.typeIndicator.GetNode().SetActive(false);
}

void NewLetterCell::MakeFilled(char16_t letter) {
  TurnOffIndicator();
  // An emptying still on its way must not wipe the new letter when it ends.
  _wiring.deleteLetterFeedback.completed.Clear();
  _wiring.deleteLetterFeedback.Stop();
  _wiring.writeLetterFeedback.Play();
  _wiring.frontLetterText.SetText(AsText(letter));
  _isOccupied = true;
  // _letter stays untouched: NewWord::IsFilled reads it, and a row that is typed but not submitted
  // must not count as filled.
  _typedLetter = letter;
  if (_hintData) KeepHintUnderTypedLetter();
}

// The mark waits under a typed letter until it is deleted, so the two letters are never drawn over each other; the
// right letter typed on it turns the cell green.
void NewLetterCell::KeepHintUnderTypedLetter() {
  // _hintData is read without a test: MakeFilled checks it first, and ShowHintMark has just stored
  // it.
  _wiring.hintBackground.SetActive(false);
  if (_typedLetter == _hintData->Letter) _wiring.frontSideBg.SetColor(_wiring.correctColor);
}

void NewLetterCell::MakeEmpty() {
  StopReveal();
  EffectPlayer& deleting = _wiring.deleteLetterFeedback;
  // Drops the handler of an earlier emptying. The one added below waits for the end of the effect,
  // so the old letter stays visible while it plays; _letter keeps its value until then too.
  deleting.completed.Clear();
  deleting.Play();
  deleting.completed.Add({this, [this] {
                            _wiring.frontLetterText.SetText("");
                            _letter = 0;
                          }});
  // The hint shows again, and the nearly clear colour takes off the green that a matching letter
  // had put on.
  if (_hintData) {
    _wiring.hintBackground.SetActive(true);
    _wiring.frontSideBg.SetColor(Color::White().WithAlpha(0.01f));
  }
  _isOccupied = false;
  _typedLetter = 0;
  _status = LetterStatus::None;
  // StopReveal may have landed on the back by the old status, so the front is set after it.
  SetSubmittedFace(false);
}

// Clears the label and _letter now, not at the end of the effect. The hint mark and the front's
// tint are left as they are.
void NewLetterCell::MakeInstantEmpty() {
  StopReveal();
  _letter = 0;
  _wiring.frontLetterText.SetText("");
  _wiring.deleteLetterFeedback.Play();
  _isOccupied = false;
  _typedLetter = 0;
  TurnOffIndicator();
  _status = LetterStatus::None;
  SetSubmittedFace(false);
}

// The status changes halfway, while the cell has no width, so the new colour is not seen arriving.
// With a delay of 0.15 s and speed 1 the sound comes at 0.15 s, the status at 0.26 s and
// FinishReveal at 0.37 s. _letter is set before the delay, so Letter() changes earlier than
// Status().
void NewLetterCell::Submit(const WordLetterValidationData& record, float delay, Callback onFinishCallback,
                           bool newDiscovery, bool completeOnReveal, float speed) {
  StopReveal();
  _wiring.submitLetterFeedback.Stop();
  _letter = record.letter;
  _wiring.backLetterText.SetText(AsText(record.letter));
  _wiring.hintBackground.SetActive(false);

  // Speed 2 makes each half 0.055 s; a speed of zero or less counts as 1.
  const float half = _wiring.revealFlipDuration * 0.5f / (speed > 0 ? speed : 1);
  const LetterStatus status = record.letterStatus;
  Node& rect = _wiring.rect;
  _submitSequence = Tweens::Sequence(this)
                        .AppendInterval(std::max(0.0f, delay))
                        .AppendCallback({this,
                                         [this, status, newDiscovery] {
                                           PlayRevealSound(status);
                                           PlayRevealHaptic(status, newDiscovery);
                                         }})
                        .Append(Tweens::ScaleX(rect).To(0, half).SetEase(Ease::InQuad))
                        .AppendCallback({this,
                                         [this, status, letter = record.letter] {
                                           ApplyStatus(status);
                                           onLetterRevealed->Raise(letter, status);
                                         }})
                        .Append(Tweens::ScaleX(rect).To(-1, half).SetEase(Ease::OutCubic))
                        .OnComplete({this, [this, status, newDiscovery, completeOnReveal, onFinishCallback] {
                                       FinishReveal(status, newDiscovery, completeOnReveal, onFinishCallback);
                                     }});
}

void NewLetterCell::FinishReveal(LetterStatus status, bool newDiscovery, bool completeOnReveal,
                                 const Callback& onFinishCallback) {
  // Emptied first, so IsRevealing is already false when the callback runs.
  _submitSequence = {};
  SetSubmittedFace(true);
  // The accents carry the callback for a yellow or green letter. It runs below for a grey one, and
  // for a solved row, whose accents still play but are not waited for.
  const bool accented = status == LetterStatus::OnWrongPlace || status == LetterStatus::Correct;
  if (accented) {
    _wiring.revealFeedback.Play(status == LetterStatus::Correct, newDiscovery,
                                completeOnReveal ? Callback() : onFinishCallback);
  }
  if (!accented || completeOnReveal) onFinishCallback();
}

// No sound, haptic, accent or onLetterRevealed comes from here, but ApplyStatus can still raise
// OnHintedLetterFail.
void NewLetterCell::SubmitInstantly(const WordLetterValidationData& record) {
  StopReveal();
  _letter = record.letter;
  _wiring.backLetterText.SetText(AsText(record.letter));
  ApplyStatus(record.letterStatus);
  SetSubmittedFace(true);
}

void NewLetterCell::StopReveal() {
  // Read before the kill, because the handle is emptied next. A fresh cell stopped in the first
  // half still has status None and lands on the front; stopped in the second half, it lands on the
  // back. A cell at rest keeps its face.
  const bool wasRunning = _submitSequence.IsActive();
  _submitSequence.Kill();
  _submitSequence = {};
  _wiring.revealFeedback.Stop();
  if (wasRunning) SetSubmittedFace(_status != LetterStatus::None);
}

void NewLetterCell::ApplyStatus(LetterStatus status) {
  _status = status;
  if (status == LetterStatus::None) return;
  const Color color = status == LetterStatus::Wrong          ? _wiring.wrongColor
                      : status == LetterStatus::OnWrongPlace ? _wiring.wrongPlaceColor
                                                             : _wiring.correctColor;
  _wiring.backSideBg.SetColor(color);
  _wiring.backSideOutline.SetColor(color);
  _wiring.backLetterText.SetColor(SubmittedLetterColor);
  if (status == LetterStatus::Correct || !_hintData) return;
  // Copied and cleared before the event, so a listener that looks at this cell finds no hint in
  // it.
  const HintData failed = *_hintData;
  _hintData.reset();
  _isHintEnabled = false;
  OnHintedLetterFail->Raise(failed);
}

void NewLetterCell::PlayRevealSound(LetterStatus status) const {
  switch (status) {
    case LetterStatus::None:
    case LetterStatus::Wrong: return;
    case LetterStatus::OnWrongPlace: RequestSound(_wiring.wrongPlaceSound, 1, 1); return;
    case LetterStatus::Correct: RequestSound(_wiring.correctSound, 1, _wiring.correctSoundPitch); return;
  }
  throw std::out_of_range("status");
}

void NewLetterCell::PlayRevealHaptic(LetterStatus status, bool newDiscovery) const {
  if (status != LetterStatus::OnWrongPlace && status != LetterStatus::Correct) return;
  RequestHaptic(status == LetterStatus::Correct && newDiscovery ? HapticPreset::Success : HapticPreset::LightImpact);
}

void NewLetterCell::ShowHintMark(const HintData& hint) {
  _wiring.hintLetterText.SetText(AsText(hint.Letter));
  _isHintEnabled = true;
  _hintData = hint;
  _wiring.hintBackground.SetActive(true);
  // Comes after _hintData is stored, which it reads, and after the mark is shown, which it hides
  // again.
  if (_isOccupied) KeepHintUnderTypedLetter();
}

void NewLetterCell::SetHint(const HintData& hint) {
  ShowHintMark(hint);
  RequestSound(_wiring.revealLetterHintSound, 1, 1);
  Node& mark = _wiring.hintBackground;
  Tweens::Kill(&mark);
  Tweens::Scale(mark).From(0).To(1, 0.3f).SetEase(Ease::OutBack);
}

void NewLetterCell::SetHint(const HintSaveData& hint) {
  ShowHintMark({.Letter = hint.Letter, .Index = hint.Index});
  _wiring.hintBackground.SetScale(1);
}

void NewLetterCell::ShowWinCorrectWordFeedback(int count) {
  EffectPlayer& win = _wiring.winCorrectWordFeedback;
  // With a submit effect of 0.2 s, the cell at count 3 starts after 0.55 s, so the bounce travels
  // along the word.
  win.SetStartDelay(_wiring.submitLetterFeedback.TotalDuration() * static_cast<float>(count) - 0.05f);
  win.Play();
}

void NewLetterCell::ShowWinEmptyFeedback(float direction, float duration, float delay) {
  Ui::VexaTweenHelper::DoPositionPulse(_wiring.frontSideBg.GetNode(), {direction * 50, 0}, duration, 1, Ease::InOutSine)
      .SetDelay(delay);
}

void NewLetterCell::SetSize(Vec2 size) {
  const float side = size.y;
  // Cells are square by height, and the fonts change along with the size: a side of 75 gives 37.5,
  // rounded to 38.
  if (_wiring.UIBlock.Size() == Vec2(side)) return;
  _wiring.UIBlock.SetSize(Vec2(side));
  const float letterSize = std::round(0.5f * side);
  _wiring.frontLetterText.SetFontSize(letterSize);
  _wiring.backLetterText.SetFontSize(letterSize);
  _wiring.hintLetterText.SetFontSize(letterSize);
}

}  // namespace Brackenhold::Game::Board
