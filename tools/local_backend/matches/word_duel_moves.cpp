/*
 * Plays the moves of a word duel and takes the bot's turns. Play checks that the seat may move in
 * the phase the move belongs to, then hands over to the code for that move, which changes the
 * match in memory and leaves saving to the caller. Setting a word opens the guess phase; a guess
 * that solves the round or is the last allowed leads to FinishRound, which opens the next round or
 * ends the match. Moves that break a rule throw MatchRefusal. PlayBot uses the same SetWord and
 * GuessWord as a player's move.
 */
#include "local_backend/matches/word_duel_moves.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <vector>

#include "engine/core/crypto.h"
#include "local_backend/matches/matches_service.h"

namespace Brackenhold::LocalBackend::WordDuel {
namespace {

using Matches::DuelMatch;
using Matches::MatchRefusal;
using Matches::Round;

constexpr std::int64_t kBotPickSeconds = 3;
constexpr std::int64_t kBotGuessSeconds = 4;
constexpr std::size_t kLastRoundScores = 20;

constexpr std::array kEnglishBots = {"Robin", "Sam", "Alex", "Jamie", "Casey", "Morgan", "Riley", "Taylor"};
constexpr std::array kPersianBots = {"سارا", "علی", "مریم", "رضا", "نگار", "امید", "شیرین", "بهرام"};

std::size_t RandomBelow(std::size_t count) {
  const std::string bytes = SecureRandomBytes(8);
  std::uint64_t value = 0;
  // The cast matters where char is signed: a byte of 0x80 or more would otherwise be sign-extended
  // and set all the higher bits.
  for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
  // A count of 0 is answered first because the remainder by 0 is undefined. The 0 returned then is
  // not a usable index.
  return count == 0 ? 0 : static_cast<std::size_t>(value % count);
}

template <class List>
const auto& AnyOf(const List& list) {
  // The list must not be empty, which callers check. The result refers into the list, so it has to
  // be used or copied while the list lives; BotGuess copies it into the string it returns.
  return list[RandomBelow(list.size())];
}

const Words& WordsOf(const DuelMatch& match) {
  const Words* words = Words::For(match.language);
  if (!words) throw MatchRefusal(Matches::kInvalidMove, "The match's language has no words");
  return *words;
}

/// The tier's words that no round of the match has set yet, or the whole tier once every one of them was played:
/// a word offered again would be one its guesser may have seen.
/// Points into `pool`, which a draw at every refresh would otherwise copy whole.
std::vector<const std::string*> UnplayedOf(const std::vector<std::string>& pool, const DuelMatch& match) {
  const auto played = [&](const std::string& word) {
    return std::ranges::any_of(match.rounds, [&](const Round& round) { return round.word == word; });
  };
  std::vector<const std::string*> unplayed;
  for (const std::string& word : pool) {
    if (!played(word)) unplayed.push_back(&word);
  }
  if (unplayed.empty()) {
    for (const std::string& word : pool) unplayed.push_back(&word);
  }
  return unplayed;
}

void DrawOffers(DuelMatch& match) {
  const Words& words = WordsOf(match);
  for (const Tier tier : {Tier::Easy, Tier::Medium, Tier::Hard, Tier::VeryHard}) {
    const std::vector<const std::string*> pool = UnplayedOf(words.OfTier(tier), match);
    // The slot is the tier's own number, and OffersBlock reads the slots in that order. Custom
    // gets no offer, since the setter types that word.
    match.offers[static_cast<int>(tier)] = pool.empty() ? "" : *AnyOf(pool);
  }
}

Json OffersBlock(const DuelMatch& match) {
  return Json::Object({{"offers", Json::Object({{"easy", match.offers[0]},
                                                {"medium", match.offers[1]},
                                                {"hard", match.offers[2]},
                                                {"very_hard", match.offers[3]}})}});
}

/// The move is the seat's to make now, in that phase.
void RequireTurn(const DuelMatch& match, int seat, std::string_view phase) {
  if (match.IsOver()) throw MatchRefusal(Matches::kMatchEnded, "The match has ended");
  // A word may be picked while the second seat is still open, but a guess needs both seats filled.
  const bool seatsFilled = match.status == "active";
  if (match.turnSeat != seat || match.phase != phase || (phase == "guess" && !seatsFilled)) {
    throw MatchRefusal(Matches::kNotYourTurn, "It is not your move");
  }
}

int RoundsTogetherAt(const Context& context, const DuelMatch& match, int seat) {
  const Matches::Seat& other = match.seats[1 - seat];
  return other.isBot ? 0 : Matches::RoundsTogether(context, match.seats[seat].player, other.player);
}

void SetWord(const Context& context, DuelMatch& match, int seat, const std::string& typed, Tier tier) {
  const Words& words = WordsOf(match);
  const int together = RoundsTogetherAt(context, match, seat);
  if ((tier == Tier::VeryHard && together < kVeryHardAfter) || (tier == Tier::Custom && together < kCustomAfter)) {
    throw MatchRefusal(Matches::kNotUnlocked, "That tier is not open yet");
  }
  const std::string word = words.Normalize(typed);
  if (tier == Tier::Custom) {
    // A custom word passes the same test as a guess in GuessWord; without it a setter could choose
    // an answer that the guesser is not allowed to type.
    if (LettersOf(word).size() != kWordLength || !words.IsWord(word)) {
      throw MatchRefusal(Matches::kNotAWord, "Not a word of the dictionary");
    }
  } else if (word.empty() || word != match.offers[static_cast<int>(tier)]) {
    // The word must be the offer of the tier it is sent with, so a player cannot claim a harder
    // tier for an easy word. The empty word is refused by itself, because it would equal an offer
    // that was not drawn.
    throw MatchRefusal(Matches::kWordNotOffered, "That word was not offered");
  }
  Round& round = match.Current();
  round.word = word;
  round.tier = std::string(NameOf(tier));
  round.status = "guessing";
  match.phase = "guess";
  match.turnSeat = round.guesser;
  match.turnStartedAt = match.lastMoveAt = context.now;
  // Play draws when the first offer is empty, so clearing them gives the next setter new words.
  match.offers = {};
  Matches::Changed(context, match);
}

void FinishRound(const Context& context, DuelMatch& match, int guesser, bool solved) {
  Round& round = match.Current();
  round.status = solved ? "solved" : "missed";
  // A word solved at the first guess scores 7 - 1 = 6, at the sixth 7 - 6 = 1, and a missed one 0.
  // The last guess must already be in the list, as GuessWord sees to.
  round.score = solved ? Matches::kMaxGuesses + 1 - static_cast<int>(round.guesses.size()) : 0;
  round.finishedAt = context.now;
  Matches::Seat& seat = match.seats[guesser];
  seat.score += round.score;
  ++seat.roundsPlayed;
  seat.roundScores.push_back(round.score);
  // One score is added at a time, so dropping the oldest one is enough to stay at 20.
  if (seat.roundScores.size() > kLastRoundScores) seat.roundScores.erase(seat.roundScores.begin());

  // The status set above lets this round count as finished. The draw or the winner has to be
  // written before End, which pays the winner it finds.
  if (match.FinishedRounds() >= Matches::kRoundsInMatch) {
    const int first = match.seats[0].score;
    const int second = match.seats[1].score;
    match.draw = first == second;
    if (!match.draw) match.winnerSeat = first > second ? 0 : 1;
    Matches::End(context, match, "ended", "finished");
    return;
  }
  // The guesser sets the next word: a turn is a guess, then a pick.
  match.rounds.push_back(
      Round{.number = round.number + 1, .setter = guesser, .guesser = 1 - guesser, .startedAt = context.now});
  ++match.round;
  match.phase = "pick";
  // The seat that guessed stays on turn: seat 1 guesses round 1 and sets round 2, which seat 0
  // guesses.
  match.turnSeat = guesser;
  match.turnStartedAt = context.now;
}

Json GuessWord(const Context& context, DuelMatch& match, int seat, const std::string& typed) {
  const Words& words = WordsOf(match);
  const std::string word = words.Normalize(typed);
  if (LettersOf(word).size() != kWordLength || !words.IsWord(word)) {
    throw MatchRefusal(Matches::kNotAWord, "Not a word of the dictionary");
  }
  Round& round = match.Current();
  // The refusals come before the match is changed, so an unknown or repeated word costs no guess.
  if (std::ranges::any_of(round.guesses, [&](const Matches::Guess& guess) { return guess.word == word; })) {
    throw MatchRefusal(Matches::kAlreadyGuessed, "That word was guessed already");
  }
  const std::string pattern = Pattern(round.word, word);
  round.guesses.push_back({word, pattern});
  ++match.seats[seat].guessTotal;
  // From now on End leaves the fees alone, and ExpireIdle makes the idle seat lose.
  match.anyGuess = true;
  match.lastMoveAt = context.now;
  const bool solved = word == round.word;
  const bool over = solved || static_cast<int>(round.guesses.size()) >= Matches::kMaxGuesses;
  Json outcome = Json::Object({{"word", word}, {"pattern", pattern}, {"solved", solved}, {"round_over", over}});
  // The guess that ends the match raises the version twice, here and in End.
  Matches::Changed(context, match);
  if (over) {
    FinishRound(context, match, seat, solved);
    // FinishRound may have added a round, so the score is read from the last finished one and not
    // through the reference taken earlier, which may not outlive the growth of the list.
    outcome.Set("score", match.LastFinished()->score);
  }
  return Json::Object({{"guess", outcome}});
}

Json Hint(DuelMatch& match) {
  Round& round = match.Current();
  if (round.hintIndex) throw MatchRefusal(Matches::kNothingToReveal, "This round's hint is used");
  const std::vector<std::string> letters = LettersOf(round.word);
  for (std::size_t index = 0; index < letters.size(); ++index) {
    // A '2' in any pattern counts that letter as shown, and the first index without one is
    // revealed. With '2' seen only at 0 and 1, the hint is index 2.
    const bool shown = std::ranges::any_of(round.guesses, [&](const Matches::Guess& guess) {
      return index < guess.pattern.size() && guess.pattern[index] == '2';
    });
    if (shown) continue;
    round.hintIndex = static_cast<int>(index);
    round.hintLetter = letters[index];
    return Json::Object({{"hint", Json::Object({{"index", *round.hintIndex}, {"letter", round.hintLetter}})}});
  }
  throw MatchRefusal(Matches::kNothingToReveal, "Every letter is shown");
}

Json Dart(DuelMatch& match) {
  Round& round = match.Current();
  if (round.dartUsed) throw MatchRefusal(Matches::kNothingToReveal, "This round's dart is used");
  // Collects the letters a dart must not strike: those of the word, which would mislead, and those
  // already guessed or struck, which would tell nothing new.
  std::set<std::string> known;
  for (const std::string& letter : LettersOf(round.word)) known.insert(letter);
  for (const std::string& letter : round.darts) known.insert(letter);
  for (const Matches::Guess& guess : round.guesses) {
    for (const std::string& letter : LettersOf(guess.word)) known.insert(letter);
  }
  std::vector<std::string> candidates;
  for (const std::string& letter : WordsOf(match).Alphabet()) {
    if (!known.contains(letter)) candidates.push_back(letter);
  }
  if (candidates.empty()) throw MatchRefusal(Matches::kNothingToReveal, "No letter is left to strike");
  Json struck = Json::Array();
  // With only two candidates left, two are struck. Erasing the pick keeps a letter from being
  // struck twice.
  for (int count = 0; count < Matches::kDartLetters && !candidates.empty(); ++count) {
    const std::size_t pick = RandomBelow(candidates.size());
    round.darts.push_back(candidates[pick]);
    struck.Push(candidates[pick]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  round.dartUsed = true;
  return Json::Object({{"dart", struck}});
}

/// A word the bot has not tried that gives every pattern so far, the Journey's words first.
std::string BotGuess(const Words& words, const Round& round) {
  const auto fits = [&](const std::string& candidate) {
    // A tried word is left out because GuessWord would refuse it. Another stays if, taken as the
    // answer, it would have given the patterns seen; before the first guess every word fits.
    return std::ranges::all_of(round.guesses, [&](const Matches::Guess& guess) {
      return guess.word != candidate && Pattern(candidate, guess.word) == guess.pattern;
    });
  };
  for (const auto* list : {&words.CommonWords(), &words.Dictionary()}) {
    std::vector<std::string> fitting;
    std::ranges::copy_if(*list, std::back_inserter(fitting), fits);
    if (!fitting.empty()) return AnyOf(fitting);
  }
  // Reached when neither list has a fitting word; the bot then solves the round.
  return round.word;
}

}  // namespace

Json Play(const Context& context, DuelMatch& match, int seat, const std::string& type, const Json& body) {
  if (type == "offers" || type == "refresh") {
    RequireTurn(match, seat, "pick");
    // Asking for offers again returns the same words, so only a refresh gives others during one
    // pick.
    if (type == "refresh" || match.offers[0].empty()) DrawOffers(match);
    return OffersBlock(match);
  }
  if (type == "set_word") {
    RequireTurn(match, seat, "pick");
    const std::optional<Tier> tier = TierNamed(body["tier"].AsString().value_or(""));
    if (!tier) throw MatchRefusal(Matches::kInvalidMove, "\"tier\" must name a tier");
    SetWord(context, match, seat, body["word"].AsString().value_or(""), *tier);
    return Json::Object();
  }
  if (type == "guess") {
    RequireTurn(match, seat, "guess");
    return GuessWord(context, match, seat, body["word"].AsString().value_or(""));
  }
  if (type == "hint") {
    RequireTurn(match, seat, "guess");
    return Hint(match);
  }
  if (type == "dart") {
    RequireTurn(match, seat, "guess");
    return Dart(match);
  }
  throw MatchRefusal(Matches::kInvalidMove, fmt::format("No move \"{}\"", type));
}

std::string BotName(const std::string& language, const std::string& matchId) {
  // The same id gives the same index while the program runs, and FillWithBots keeps the name in
  // the seat. A language without words gets an English name.
  const std::size_t index = std::hash<std::string>{}(matchId);
  const Words* words = Words::For(language);
  return words && words->Language() == "Persian" ? kPersianBots[index % kPersianBots.size()]
                                                 : kEnglishBots[index % kEnglishBots.size()];
}

bool PlayBot(const Context& context, DuelMatch& match) {
  // Seat 1 is taken whenever seat 0 is not a bot, so the caller must make sure that one of them
  // is.
  const int bot = match.seats[0].isBot ? 0 : 1;
  bool moved = false;
  while (match.status == "active" && match.turnSeat == bot) {
    const std::int64_t since = context.now - match.turnStartedAt;
    if (match.phase == "pick") {
      if (since < kBotPickSeconds) break;
      // SetWord accepts only an offered word, so the bot draws first. Easy and Medium are the
      // tiers it picks from, and neither needs rounds played together.
      DrawOffers(match);
      const Tier tier = RandomBelow(2) == 0 ? Tier::Easy : Tier::Medium;
      SetWord(context, match, bot, match.offers[static_cast<int>(tier)], tier);
    } else {
      const Round& round = match.Current();
      // Guesses fall due 4, 8 and 12 seconds after the turn began, and so on. If 20 seconds pass
      // between requests, up to five are made in a row: after four, 20 < 20 is false, and after
      // five, 20 < 24 stops the loop.
      if (since < kBotGuessSeconds * static_cast<std::int64_t>(round.guesses.size() + 1)) break;
      const Json guess = GuessWord(context, match, bot, BotGuess(WordsOf(match), round));
      if (guess["guess"]["round_over"].AsBool() == true) match.turnStartedAt = context.now;
    }
    moved = true;
  }
  return moved;
}

}  // namespace Brackenhold::LocalBackend::WordDuel
