// Whether an idle player may be offered a word at this moment of a level.
#pragma once

#include "backend/data/config/word_help_config.h"

namespace Brackenhold::Game::Board::WordHelpEligibility {

/// Only in an early Journey level outside hard mode, and while at least two tries remain.
bool CanOffer(const Pelm::Config::WordHelpConfig* config, int currentLevel, int attemptsUsed, int totalAttempts,
              bool isJourneyMode, bool isHardMode);

}  // namespace Brackenhold::Game::Board::WordHelpEligibility
