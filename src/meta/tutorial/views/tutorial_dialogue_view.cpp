/*
 * Pops the bubble in with its letters hidden, then reveals them one at a time from a routine while
 * chirps play at random. Show leaves the text hidden, so ShowTextLetterByLetter has to follow it
 * before a line can be read. The pop and the hide animate the same scale, so each kills the
 * other's tween before it starts. HideInstant and OnDeactivated put back the scale kept at
 * creation, whatever moment they interrupt.
 */
#include "meta/tutorial/views/tutorial_dialogue_view.h"

#include "engine/core/random.h"
#include "engine/core/waits.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "foundation/feedback/sound_events.h"
#include "ui/kit/sounds.h"

namespace Brackenhold::Meta::Tutorial {

void TutorialDialogueView::OnCreated() {
  // A bubble laid out at zero scale would make every tween target zero and never be seen, so 1
  // stands in for it.
  const Vec2 scale = _wiring.dialogueBlock.Scale();
  _initialScale = scale == Vec2(0) ? Vec2(1) : scale;
}

void TutorialDialogueView::OnDeactivated() {
  StopTypewriter();
  KillTweens();
  _wiring.dialogueBlock.SetScale(_initialScale);
}

Tween TutorialDialogueView::Show(const std::string& term, const TermParameters& parameters) {
  // A hide left running would end in HideInstant and switch off the bubble that is being shown.
  _hideTween.Kill();
  _wiring.dialogueBlock.SetActive(true);
  ApplyPendingAnchor();
  // An empty term keeps the former line and its room; only the pop is played again.
  if (!term.empty()) {
    KeepRoomForLesson(term, parameters);
    _wiring.localize.SetTerm(term, parameters);
  }
  _showTween.Kill();
  _wiring.textBlock.SetVisibleCharacters(0);
  Node& bubble = _wiring.dialogueBlock;
  bubble.SetScale(0);
  // With the default wiring and an initial scale of 1, the bubble grows from 0 to 1.1 in 0.35 s,
  // then settles at 1 in the remaining 0.15 s.
  _showTween = Tweens::Sequence(this)
                   .Append(Tweens::Scale(bubble)
                               .To(_initialScale * _wiring.showOvershootScale, 0.7f * _wiring.showDuration)
                               .SetEase(Ease::OutBack))
                   .Append(Tweens::Scale(bubble).To(_initialScale, 0.3f * _wiring.showDuration).SetEase(Ease::OutBack));
  return _showTween;
}

Tween TutorialDialogueView::HideAnimated() {
  KillTweens();
  if (!_wiring.dialogueBlock.IsActiveSelf() || !_wiring.playHideAnimation) {
    HideInstant();
    return {};
  }
  _hideTween = Tweens::Scale(_wiring.dialogueBlock)
                   .To(_initialScale * _wiring.hideScale, _wiring.hideDuration)
                   .SetEase(Ease::InBack)
                   .SetOwner(this)
                   .OnComplete({this, &TutorialDialogueView::HideInstant});
  return _hideTween;
}

void TutorialDialogueView::HideInstant() {
  StopTypewriter();
  KillTweens();
  _wiring.dialogueBlock.SetScale(_initialScale);
  _wiring.textBlock.SetVisibleCharacters(0);
  _wiring.dialogueBlock.SetActive(false);
}

void TutorialDialogueView::MoveTo(const Node& dialogueAnchor) {
  // The anchor is not cleared once applied, so each later Show reads its rectangle afresh.
  _pendingAnchor = &dialogueAnchor;
  if (_wiring.dialogueBlock.IsActiveSelf()) ApplyPendingAnchor();
}

void TutorialDialogueView::ApplyPendingAnchor() {
  const Node* anchor = _pendingAnchor.Get();
  if (!anchor) return;
  Node& bubble = _wiring.dialogueBlock;
  bubble.SetAnchors(anchor->AnchorMin(), anchor->AnchorMax()).SetPivot(anchor->Pivot());
  // Only the width is taken over; the anchor's height is not used.
  bubble.SetWidth(anchor->Size().x);
  bubble.SetPosition(anchor->Position() + _wiring.worldOffset);
}

// A lesson's lines share their parameters (the prescribed words are as long as each other), so the others are told
// with those of this one.
void TutorialDialogueView::KeepRoomForLesson(const std::string& term, const TermParameters& parameters) {
  // The slash stays in the prefix: "Tutorial/Intro/2" gives "Tutorial/Intro/", which the terms of
  // a lesson called "Intro2" do not begin with. A term without a slash makes room for itself
  // alone.
  const std::size_t lessonEnd = term.rfind('/');
  std::vector<std::string> lines;
  for (const std::string& line :
       lessonEnd == std::string::npos ? std::vector{term} : Localization::Terms(term.substr(0, lessonEnd + 1))) {
    lines.push_back(Localization::Translate(line, parameters));
  }
  _wiring.lessonRoom.SetTexts(std::move(lines));
}

bool TutorialDialogueView::CanPlayTypewriter() const {
  return IsActiveAndEnabled() && _wiring.dialogueBlock.IsActiveInHierarchy();
}

void TutorialDialogueView::ShowTextLetterByLetter() {
  if (!CanPlayTypewriter()) return;
  // Two routines at once would both write the visible count, so the earlier one ends first.
  StopTypewriter();
  _typewriterRoutine = StartRoutine(TypeLetters());
}

Routine TutorialDialogueView::TypeLetters() {
  Label& text = _wiring.textBlock;
  const int count = text.CharacterCount();
  text.SetVisibleCharacters(0);
  _skipTypewriter = false;
  // The skip flag is read between delays, so a skipped line is completed up to one letterDelay
  // after the request.
  for (int shown = 1; shown <= count && !_skipTypewriter; ++shown) {
    text.SetVisibleCharacters(shown);
    if (Random::Chance(_wiring.chanceToPlaySfx)) {
      RequestSound(Random::Pick(Ui::Kit::Sounds::kChirps), Random::Range(0.9f, 1.1f), Random::Range(0.9f, 1.1f));
    }
    co_await Delay(_wiring.letterDelay);
  }
  text.SetVisibleCharacters(Label::kAllCharacters);
  // IsTyping reads this handle, so clearing it is what tells waiting code that the line is done.
  _typewriterRoutine = {};
}

void TutorialDialogueView::SkipTypewriter() {
  if (IsTyping()) _skipTypewriter = true;
}

void TutorialDialogueView::StopTypewriter() {
  _skipTypewriter = false;
  StopRoutine(_typewriterRoutine);
  _typewriterRoutine = {};
}

const Node* TutorialDialogueView::VisibleRect() const {
  return _wiring.dialogueBlock.IsActiveInHierarchy() ? &_wiring.dialogueBlock : nullptr;
}

void TutorialDialogueView::KillTweens() {
  _showTween.Kill();
  _hideTween.Kill();
}

}  // namespace Brackenhold::Meta::Tutorial
