/*
 * Default pause, resume and step handlers that throw std::logic_error, so a mode overrides them
 * only where it supports them.
 */
#include "game/modes/i_game_mode.h"

#include <stdexcept>

namespace Brackenhold::Game {

void IGameMode::PauseLevel() { throw std::logic_error("PauseLevel is not implemented"); }
void IGameMode::ResumeLevel() { throw std::logic_error("ResumeLevel is not implemented"); }
void IGameMode::UpdateLevel() { throw std::logic_error("UpdateLevel is not implemented"); }

}  // namespace Brackenhold::Game
