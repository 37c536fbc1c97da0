// One tile of the loading indicator, which keeps turning over and back.
#pragma once

#include <string_view>

#include "engine/tween/effect_player.h"
#include "engine/tween/two_sided_card.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

class LurbinLoadingBlock final : public Component {
 public:
  struct Wiring {
    TwoSidedCard& twoSidedUI;
    Label& frontLetterText;
    Label& backLetterText;
    Shape& backSideBg;
    EffectPlayer& flipFeedback;
    EffectPlayer& backflipFeedback;
    Color wrongColor;
    Color wrongPlaceColor;
    Color correctColor;
  };

  explicit LurbinLoadingBlock(const Wiring& wiring) : _wiring(wiring) {}

  void SetLetter(std::string_view letter);
  void StartLooping(float delay, Game::LetterStatus status = Game::LetterStatus::Correct);
  /// Leaves the tile on the face that it shows.
  void StopLooping();
  /// Stops, and turns the tile to its front at once.
  void StopOnItsFront();

  void Flip(Game::LetterStatus status, float delay);
  void FlipToNormal(float delay);

 private:
  void OnDeactivated() override { StopLooping(); }

  Routine LoopFlipAnimation(Game::LetterStatus status, float delay);
  void Play(EffectPlayer& player, float delay) const;
  void HandleSubmitStuffBaseOnValidation(Game::LetterStatus status);

  Wiring _wiring;
  RoutineHandle _loopRoutine;
};

LurbinLoadingBlock& BuildLurbinLoadingBlock(Node& parent);

}  // namespace Brackenhold::Game::Board
