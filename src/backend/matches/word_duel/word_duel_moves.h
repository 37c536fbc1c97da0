// The word-duel moves of one match as tasks of the facade: request failures come back as a MatchesException of the
// operation Move.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/matches/logic/word_duel.h"
#include "backend/matches/matches.h"

namespace Brackenhold::Pelm::Matches::WordDuel {

using Logic::WordTier;

class WordDuelMoves {
 public:
  explicit WordDuelMoves(std::shared_ptr<Logic::WordDuelClient> duel) : _duel(std::move(duel)) {}

  const std::string& MatchId() const { return _duel->MatchId(); }
  std::shared_ptr<Logic::Match> Match() const { return _duel->Match(); }

  Task<Logic::WordOffersResult> OffersAsync(CancellationToken cancellation = {});
  Task<Logic::WordOffersResult> RefreshOffersAsync(std::optional<std::string> clientMoveId = {},
                                                   CancellationToken cancellation = {});
  Task<Logic::MatchMoveResult> SetWordAsync(std::string word, WordTier tier,
                                            std::optional<std::string> clientMoveId = {},
                                            CancellationToken cancellation = {});
  Task<Logic::WordGuessResult> GuessAsync(std::string word, std::optional<std::string> clientMoveId = {},
                                          CancellationToken cancellation = {});
  Task<Logic::WordHintResult> HintAsync(std::optional<std::string> clientMoveId = {},
                                        CancellationToken cancellation = {});
  Task<Logic::WordDartResult> DartAsync(std::optional<std::string> clientMoveId = {},
                                        CancellationToken cancellation = {});
  std::optional<std::string> PendingGuessId(std::string_view word) const { return _duel->PendingGuessId(word); }

 private:
  std::shared_ptr<Logic::WordDuelClient> _duel;
};

namespace WordDuels {
inline constexpr std::string_view Ruleset = Logic::WordDuelNames::Ruleset;
/// Over the facade's shared client; a match without an id is refused at once.
WordDuelMoves Moves(std::shared_ptr<Logic::Match> match);
}  // namespace WordDuels

}  // namespace Brackenhold::Pelm::Matches::WordDuel
