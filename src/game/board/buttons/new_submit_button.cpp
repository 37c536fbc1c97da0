/*
 * Keeps the submit button in step with the row being typed. Word events choose one of three
 * states, Show stores the state and paints it, and OnPressed reads the stored state to decide
 * which submit event to raise. The listeners are set up once, at creation.
 */
#include "game/board/buttons/new_submit_button.h"

#include "engine/tween/tweens.h"
#include "foundation/events/game_event_listener.h"
#include "game/board/guess_events.h"
#include "game/modes/level_events.h"

namespace Brackenhold::Game::Board {

void NewSubmitButton::OnCreated() {
  _wiring.button.onClick.Add({this, &NewSubmitButton::OnPressed});
  Listen(this, *onPlayerCreatedMeaningfulWord, &NewSubmitButton::EnableCorrectState);
  Listen(this, *onPlayerCreatedMeaninglessWord, &NewSubmitButton::EnableWrongState);
  Listen(this, *onPlayerNotCompletedWord, &NewSubmitButton::EnableNeutralState);
  Listen(this, *onPlayerClearedWord, &NewSubmitButton::EnableNeutralState);
  Listen(this, *onPlayerSubmittedCorrectWord, &NewSubmitButton::ListenToNeutralState);
  Listen(this, *loadLevelGameEvent, &NewSubmitButton::SetNeutralState);
}

void NewSubmitButton::EnableNeutralState() { Show(State::Neutral, _wiring.neutralStateVisual); }

void NewSubmitButton::EnableWrongState() {
  Show(State::Wrong, _wiring.wrongStateVisual);
  Punch();
}

void NewSubmitButton::EnableCorrectState() {
  Show(State::Correct, _wiring.correctStateVisual);
  Punch();
}

void NewSubmitButton::Show(State state, const SubmitButtonVisual& visual) {
  _state = state;
  _wiring.uiBlock.SetColor(visual.backgroundColor);
  _wiring.textLocalize.GetLabel().SetColor(visual.textColor);
  _wiring.textLocalize.SetTerm(visual.textTerm);
}

void NewSubmitButton::Punch() {
  // A new punch can cut off one still running, so the scale goes back to 1 first; otherwise the
  // leftover scale would become the base of the next punch.
  _punch.Kill();
  Node& face = _wiring.uiBlock.GetNode();
  face.SetScale(1);
  _punch = Tweens::Sequence(this).Append(Tweens::Scale(face).Punch(Vec2(0.2f), 0.5f, 5, 1));
}

// One press action at a time: the state decides what a press does, so entering a state again adds nothing.
void NewSubmitButton::OnPressed() {
  switch (_state) {
    case State::Neutral: return;
    case State::Wrong:
      onSubmitWrongWord->Raise();
      // Going neutral at once makes a second press do nothing. A correct word stays in its state
      // here and turns neutral through the events heard in OnCreated.
      EnableNeutralState();
      return;
    case State::Correct: onSubmitCorrectWord->Raise(); return;
  }
}

}  // namespace Brackenhold::Game::Board
