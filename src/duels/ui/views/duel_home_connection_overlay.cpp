/*
 * Turns the state of the lobby read into what the duels home shows: its content when ready,
 * otherwise a shade with a status line. A connection that lasts too long turns into a failure by
 * itself, timed by Tick.
 */
#include "duels/ui/views/duel_home_connection_overlay.h"

#include "duels/core/duel_gate.h"
#include "duels/core/duel_messages.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace Brackenhold::Duels::Ui {

using State = DuelHomeConnectionState;

State DuelHomeConnectionOverlay::StateFor(bool hasAnswer, bool lastReadFailed, bool unavailable, bool isReadingLobby) {
  const bool good = hasAnswer && !lastReadFailed;
  // Unavailable wins even over a good answer.
  if (good || unavailable) return good && !unavailable ? State::Ready : State::Off;
  // A failed read that is being tried again counts as connecting, and so does having no answer
  // yet.
  return lastReadFailed && !isReadingLobby ? State::Failed : State::Connecting;
}

void DuelHomeConnectionOverlay::Show(DuelHomeConnectionState state) {
  if (state != _state) {
    // Timed from the change of state, so showing Connecting again does not extend the timeout.
    if (state == State::Connecting) _connectingSince = Time::UnscaledElapsed();
    // Only a connection has a time to watch.
    SetTicking(state == State::Connecting);
  }
  _state = state;
  switch (state) {
    case State::Failed: _wiring.status.SetTerm(FailedTerm); break;
    case State::Off: _wiring.status.SetTerm(Core::DuelGate::ComingSoonTerm); break;
    case State::Connecting: _wiring.status.SetTerm(Core::DuelMessages::Connecting); break;
    case State::Ready: break;
  }
  _wiring.loadingDots.SetActive(state == State::Connecting);
  _wiring.shade.SetActive(state != State::Ready);
  if (_wiring.covered) _wiring.covered->SetActive(state == State::Ready);
}

void DuelHomeConnectionOverlay::OnActivated() {
  // Time spent inactive does not count: the connection gets its full timeout again.
  _connectingSince = Time::UnscaledElapsed();
  SetTicking(_state == State::Connecting);
}

void DuelHomeConnectionOverlay::Tick() {
  if (_state != State::Connecting) return SetTicking(false);
  const double left = _wiring.connectingTimeout - (Time::UnscaledElapsed() - _connectingSince);
  // With a timeout of 10 and 4 seconds gone, the next tick comes in 6.
  if (left > 0) return TickAgainIn(left);
  Show(State::Failed);
}

}  // namespace Brackenhold::Duels::Ui
