// Pieces that the views after a finished level share.
#pragma once

#include <string>

#include "engine/ui/particle_emitter.h"
#include "game/board/widgets/current_word_display.h"

namespace Brackenhold::Game::Board {

/// The answer in green tiles, and what it means under it.
CurrentWordDisplay& AddAnswer(Node& parent);
/// A win's confetti, `burst` pieces at a time, thrown up from a point of `parent`.
ParticleEmitter& AddConfetti(Node& parent, std::string name, int burst);

}  // namespace Brackenhold::Game::Board
