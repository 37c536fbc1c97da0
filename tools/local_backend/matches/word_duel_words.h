// The words that the word duel is judged against: the shipped five-letter dictionary of each language, and the tiers
// of words a setter is offered. Words are held in the game's normalised form, which is also how guesses are compared.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Brackenhold::LocalBackend::WordDuel {

inline constexpr int kWordLength = 5;

enum class Tier { Easy, Medium, Hard, VeryHard, Custom };

std::optional<Tier> TierNamed(std::string_view name);
std::string_view NameOf(Tier tier);

/// One language's words.
class Words {
 public:
  /// The words of a match's language ("fa" or "Persian", "en" or "English"), read once; none for another language.
  static const Words* For(std::string_view language);

  /// The game's comparison form of a word typed in this language.
  std::string Normalize(std::string_view word) const;
  bool IsWord(const std::string& normalized) const { return _dictionary.contains(normalized); }
  /// Easy, medium and hard are the Journey's five-letter answers by thirds, in the Journey's order; very hard is a
  /// dictionary word outside every answer list.
  const std::vector<std::string>& OfTier(Tier tier) const;
  /// The keyboard's letters, one UTF-8 text each.
  const std::vector<std::string>& Alphabet() const { return _alphabet; }
  /// Every dictionary word, for a bot's guesses.
  const std::vector<std::string>& Dictionary() const { return _dictionaryList; }
  /// The answers of every tier but the hardest, which a bot tries first.
  const std::vector<std::string>& CommonWords() const { return _common; }
  const std::string& Language() const { return _language; }

 private:
  explicit Words(std::string language);

  std::string _language;
  std::unordered_set<std::string> _dictionary;
  std::vector<std::string> _dictionaryList;
  std::vector<std::string> _tiers[4];
  std::vector<std::string> _common;
  std::vector<std::string> _alphabet;
};

/// The letters of a word, one UTF-8 text each.
std::vector<std::string> LettersOf(std::string_view word);
/// "2" for a letter in its place, "1" for one elsewhere in the word, "0" for one that is not there: places first,
/// and each letter of the word answers one letter of the guess only.
std::string Pattern(std::string_view word, std::string_view guess);

}  // namespace Brackenhold::LocalBackend::WordDuel
