/*
 * Turns guess feedback and revealed hints into a WordKnowledge, derives how many letters a
 * suggestion must show as present, and picks at random among the candidates that show exactly that
 * many and contradict nothing known. CandidateMatches plays each candidate against the answer
 * through the validator and checks the resulting feedback against the knowledge. The lazy variant
 * repeats the whole search on a second list when the first gives nothing, and the plain fallback
 * variant is a wrapper around it.
 */
#include "game/board/hints/word_help_suggestion_selector.h"

#include <algorithm>
#include <cmath>

#include "game/words/word_letter_validator.h"

namespace Brackenhold::Game::Board::WordHelpSuggestionSelector {
namespace {

void Increment(std::map<char16_t, int>& map, char16_t letter) { ++map[letter]; }

/// Stores the value when there is none or it is larger.
void SetMaximum(std::map<char16_t, int>& map, char16_t letter, int value) {
  const auto [entry, added] = map.try_emplace(letter, value);
  if (!added) entry->second = std::max(entry->second, value);
}

/// Stores the value when there is none or it is smaller.
void SetMinimum(std::map<char16_t, int>& map, char16_t letter, int value) {
  const auto [entry, added] = map.try_emplace(letter, value);
  if (!added) entry->second = std::min(entry->second, value);
}

// Looks up without inserting, so a letter that was never counted reads as zero and the map stays
// unchanged.
int CountOf(const std::map<char16_t, int>& map, char16_t letter) {
  const auto found = map.find(letter);
  return found == map.end() ? 0 : found->second;
}

// Counts are collected for one guess and then merged by maximum or minimum, not added up: a letter
// shown once in each of two guesses may be the same copy, so it proves one copy, not two.
void AddGuess(WordKnowledge& knowledge, const GuessFeedback& guess) {
  std::map<char16_t, int> positive;
  std::map<char16_t, int> orange;
  std::set<char16_t> absent;
  for (const WordLetterValidationData& record : guess) {
    switch (record.letterStatus) {
      case LetterStatus::Wrong: absent.insert(record.letter); break;
      case LetterStatus::OnWrongPlace:
        Increment(positive, record.letter);
        Increment(orange, record.letter);
        // The letter is in the word but not here, so a candidate that puts it at this position
        // again would teach nothing.
        knowledge.OrangeForbiddenPositions[record.letter].insert(record.index);
        break;
      case LetterStatus::Correct:
        knowledge.GreenPositions[record.index] = record.letter;
        Increment(positive, record.letter);
        break;
      case LetterStatus::None: break;
    }
  }
  for (const auto& [letter, count] : positive) SetMaximum(knowledge.MinimumKnownCounts, letter, count);
  for (const auto& [letter, count] : orange) SetMaximum(knowledge.MinimumOrangeCounts, letter, count);
  // A copy marked absent fixes the upper limit at the copies shown present in the same guess. If a
  // guess holds two L's, one present and one absent, the word has at most one L; if no copy was
  // present, the limit is zero. This must wait until the whole guess is read, as the absent copy
  // may come first.
  for (const char16_t letter : absent) SetMinimum(knowledge.MaximumKnownCounts, letter, CountOf(positive, letter));
}

// Letters with no entry in either map are unrestricted.
bool KeepsCounts(const std::map<char16_t, int>& counts, const WordKnowledge& knowledge) {
  return std::ranges::all_of(knowledge.MinimumKnownCounts,
                             [&](const auto& entry) { return CountOf(counts, entry.first) >= entry.second; }) &&
         std::ranges::all_of(knowledge.MaximumKnownCounts,
                             [&](const auto& entry) { return CountOf(counts, entry.first) <= entry.second; });
}

// Reads validation by the candidate's positions, so it needs one record per letter in the same
// order. A single copy on a forbidden position rejects the candidate at once.
bool KeepsOranges(std::u16string_view candidate, const GuessFeedback& validation, const WordKnowledge& knowledge) {
  for (const auto& [letter, minimum] : knowledge.MinimumOrangeCounts) {
    const auto forbidden = knowledge.OrangeForbiddenPositions.find(letter);
    int elsewhere = 0;
    for (int position = 0; position < static_cast<int>(candidate.size()); ++position) {
      if (candidate[position] != letter) continue;
      if (forbidden != knowledge.OrangeForbiddenPositions.end() && forbidden->second.contains(position)) return false;
      if (validation[position].letterStatus == LetterStatus::OnWrongPlace) ++elsewhere;
    }
    if (elsewhere < minimum) return false;
  }
  return true;
}

}  // namespace

WordKnowledge BuildKnowledge(Guesses guesses, RevealedHints revealedHints, std::u16string_view finalAnswer) {
  WordKnowledge knowledge;
  // Null guesses and null hints both mean that there are none.
  if (guesses) {
    for (const GuessFeedback& guess : *guesses) AddGuess(knowledge, guess);
  }
  if (revealedHints) {
    for (const HintSaveData& hint : *revealedHints) {
      // The letter comes from the word: a save's record may be stale.
      if (hint.Index >= 0 && hint.Index < static_cast<int>(finalAnswer.size()))
        knowledge.GreenPositions[hint.Index] = finalAnswer[hint.Index];
    }
  }
  // Greens sit at distinct positions, so unlike counts from separate guesses they do add up. An E
  // found in place at position 1 by one guess and at position 4 by another gives a minimum of 1
  // from each, but 2 here. Hints are entered before this so that they count as well.
  std::map<char16_t, int> greens;
  for (const auto& [position, letter] : knowledge.GreenPositions) Increment(greens, letter);
  for (const auto& [letter, count] : greens) SetMaximum(knowledge.MinimumKnownCounts, letter, count);
  return knowledge;
}

// Adds up the proven copies: one A and two E's make 3.
int CalculateKnownPositiveCount(const WordKnowledge& knowledge) {
  int known = 0;
  for (const auto& [letter, count] : knowledge.MinimumKnownCounts) known += count;
  return known;
}

int CountPositiveLetters(const GuessFeedback& validation) {
  return static_cast<int>(std::ranges::count_if(validation, [](const WordLetterValidationData& record) {
    return record.letterStatus == LetterStatus::OnWrongPlace || record.letterStatus == LetterStatus::Correct;
  }));
}

std::map<char16_t, int> CountLetters(std::u16string_view word) {
  std::map<char16_t, int> counts;
  for (const char16_t letter : word) Increment(counts, letter);
  return counts;
}

bool CandidateMatches(std::u16string_view candidate, std::u16string_view finalAnswer, const WordKnowledge& knowledge,
                      int requiredPositiveCount) {
  // Equal length is needed before the later checks, which index the candidate by positions of the
  // answer. The answer itself is refused, as offering it would end the puzzle.
  if (candidate.empty() || candidate.size() != finalAnswer.size() || candidate == finalAnswer) return false;
  const GuessFeedback validation = WordLetterValidator::ValidateWord(finalAnswer, candidate);
  // An exact match, not a lower limit: a word that shows more letters would give away more than
  // the planned share.
  if (CountPositiveLetters(validation) != requiredPositiveCount) return false;
  // Known greens have to be kept in place.
  for (const auto& [position, letter] : knowledge.GreenPositions) {
    if (position < 0 || position >= static_cast<int>(candidate.size()) || candidate[position] != letter) return false;
  }
  // The reverse of the loop above: a letter that lands in place must already be a known green. If
  // only position 0 is known, a candidate that also hits position 3 is refused, though its count
  // may fit.
  for (const WordLetterValidationData& record : validation) {
    if (record.letterStatus != LetterStatus::Correct) continue;
    const auto known = knowledge.GreenPositions.find(record.index);
    if (known == knowledge.GreenPositions.end() || known->second != candidate[record.index]) return false;
  }
  return KeepsCounts(CountLetters(candidate), knowledge) && KeepsOranges(candidate, validation, knowledge);
}

std::optional<WordHelpSuggestionData> TryCreateSuggestion(Words candidateWords, std::u16string_view finalAnswer,
                                                          Guesses guesses, RevealedHints revealedHints,
                                                          RandomSource* random) {
  if (finalAnswer.empty()) return std::nullopt;
  const WordKnowledge knowledge = BuildKnowledge(guesses, revealedHints, finalAnswer);
  const int known = CalculateKnownPositiveCount(knowledge);
  const int unknown = std::max(0, static_cast<int>(finalAnswer.size()) - known);
  // With one unknown letter the share below would round down to zero, and the word would show
  // nothing new.
  if (unknown <= 1) return std::nullopt;
  // Rounds down. A five-letter answer with two known letters has 3 unknown, 3 × 0.6 = 1.8 gives 1
  // additional, and a suggestion must show 3 in total. With 4 unknown, 2.4 gives 2.
  const int additional = static_cast<int>(std::floor(static_cast<float>(unknown) * RevealRatio));
  const int required = known + additional;

  // Holds pointers into the caller's words, which must stay in place until the pick is made.
  std::vector<const std::u16string*> matches;
  for (const std::u16string& candidate :
       candidateWords.first(std::min(candidateWords.size(), static_cast<std::size_t>(MaxCandidateWordsToInspect)))) {
    if (CandidateMatches(candidate, finalAnswer, knowledge, required)) matches.push_back(&candidate);
  }
  if (matches.empty()) return std::nullopt;
  const std::u16string* chosen = (random ? *random : Random::Source()).Pick(matches);
  return WordHelpSuggestionData{.SuggestedWord = *chosen,
                                .KnownPositiveLetterCount = known,
                                .AdditionalPositiveLetterCount = additional,
                                .TotalPositiveLetterCount = required};
}

std::optional<WordHelpSuggestionData> TryCreateSuggestionWithLazyFallback(
    Words preferredCandidateWords, const std::function<Words()>& fallbackCandidateWordsFactory,
    std::u16string_view finalAnswer, Guesses guesses, RevealedHints revealedHints, RandomSource* random) {
  auto suggestion = TryCreateSuggestion(preferredCandidateWords, finalAnswer, guesses, revealedHints, random);
  // An empty factory is allowed and means that there is no second list.
  if (suggestion || !fallbackCandidateWordsFactory) return suggestion;
  // This search gets its own inspection limit, so a long first list takes nothing from it.
  return TryCreateSuggestion(fallbackCandidateWordsFactory(), finalAnswer, guesses, revealedHints, random);
}

std::optional<WordHelpSuggestionData> TryCreateSuggestionWithFallback(Words preferred, Words fallback,
                                                                      std::u16string_view finalAnswer, Guesses guesses,
                                                                      RevealedHints revealedHints,
                                                                      RandomSource* random) {
  // The lambda copies only the view, not the words, and is used before this call returns.
  return TryCreateSuggestionWithLazyFallback(
      preferred, [fallback] { return fallback; }, finalAnswer, guesses, revealedHints, random);
}

}  // namespace Brackenhold::Game::Board::WordHelpSuggestionSelector
