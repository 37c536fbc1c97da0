/*
 * Joins the conditions for an offer into one test without side effects.
 */
#include "game/board/hints/word_help_eligibility.h"

namespace Brackenhold::Game::Board::WordHelpEligibility {

bool CanOffer(const Pelm::Config::WordHelpConfig* config, int currentLevel, int attemptsUsed, int totalAttempts,
              bool isJourneyMode, bool isHardMode) {
  // The null test must precede the reads through config. Of six tries, four used passes (4 < 5)
  // and five fails.
  return config && isJourneyMode && !isHardMode && config->enabled && attemptsUsed >= 0 && totalAttempts >= 2 &&
         config->maxLevel >= currentLevel && attemptsUsed < totalAttempts - 1;
}

}  // namespace Brackenhold::Game::Board::WordHelpEligibility
