/*
 * Adds the word duel's vocabulary, records and moves on top of the general matches client. Texts
 * and numbers from the service become enums, with Unknown for whatever is not recognised, and the
 * ReadFrom methods fill the records through Wire::Read. WordDuelClient is bound to one match: it
 * checks a move's arguments, then passes the move's type, fields and id to Send. For moves with a
 * word it also passes a folded copy of the fields, the same form by which a pending guess is
 * looked up.
 */
#include "backend/matches/logic/word_duel.h"

#include <algorithm>

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

using Wire::Read;

// Makes the name lookups ignore case and outer blanks, so " Very_Hard " still reads as VeryHard.
std::string WireWord(std::string_view text) { return Text::ToLower(Text::Trim(text)); }

}  // namespace

WordTier WordDuelNames::Tier(std::string_view text) {
  const std::string word = WireWord(text);
  if (word == "easy") return WordTier::Easy;
  if (word == "medium") return WordTier::Medium;
  if (word == "hard") return WordTier::Hard;
  if (word == "very_hard") return WordTier::VeryHard;
  if (word == "custom") return WordTier::Custom;
  return WordTier::Unknown;
}

// The reverse of Tier. Unknown has no wire name, which is why SetWordAsync refuses it before any
// fields are built.
std::optional<std::string> WordDuelNames::TierName(WordTier tier) {
  switch (tier) {
    case WordTier::Easy: return "easy";
    case WordTier::Medium: return "medium";
    case WordTier::Hard: return "hard";
    case WordTier::VeryHard: return "very_hard";
    case WordTier::Custom: return "custom";
    default: return std::nullopt;
  }
}

WordDuelPhase WordDuelNames::Phase(std::string_view text) {
  const std::string word = WireWord(text);
  if (word == "pick") return WordDuelPhase::Pick;
  if (word == "guess") return WordDuelPhase::Guess;
  return WordDuelPhase::Unknown;
}

WordRoundStatus WordDuelNames::RoundStatus(std::string_view text) {
  const std::string word = WireWord(text);
  if (word == "picking") return WordRoundStatus::Picking;
  if (word == "guessing") return WordRoundStatus::Guessing;
  if (word == "solved") return WordRoundStatus::Solved;
  if (word == "missed") return WordRoundStatus::Missed;
  return WordRoundStatus::Unknown;
}

// The range is checked before the cast, so 999 and 1005 both give Unknown. A further code needs
// this range widened, or it reads as Unknown too.
WordDuelCode WordDuelNames::Code(int number) {
  return number >= 1000 && number <= 1004 ? static_cast<WordDuelCode>(number) : WordDuelCode::Unknown;
}

// A missing answer and an answer without a detail both give Unknown, so callers need not check for
// either first.
WordDuelCode WordDuelNames::CodeOf(const MatchesResult* answer) {
  return answer && answer->detail ? Code(answer->detail->code) : WordDuelCode::Unknown;
}

void WordGuess::ReadFrom(const Json& object) {
  Read(object, "word", word);
  Read(object, "pattern", pattern);
}

std::vector<LetterResult> WordGuess::Letters() const { return WordDuelProtocol::ParsePattern(pattern); }
bool WordGuess::IsSolved() const { return WordDuelProtocol::IsSolved(pattern); }

void RevealedLetter::ReadFrom(const Json& object) {
  Read(object, "index", index);
  Read(object, "letter", letter);
}

// A missing or null member, such as word, leaves its field as it was. A member of the wrong kind
// throws and stops the reading there, so the members below it stay unread.
void WordDuelRound::ReadFrom(const Json& object) {
  Read(object, "number", number);
  Read(object, "setter_seat", setter_seat);
  Read(object, "guesser_seat", guesser_seat);
  Read(object, "status", status);
  Read(object, "tier", tier);
  Read(object, "word", word);
  Read(object, "guesses", guesses);
  Read(object, "hints", hints);
  Read(object, "darts", darts);
  Read(object, "hints_left", hints_left);
  Read(object, "darts_left", darts_left);
  Read(object, "score", score);
  Read(object, "started_at", started_at);
  Read(object, "finished_at", finished_at);
}

// A status that is not recognised counts as not finished.
bool WordDuelRound::IsFinished() const {
  return Status() == WordRoundStatus::Solved || Status() == WordRoundStatus::Missed;
}

void WordDuelUnlocks::ReadFrom(const Json& object) {
  Read(object, "very_hard", very_hard);
  Read(object, "custom", custom);
  Read(object, "very_hard_after", very_hard_after);
  Read(object, "custom_after", custom_after);
}

void WordDuelPrices::ReadFrom(const Json& object) {
  Read(object, "very_hard", very_hard);
  Read(object, "custom", custom);
  Read(object, "refresh", refresh);
  Read(object, "hint", hint);
  Read(object, "dart", dart);
}

// The nested records are read by their own ReadFrom, so one bad member deep inside makes the whole
// view unreadable.
void WordDuelView::ReadFrom(const Json& object) {
  Read(object, "word_length", word_length);
  Read(object, "max_guesses", max_guesses);
  Read(object, "words_each", words_each);
  Read(object, "dart_letters", dart_letters);
  Read(object, "rounds_together", rounds_together);
  Read(object, "current", current);
  Read(object, "last_round", last_round);
  Read(object, "unlocks", unlocks);
  Read(object, "prices", prices);
  Read(object, "charge_currency", charge_currency);
}

void WordOffers::ReadFrom(const Json& object) {
  Read(object, "easy", easy);
  Read(object, "medium", medium);
  Read(object, "hard", hard);
  Read(object, "very_hard", very_hard);
}

// Custom has no offered word, so it falls to the default together with Unknown.
std::optional<std::string> WordOffers::For(WordTier tier) const {
  switch (tier) {
    case WordTier::Easy: return easy;
    case WordTier::Medium: return medium;
    case WordTier::Hard: return hard;
    case WordTier::VeryHard: return very_hard;
    default: return std::nullopt;
  }
}

// Here solved is what the service says; WordGuess::IsSolved derives it from the pattern instead.
void GuessOutcome::ReadFrom(const Json& object) {
  Read(object, "word", word);
  Read(object, "pattern", pattern);
  Read(object, "solved", solved);
  Read(object, "round_over", round_over);
  Read(object, "score", score);
}

std::vector<LetterResult> GuessOutcome::Letters() const { return WordDuelProtocol::ParsePattern(pattern); }

// ReadFrom is not virtual and this one hides the base's, so the base has to be called by name or
// its members would keep their defaults. It also means a result must be read through its own type:
// read as a MatchResult, it would get no offers. The other move results below follow the same
// pattern.
void WordOffersResult::ReadFrom(const Json& object) {
  MatchResult::ReadFrom(object);
  Read(object, "offers", offers);
}

void WordGuessResult::ReadFrom(const Json& object) {
  MatchResult::ReadFrom(object);
  Read(object, "guess", guess);
}

void WordHintResult::ReadFrom(const Json& object) {
  MatchResult::ReadFrom(object);
  Read(object, "hint", hint);
}

void WordDartResult::ReadFrom(const Json& object) {
  MatchResult::ReadFrom(object);
  Read(object, "dart", dart);
}

Json WordDuelProtocol::SetWordFields(std::string_view word, WordTier tier) {
  return Json::Object({{"word", std::string(word)}, {"tier", Json(WordDuelNames::TierName(tier))}});
}

Json WordDuelProtocol::GuessFields(std::string_view word) { return Json::Object({{"word", std::string(word)}}); }

// Takes the word as given: the blank check and the trimming are done in SetWordAsync, not here.
std::string WordDuelProtocol::SetWordBody(int expectedVersion, std::string_view word, WordTier tier,
                                          std::string_view clientMoveId) {
  return MatchesProtocol::MoveBody(expectedVersion, MoveSetWord, SetWordFields(word, tier), clientMoveId);
}

std::string WordDuelProtocol::GuessBody(int expectedVersion, std::string_view word, std::string_view clientMoveId) {
  return MatchesProtocol::MoveBody(expectedVersion, MoveGuess, GuessFields(word), clientMoveId);
}

// Gives one result for each UTF-16 unit, in order: "0120" becomes Absent, Present, Correct,
// Absent. Any unit other than 1 or 2 counts as Absent, and an empty pattern gives an empty list.
// The length is not compared with that of the word.
std::vector<LetterResult> WordDuelProtocol::ParsePattern(std::string_view pattern) {
  std::vector<LetterResult> letters;
  for (const char16_t unit : Text::ToUtf16(pattern)) {
    letters.push_back(unit == u'2'   ? LetterResult::Correct
                      : unit == u'1' ? LetterResult::Present
                                     : LetterResult::Absent);
  }
  return letters;
}

// The test for empty is needed because all_of is true for an empty range, which would make a guess
// without a pattern solved. "22222" is solved, "22122" is not.
bool WordDuelProtocol::IsSolved(std::string_view pattern) {
  return !pattern.empty() && std::ranges::all_of(pattern, [](char c) { return c == '2'; });
}

bool WordDuelMatch::IsWordDuel(const Match* match) { return match && match->ruleset == WordDuelNames::Ruleset; }

// The block is stored under the ruleset's own name. A null match or one of another ruleset gives
// null.
std::shared_ptr<const WordDuelView> WordDuelMatch::WordDuel(const Match* match) {
  return IsWordDuel(match) ? match->Block<WordDuelView>(std::string(WordDuelNames::Ruleset)) : nullptr;
}

// Goes by the phase text alone and does not look at the ruleset.
WordDuelPhase WordDuelMatch::DuelPhase(const Match* match) {
  return match ? WordDuelNames::Phase(match->phase) : WordDuelPhase::Unknown;
}

// Missing stats count as 0.
int WordDuelMatch::GuessTotal(const MatchSeatStats* stats) {
  return stats ? stats->Count(WordDuelNames::GuessTotal) : 0;
}

int WordDuelMatch::RoundsPlayed(const MatchSeatStats* stats) {
  return stats ? stats->Count(WordDuelNames::RoundsPlayed) : 0;
}

WordDuelClient::WordDuelClient(std::shared_ptr<MatchesClient> client, std::shared_ptr<Logic::Match> match)
    : _client(std::move(client)), _seed(std::move(match)) {
  // The checks use the members because the parameters have already been moved from. The match's id
  // is required since every later lookup in the client goes by it, and the match is handed to the
  // client only after all three checks have passed.
  if (!_client) throw ArgumentError("client is required", "client");
  if (!_seed) throw ArgumentError("match is required", "match");
  if (_seed->id.empty()) throw ArgumentError("The match has no id", "match");
  _client->Observe(_seed, false);
}

// Moves the seed forward to the client's latest match, never back to a lower version: with a seed
// at version 7, a latest at 6 is ignored. An equal version is taken too, so that this handle
// shares the client's object. If the client has none, the seed stays, so the result is not null.
std::shared_ptr<Match> WordDuelClient::Match() {
  if (std::shared_ptr<Logic::Match> latest = _client->Latest(_seed->id); latest && latest->version >= _seed->version) {
    _seed = std::move(latest);
  }
  return _seed;
}

// Draws a new id for each call, while the other moves take theirs from the caller.
Task<WordOffersResult> WordDuelClient::OffersAsync(CancellationToken cancellation) {
  return Send<WordOffersResult>(WordDuelProtocol::MoveOffers, std::nullopt, MatchesClient::NewClientId(), std::nullopt,
                                cancellation);
}

Task<WordOffersResult> WordDuelClient::RefreshOffersAsync(std::optional<std::string> clientMoveId,
                                                          CancellationToken cancellation) {
  return Send<WordOffersResult>(WordDuelProtocol::MoveRefresh, std::nullopt, std::move(clientMoveId), std::nullopt,
                                cancellation);
}

namespace {

// The co_return is never reached, but it makes this function a coroutine, so the exception is
// carried by the returned task. SetWordAsync is a plain function, and a throw written there would
// leave it at the call instead of at the await.
Task<MatchMoveResult> Refused(std::string message) {
  throw MatchesRequestException(message, MatchesFailure::InvalidRequest);
  co_return MatchMoveResult{};
}

// Separate from Refused because the task has to carry GuessAsync's own result type.
Task<WordGuessResult> RefusedGuess(std::string message) {
  throw MatchesRequestException(message, MatchesFailure::InvalidRequest);
  co_return WordGuessResult{};
}

}  // namespace

Task<MatchMoveResult> WordDuelClient::SetWordAsync(std::string word, WordTier tier,
                                                   std::optional<std::string> clientMoveId,
                                                   CancellationToken cancellation) {
  if (Text::IsBlank(word)) return Refused("word cannot be null or empty");
  if (tier == WordTier::Unknown) return Refused("tier must be a known tier");
  // The word is sent trimmed but with its case kept, while the second set of fields is lower-cased
  // as well: " Crane " goes out as "Crane" and is compared as "crane". Both are built from word,
  // so it must not be moved into either.
  return Send<MatchMoveResult>(WordDuelProtocol::MoveSetWord, WordDuelProtocol::SetWordFields(Text::Trim(word), tier),
                               std::move(clientMoveId), WordDuelProtocol::SetWordFields(SameWord(word), tier),
                               cancellation);
}

Task<WordGuessResult> WordDuelClient::GuessAsync(std::string word, std::optional<std::string> clientMoveId,
                                                 CancellationToken cancellation) {
  // A blank word is refused before Send, so no request is made for it.
  if (Text::IsBlank(word)) return RefusedGuess("word cannot be null or empty");
  return Send<WordGuessResult>(WordDuelProtocol::MoveGuess, WordDuelProtocol::GuessFields(Text::Trim(word)),
                               std::move(clientMoveId), WordDuelProtocol::GuessFields(SameWord(word)), cancellation);
}

Task<WordHintResult> WordDuelClient::HintAsync(std::optional<std::string> clientMoveId,
                                               CancellationToken cancellation) {
  return Send<WordHintResult>(WordDuelProtocol::MoveHint, std::nullopt, std::move(clientMoveId), std::nullopt,
                              cancellation);
}

Task<WordDartResult> WordDuelClient::DartAsync(std::optional<std::string> clientMoveId,
                                               CancellationToken cancellation) {
  return Send<WordDartResult>(WordDuelProtocol::MoveDart, std::nullopt, std::move(clientMoveId), std::nullopt,
                              cancellation);
}

std::optional<std::string> WordDuelClient::PendingGuessId(std::string_view word) const {
  return PendingGuessId(_client.get(), _seed->id, word);
}

// Builds the fields exactly as GuessAsync does for its last argument, so "CRANE " and "crane" ask
// for the same pending guess. Without a client, a match id or a word there is nothing to look up,
// and the answer is none.
std::optional<std::string> WordDuelClient::PendingGuessId(const MatchesClient* client, std::string_view matchId,
                                                          std::optional<std::string_view> word) {
  if (!client || matchId.empty() || !word) return std::nullopt;
  return client->PendingMoveId(matchId, WordDuelProtocol::MoveGuess, WordDuelProtocol::GuessFields(SameWord(*word)));
}

// The fields are passed on unchanged. To look up a word move, the caller has to build them with
// the word already trimmed and lower-cased.
std::optional<std::string> WordDuelClient::PendingMoveId(std::string_view type,
                                                         const std::optional<Json>& fields) const {
  return _client->PendingMoveId(_seed->id, type, fields);
}

// Sending and looking up must fold a word in the same way, or a pending guess would not be found
// again; both go through here, so a change reaches them together.
std::string WordDuelClient::SameWord(std::string_view word) { return Text::ToLower(Text::Trim(word)); }

}  // namespace Brackenhold::Pelm::Matches::Logic
