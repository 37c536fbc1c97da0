#include "game/words/word_validator_cached.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "game/words/word_files.h"
#include "game/words/word_set.h"

namespace Brackenhold::Game {
namespace {

struct LoadedSets {
  std::map<std::string, WordSet> wordsByLength;
  std::optional<std::string> currentKey;
  Path currentSource;
};
PerRun<LoadedSets> loaded;

std::string KeyOf(std::string_view language, int length) { return fmt::format("{}_{}", language, length); }

const WordSet* FindSet(std::string_view language, int length) {
  const auto found = loaded->wordsByLength.find(KeyOf(language, length));
  return found == loaded->wordsByLength.end() ? nullptr : &found->second;
}

const WordSet* FindSetOrWarn(std::string_view language, int length) {
  const WordSet* set = FindSet(language, length);
  if (!set) Log::Warning("Words for {} length {} not loaded yet", language, length);
  return set;
}

}  // namespace

void WordValidatorCached::OnStarted() { LoadWordsForLanguageLength("Persian", 5); }

void WordValidatorCached::OnDestroyed() { *loaded = LoadedSets(); }

void WordValidatorCached::LoadLevelWords(std::string_view language, int length) {
  if (loaded->currentKey == KeyOf(language, length) && FindSet(language, length) &&
      loaded->currentSource == WordFiles::SourceOf(language, WordFiles::WordsName(language, length))) {
    Log::Info("Words for {} length {} already loaded, skipping reload", language, length);
    return;
  }
  // Not just the current set: one that a preload pushed aside would otherwise outlast a new word pack.
  loaded->wordsByLength.clear();
  LoadWordsForLanguageLength(language, length);
}

void WordValidatorCached::LoadWordsForLanguageLength(std::string_view language, int length) {
  if (FindSet(language, length)) return;
  const std::string name = WordFiles::WordsName(language, length);
  const std::string text = WordFiles::Read(language, name).value_or("");
  if (text.empty()) {
    Log::Error("Word file not found: {}", name);
    return;
  }
  const std::string key = KeyOf(language, length);
  loaded->wordsByLength.try_emplace(key, text);
  loaded->currentKey = key;
  loaded->currentSource = WordFiles::SourceOf(language, name);
}

void WordValidatorCached::UnloadCurrentLevel() {
  if (loaded->currentKey && loaded->wordsByLength.erase(*loaded->currentKey) > 0) loaded->currentKey.reset();
}

std::optional<std::string> WordValidatorCached::GetCurrentLevel() { return loaded->currentKey; }

std::optional<std::string> WordValidatorCached::CurrentSource() {
  return loaded->currentKey ? std::optional(loaded->currentSource.string()) : std::nullopt;
}

bool WordValidatorCached::IsValidWord(std::u16string_view word, std::string_view language, int expectedLength) {
  if (!loaded->currentKey) {
    Log::Warning("Word sets not loaded");
    return false;
  }
  if (word.empty() || std::ssize(word) != expectedLength) return false;
  const WordSet* set = FindSetOrWarn(language, expectedLength);
  return set && set->Contains(word);
}

std::optional<std::u16string> WordValidatorCached::GetRandomWordForLanguageLength(std::string_view language,
                                                                                  int length) {
  const WordSet* set = FindSetOrWarn(language, length);
  if (!set || set->Count() == 0) return std::nullopt;
  return std::u16string(Random::Pick(set->Words()));
}

std::vector<std::u16string> WordValidatorCached::GetLoadedWordsForLanguageLength(std::string_view language,
                                                                                 int length) {
  const WordSet* set = FindSet(language, length);
  if (!set) return {};
  std::vector<std::u16string> words;
  words.reserve(set->Count());
  for (const std::u16string_view word : set->Words()) words.emplace_back(word);
  return words;
}

}  // namespace Brackenhold::Game
