// The word duel's moves as the service judges them: offers and their refresh, setting a word, guessing it, a hint and a
// dart, and the bot that plays a random search nobody joined.
#pragma once

#include <string>

#include "local_backend/call.h"
#include "local_backend/matches/duel_match.h"
#include "local_backend/matches/word_duel_words.h"

namespace Brackenhold::LocalBackend::WordDuel {

/// Rounds played together before the very hard and the custom tiers open.
inline constexpr int kVeryHardAfter = 4;
inline constexpr int kCustomAfter = 6;
/// The prices the service names; the coins are the client's business.
inline constexpr int kVeryHardPrice = 100;
inline constexpr int kCustomPrice = 150;
inline constexpr int kRefreshPrice = 50;

/// Judges a move of the seat's player and applies it. Answers the move's own block ("offers", "guess", "hint" or
/// "dart"), or an empty object; refuses with a `MatchRefusal`.
Json Play(const Context& context, Matches::DuelMatch& match, int seat, const std::string& type, const Json& body);

/// A bot's name in the match's language, the same for the same match.
std::string BotName(const std::string& language, const std::string& matchId);
/// Makes every move that the match's bot is due to have made: it picks 3 s and guesses 4 s after its turn begins,
/// with words that fit the patterns so far. Answers whether it moved.
bool PlayBot(const Context& context, Matches::DuelMatch& match);

}  // namespace Brackenhold::LocalBackend::WordDuel
