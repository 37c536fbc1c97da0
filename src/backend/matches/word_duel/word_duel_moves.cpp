/*
 * Routes each word-duel call through the facade's Call, so that a request failure surfaces as a
 * MatchesException of the operation Move. Moves builds a duel client over the shared client; each
 * method captures that duel in a lambda, which AsMove runs inside Call. Only
 * MatchesRequestException is translated, other exceptions pass as they are.
 */
#include "backend/matches/word_duel/word_duel_moves.h"

namespace Brackenhold::Pelm::Matches::WordDuel {
namespace {

using Data::MatchesOperation;
using Logic::MatchesClient;

template <class T>
Task<T> AsMove(std::function<Task<T>()> move) {
  // The client handed in is ignored, because the duel was given one when it was made; Call serves
  // here for its exception handling.
  return Matches::Call<T>(MatchesOperation::Move, [move](MatchesClient&) { return move(); });
}

}  // namespace

Task<Logic::WordOffersResult> WordDuelMoves::OffersAsync(CancellationToken cancellation) {
  // The lambda holds its own shared_ptr to the duel, so the task can outlive this WordDuelMoves.
  return AsMove<Logic::WordOffersResult>([duel = _duel, cancellation] { return duel->OffersAsync(cancellation); });
}

Task<Logic::WordOffersResult> WordDuelMoves::RefreshOffersAsync(std::optional<std::string> clientMoveId,
                                                                CancellationToken cancellation) {
  return AsMove<Logic::WordOffersResult>(
      [duel = _duel, clientMoveId, cancellation] { return duel->RefreshOffersAsync(clientMoveId, cancellation); });
}

Task<Logic::MatchMoveResult> WordDuelMoves::SetWordAsync(std::string word, WordTier tier,
                                                         std::optional<std::string> clientMoveId,
                                                         CancellationToken cancellation) {
  // An absent clientMoveId is handed on as absent; no id is made up at this level.
  return AsMove<Logic::MatchMoveResult>([duel = _duel, word, tier, clientMoveId, cancellation] {
    return duel->SetWordAsync(word, tier, clientMoveId, cancellation);
  });
}

Task<Logic::WordGuessResult> WordDuelMoves::GuessAsync(std::string word, std::optional<std::string> clientMoveId,
                                                       CancellationToken cancellation) {
  return AsMove<Logic::WordGuessResult>(
      [duel = _duel, word, clientMoveId, cancellation] { return duel->GuessAsync(word, clientMoveId, cancellation); });
}

Task<Logic::WordHintResult> WordDuelMoves::HintAsync(std::optional<std::string> clientMoveId,
                                                     CancellationToken cancellation) {
  return AsMove<Logic::WordHintResult>(
      [duel = _duel, clientMoveId, cancellation] { return duel->HintAsync(clientMoveId, cancellation); });
}

Task<Logic::WordDartResult> WordDuelMoves::DartAsync(std::optional<std::string> clientMoveId,
                                                     CancellationToken cancellation) {
  return AsMove<Logic::WordDartResult>(
      [duel = _duel, clientMoveId, cancellation] { return duel->DartAsync(clientMoveId, cancellation); });
}

WordDuelMoves WordDuels::Moves(std::shared_ptr<Logic::Match> match) {
  // Built outside AsMove, so an exception from the constructor goes straight to the caller, not
  // through a task. The shared client is read once here, so a later SetClient does not change
  // which one this duel was given.
  return WordDuelMoves(std::make_shared<Logic::WordDuelClient>(Matches::Client(), std::move(match)));
}

}  // namespace Brackenhold::Pelm::Matches::WordDuel
