/*
 * Turns a letter tile over and back until it is stopped. A coroutine alternates Flip and
 * FlipToNormal, each of which starts its own effect player, while a handler on the card's flipped
 * event colours the back. Stopping therefore has to end the routine and both players: a turn that
 * has already been started does not depend on the routine any more.
 */
#include "game/board/widgets/lurbin_loading_block.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kRestSeconds = 0.5f;

}  // namespace

using Game::LetterStatus;

void LurbinLoadingBlock::SetLetter(std::string_view letter) {
  _wiring.frontLetterText.SetText(letter);
  _wiring.backLetterText.SetText(letter);
}

void LurbinLoadingBlock::StartLooping(float delay, LetterStatus status) {
  // While a loop is held, a second start is ignored together with its delay and status.
  if (!_loopRoutine) _loopRoutine = StartRoutine(LoopFlipAnimation(status, delay));
}

void LurbinLoadingBlock::StopLooping() {
  StopRoutine(_loopRoutine);
  _wiring.flipFeedback.Stop();
  _wiring.backflipFeedback.Stop();
  // A tile that is stopped in the middle of a turn would stay squashed.
  _wiring.twoSidedUI.SetBackVisible(_wiring.twoSidedUI.IsBackVisible());
}

void LurbinLoadingBlock::StopOnItsFront() {
  StopLooping();
  // Drops a colouring that still waits for its turn, or a later turn would run it with the old
  // status.
  _wiring.twoSidedUI.flipped.Clear();
  _wiring.twoSidedUI.SetBackVisible(false);
}

void LurbinLoadingBlock::Flip(LetterStatus status, float delay) {
  _wiring.twoSidedUI.flipped.Add({this, [this, status] { HandleSubmitStuffBaseOnValidation(status); }});
  Play(_wiring.flipFeedback, delay);
}

void LurbinLoadingBlock::FlipToNormal(float delay) {
  _wiring.twoSidedUI.flipped.Clear();
  Play(_wiring.backflipFeedback, delay);
}

// The delay goes into the players and not into the waits, so tiles with different delays share one
// period and keep their distance in the wave. With turns of 0.3 seconds a round takes 0.3 + 0.5 +
// 0.3 + 0.5 = 1.6 seconds.
Routine LurbinLoadingBlock::LoopFlipAnimation(LetterStatus status, float delay) {
  while (true) {
    Flip(status, delay);
    co_await Delay(_wiring.flipFeedback.TotalDuration() + kRestSeconds);
    FlipToNormal(delay);
    co_await Delay(_wiring.backflipFeedback.TotalDuration() + kRestSeconds);
  }
}

void LurbinLoadingBlock::Play(EffectPlayer& player, float delay) const {
  // Both directions wait one turn's length before their own delay: with a turn of 0.3 and a delay
  // of 0.22, the tile starts to move after 0.52 seconds.
  player.SetStartDelay(_wiring.flipFeedback.TotalDuration() + delay);
  player.Play();
}

void LurbinLoadingBlock::HandleSubmitStuffBaseOnValidation(LetterStatus status) {
  if (status == LetterStatus::Wrong) _wiring.backSideBg.SetColor(_wiring.wrongColor);
  if (status == LetterStatus::OnWrongPlace) _wiring.backSideBg.SetColor(_wiring.wrongPlaceColor);
  if (status == LetterStatus::Correct) _wiring.backSideBg.SetColor(_wiring.correctColor);
  _wiring.twoSidedUI.flipped.Clear();
}

}  // namespace Brackenhold::Game::Board
