/*
 * Loads a language's word lists on first request, sorts them into difficulty tiers, and scores
 * guesses against an answer. `Words::For` turns a language name into one shared instance, kept in
 * a static map until the process ends. Its constructor reads the dictionary first, because the
 * later steps filter against it. `Pattern` needs no loaded words and compares its two texts
 * exactly as given, so callers normalise both beforehand.
 */
#include "local_backend/matches/word_duel_words.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "game/words/rules/alphabets.h"
#include "game/words/rules/word_file_names.h"
#include "game/words/rules/word_normalize_util.h"

namespace Brackenhold::LocalBackend::WordDuel {
namespace {

// Indexed by the value of `Tier`, so the order must follow the enum's.
constexpr std::array<std::string_view, 5> kTierNames = {"easy", "medium", "hard", "very_hard", "custom"};

std::string LanguageNamed(std::string_view language) {
  const std::string lower = Text::ToLower(Text::Trim(language));
  if (lower == "fa" || lower == "persian") return "Persian";
  if (lower == "en" || lower == "english") return "English";
  return "";
}

std::vector<std::string> ReadLines(const std::string& name) {
  std::vector<std::string> lines;
  // A file that cannot be read counts as empty, so its list is left without words and loading
  // carries on.
  for (const std::string& line : Text::Lines(Files::TryRead(Files::Shipped(name)).value_or(""))) {
    if (std::string word = Text::Trim(line); !word.empty()) lines.push_back(std::move(word));
  }
  return lines;
}

}  // namespace

std::optional<Tier> TierNamed(std::string_view name) {
  const std::string lower = Text::ToLower(Text::Trim(name));
  for (std::size_t index = 0; index < kTierNames.size(); ++index) {
    if (kTierNames[index] == lower) return static_cast<Tier>(index);
  }
  return std::nullopt;
}

std::string_view NameOf(Tier tier) { return kTierNames[static_cast<std::size_t>(tier)]; }

const Words* Words::For(std::string_view language) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Words>> loaded;
  const std::string name = LanguageNamed(language);
  if (name.empty()) return nullptr;
  // Held through the load as well, so two first callers cannot both build the same language. The
  // returned pointer outlives the lock because entries are never erased.
  const std::scoped_lock lock(mutex);
  std::unique_ptr<Words>& words = loaded[name];
  if (!words) words.reset(new Words(name));
  return words.get();
}

Words::Words(std::string language) : _language(std::move(language)) {
  for (std::string& word : ReadLines(Game::WordFiles::WordsName(_language, kWordLength))) {
    // Distinct spellings can normalise to the same word; the set's answer keeps the list free of
    // such repeats, in file order.
    if (_dictionary.insert(Normalize(word)).second) _dictionaryList.push_back(Normalize(word));
  }
  std::vector<std::string> journey;
  for (const std::string& word : ReadLines(fmt::format("answers/{}_journey.txt", _language))) {
    const std::string normalized = Normalize(word);
    if (LettersOf(normalized).size() == kWordLength && IsWord(normalized)) journey.push_back(normalized);
  }
  const std::size_t third = journey.size() / 3;
  // Ten words give a third of 3: indexes 0-2 are easy, 3-5 medium and 6-9 hard, the cap at 2
  // taking in the remainder. With fewer than three words the divisor becomes 1 instead of 0.
  for (std::size_t index = 0; index < journey.size(); ++index) {
    _tiers[std::min<std::size_t>(index / std::max<std::size_t>(third, 1), 2)].push_back(journey[index]);
  }
  _common = journey;

  std::unordered_set<std::string> answers(journey.begin(), journey.end());
  for (const std::string& word : ReadLines(fmt::format("answers/{}.txt", _language))) answers.insert(Normalize(word));
  for (const std::string& word : _dictionaryList) {
    if (!answers.contains(word)) _tiers[static_cast<int>(Tier::VeryHard)].push_back(word);
  }
  for (const char16_t letter : Game::AlphabetOf(_language))
    _alphabet.push_back(Text::ToUtf8(std::u16string(1, letter)));
}

std::string Words::Normalize(std::string_view word) const {
  return Game::WordNormalizeUtil::NormalizeStringAllLanguages(Text::Trim(word), _language);
}

const std::vector<std::string>& Words::OfTier(Tier tier) const {
  static const std::vector<std::string> none;
  // `_tiers` holds four lists, so indexing it with `Custom` would read past its end.
  return tier == Tier::Custom ? none : _tiers[static_cast<int>(tier)];
}

std::vector<std::string> LettersOf(std::string_view word) {
  std::vector<std::string> letters;
  for (const char16_t unit : Text::ToUtf16(word)) letters.push_back(Text::ToUtf8(std::u16string(1, unit)));
  return letters;
}

std::string Pattern(std::string_view word, std::string_view guess) {
  const std::vector<std::string> answer = LettersOf(word);
  const std::vector<std::string> tried = LettersOf(guess);
  std::string pattern(tried.size(), '0');
  std::vector<bool> used(answer.size(), false);
  // Exact places are claimed before any letter is sought elsewhere, or a misplaced copy could use
  // up a letter that a later exact match needs. For the word "hello" and the guess "level", this
  // pass marks the first "e"; the next gives both "l"s a "1" and finds no "e" left for the second,
  // making "12001".
  for (std::size_t index = 0; index < tried.size() && index < answer.size(); ++index) {
    if (tried[index] == answer[index]) pattern[index] = '2', used[index] = true;
  }
  for (std::size_t index = 0; index < tried.size(); ++index) {
    if (pattern[index] == '2') continue;
    for (std::size_t other = 0; other < answer.size(); ++other) {
      if (used[other] || answer[other] != tried[index]) continue;
      pattern[index] = '1';
      used[other] = true;
      break;
    }
  }
  return pattern;
}

}  // namespace Brackenhold::LocalBackend::WordDuel
