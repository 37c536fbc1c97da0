/*
 * Answers questions about duel records from their fields alone and converts letter marks, language
 * names and prices between forms. The match predicates build on Opponent, which finds the other
 * seat by its index, and treat a missing seat and a seat without a player alike. A pattern holds
 * one mark per letter, and the DuelPattern functions carry it to and from the game's own feedback
 * and to emoji. Nothing here changes a record.
 */
#include "duels/core/duel_records.h"

#include <algorithm>

#include "engine/core/text.h"
#include "game/words/rules/word_normalize_util.h"

namespace Brackenhold::Duels::Core {

std::optional<int> DuelSeat::RoundScore(int n) const {
  // Rounds count from 1, and a round not yet played has no score.
  if (n < 1 || RoundsPlayed < n) return std::nullopt;
  // Counts back from the newest score, since the list may hold fewer scores than rounds played.
  // With 5 rounds played and 3 scores kept, round 4 gives 3 - 1 - 1 = 1, the middle one; round 2
  // gives -1 and so no score.
  const int index = static_cast<int>(RoundScores.size()) - 1 - (RoundsPlayed - n);
  if (index < 0) return std::nullopt;
  return RoundScores[static_cast<std::size_t>(index)];
}

bool DuelGuess::Solved() const { return DuelPattern::IsSolved(Pattern); }

// An empty offer comes back as a present but empty string, whereas All leaves it out. Custom falls
// to the default and gives nothing.
std::optional<std::string> DuelOffers::For(DuelTier tier) const {
  switch (tier) {
    case DuelTier::Easy: return Easy;
    case DuelTier::Medium: return Medium;
    case DuelTier::Hard: return Hard;
    case DuelTier::VeryHard: return VeryHard;
    default: return std::nullopt;
  }
}

std::vector<std::string> DuelOffers::All() const {
  std::vector<std::string> offers;
  for (const std::string* offer : {&Easy, &Medium, &Hard, &VeryHard}) {
    if (!offer->empty()) offers.push_back(*offer);
  }
  return offers;
}

bool DuelMatch::IsLive() const {
  return Status == DuelStatus::Open || Status == DuelStatus::Invited || Status == DuelStatus::Active;
}

// A list of its own and not the negation of IsLive, so a status named in neither is neither live
// nor over.
bool DuelMatch::IsOver() const { return Status == DuelStatus::Ended || Status == DuelStatus::Expired; }

bool DuelMatch::IsWaitingRoom() const { return Origin == DuelOrigin::Friend && Status == DuelStatus::Open; }

bool DuelMatch::NobodyJoined() const {
  const DuelSeat* opponent = Opponent();
  const bool noOpponent = !opponent || !opponent->Player;
  return IsOver() && noOpponent &&
         std::ranges::all_of(Seats, [](const DuelSeat& seat) { return seat.RoundsPlayed == 0; });
}

bool DuelMatch::LeavingLoses() const {
  const DuelSeat* opponent = Opponent();
  if (Status != DuelStatus::Active || !opponent || !opponent->Player) return false;
  // Either a finished round or a first guess in the current one makes leaving count as a loss;
  // before that it does not.
  return LastRound.has_value() || (Current && !Current->Guesses.empty());
}

bool DuelMatch::CanRematchAt(DateTime now) const {
  const DuelSeat* opponent = Opponent();
  if (!HasResult || Status != DuelStatus::Ended || !opponent || !opponent->Player || !EndedAt) return false;
  // The window is open-ended: at exactly RematchWindow after the end it is already too late.
  return now - *EndedAt < DuelRules::RematchWindow;
}

const DuelSeat* DuelMatch::Opponent() const {
  // Returns a pointer into Seats, so it holds only while the match lives and its seats are not
  // changed.
  const auto other = std::ranges::find_if(Seats, [this](const DuelSeat& seat) { return seat.Index != MySeat; });
  return other == Seats.end() ? nullptr : &*other;
}

const DuelPlayer* DuelMatch::OpponentPlayer() const {
  const DuelSeat* opponent = Opponent();
  return opponent && opponent->Player ? &*opponent->Player : nullptr;
}

bool DuelMatch::OpponentIsBot() const {
  const DuelSeat* opponent = Opponent();
  return opponent && opponent->IsBot;
}

const DuelSeat* DuelMatch::SeatAt(int index) const {
  const auto seat = std::ranges::find(Seats, index, &DuelSeat::Index);
  return seat == Seats.end() ? nullptr : &*seat;
}

namespace DuelPattern {

bool IsSolved(std::string_view pattern) {
  // The empty check is needed because all_of is true for an empty range, which would make a guess
  // without marks count as solved.
  return !pattern.empty() && std::ranges::all_of(pattern, [](char mark) { return mark == Correct; });
}

std::string FromValidation(const Game::GuessFeedback& feedback) {
  std::string pattern;
  for (const Game::WordLetterValidationData& letter : feedback) {
    pattern += letter.letterStatus == Game::LetterStatus::Correct        ? Correct
               : letter.letterStatus == Game::LetterStatus::OnWrongPlace ? Elsewhere
                                                                         : Absent;
  }
  return pattern;
}

Game::GuessFeedback ToValidation(std::u16string_view word, std::string_view pattern) {
  Game::GuessFeedback feedback;
  for (std::size_t index = 0; index < word.size(); ++index) {
    // The word sets the length: a 5-letter word with 3 marks gets Wrong for its last two letters,
    // and surplus marks are ignored.
    const char mark = index < pattern.size() ? pattern[index] : Absent;
    const Game::LetterStatus status = mark == Correct     ? Game::LetterStatus::Correct
                                      : mark == Elsewhere ? Game::LetterStatus::OnWrongPlace
                                                          : Game::LetterStatus::Wrong;
    feedback.push_back({.letterStatus = status, .letter = word[index], .index = static_cast<int>(index)});
  }
  return feedback;
}

std::string ToEmoji(std::string_view pattern) {
  std::string squares;
  for (const char mark : pattern) {
    // Any mark other than Elsewhere or Correct becomes a black square, so the row keeps one square
    // per mark.
    squares += mark == Elsewhere ? "\U0001F7E7" : mark == Correct ? "\U0001F7E9" : "\u2B1B\uFE0F";
  }
  return squares;
}

std::string ToEmoji(std::string_view pattern, bool rtl) {
  if (!rtl || pattern.empty()) return ToEmoji(pattern);
  // The embedding must be closed again, or its direction would run on into the text that follows
  // the squares.
  return std::string(RightToLeftEmbedding) + ToEmoji(pattern) + std::string(PopDirection);
}

}  // namespace DuelPattern

namespace DuelLanguage {

std::string ToCode(std::string_view gameLanguageName) {
  const std::string lower = Text::ToLower(gameLanguageName);
  // Any name not recognised as Persian falls back to English.
  return lower == "persian" || lower == "fa" ? std::string(Persian) : std::string(English);
}

std::string ToGameName(std::string_view code) { return code == Persian ? "Persian" : "English"; }

std::string Normalize(std::string_view word, std::string_view code) {
  if (word.empty()) return std::string(word);
  return Game::WordNormalizeUtil::NormalizeStringAllLanguages(word, ToGameName(code));
}

bool IsRtl(std::string_view code) { return code == Persian; }

}  // namespace DuelLanguage

namespace DuelRules {

int PriceOf(DuelTier tier, const DuelPrices* prices) {
  const DuelPrices defaults;
  const DuelPrices& used = prices ? *prices : defaults;
  // Only Custom and VeryHard cost anything; the other tiers are 0 even when a price list is given.
  return tier == DuelTier::Custom ? used.Custom : tier == DuelTier::VeryHard ? used.VeryHard : 0;
}

}  // namespace DuelRules

}  // namespace Brackenhold::Duels::Core
