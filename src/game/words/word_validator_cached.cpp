#include "game/words/word_validator_cached.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/workers.h"
#include "game/words/word_files.h"
#include "game/words/word_set.h"

namespace Brackenhold::Game {
namespace {

/// The words of a file's text, set up by whichever needs them first: the worker that a load starts, or a check on the
/// main thread that comes before it is done, which then waits for it or sets them up itself. A list of 45,000 words
/// takes tens of milliseconds, which the frame that starts a level would otherwise hold.
class PendingSet {
 public:
  explicit PendingSet(std::string text) : _text(std::move(text)) {}

  const WordSet& Words() {
    std::call_once(_setUp, [this] { _words.emplace(std::exchange(_text, {})); });
    return *_words;
  }

 private:
  std::string _text;
  std::once_flag _setUp;
  std::optional<WordSet> _words;
};
using SharedSet = std::shared_ptr<PendingSet>;

/// A set that a load of another put aside, with the file it was read from.
struct SetAside {
  std::string key;
  Path source;
  SharedSet words;
};

struct LoadedSets {
  std::map<std::string, SharedSet> wordsByLength;
  std::optional<std::string> currentKey;
  Path currentSource;
  /// The set loaded before the current one. A Marathon's words go back and forth between two lengths, and reading
  /// and parsing a long list holds a frame for tens of milliseconds, so going back takes it up again unread.
  std::optional<SetAside> previous;
};
PerRun<LoadedSets> loaded;

std::string KeyOf(std::string_view language, int length) { return fmt::format("{}_{}", language, length); }

const WordSet* FindSet(std::string_view language, int length) {
  const auto found = loaded->wordsByLength.find(KeyOf(language, length));
  return found == loaded->wordsByLength.end() ? nullptr : &found->second->Words();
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
  std::optional<SetAside> current;
  if (const auto found =
          loaded->currentKey ? loaded->wordsByLength.find(*loaded->currentKey) : loaded->wordsByLength.end();
      found != loaded->wordsByLength.end()) {
    current = SetAside{found->first, loaded->currentSource, std::move(found->second)};
  }
  // Not just the current set: one that a preload pushed aside would otherwise outlast a new word pack.
  loaded->wordsByLength.clear();
  const std::string key = KeyOf(language, length);
  const Path source = WordFiles::SourceOf(language, WordFiles::WordsName(language, length));
  if (loaded->previous && loaded->previous->key == key && loaded->previous->source == source) {
    loaded->wordsByLength.emplace(key, std::move(loaded->previous->words));
    loaded->currentKey = key;
    loaded->currentSource = source;
  } else {
    LoadWordsForLanguageLength(language, length);
  }
  loaded->previous = std::move(current);
}

void WordValidatorCached::LoadWordsForLanguageLength(std::string_view language, int length) {
  if (FindSet(language, length)) return;
  const std::string name = WordFiles::WordsName(language, length);
  std::string text = WordFiles::Read(language, name).value_or("");
  if (text.empty()) {
    Log::Error("Word file not found: {}", name);
    return;
  }
  const std::string key = KeyOf(language, length);
  const auto set = std::make_shared<PendingSet>(std::move(text));
  loaded->wordsByLength.try_emplace(key, set);
  // A set let go before the worker comes to it is not set up.
  Workers::Start(
      [pending = std::weak_ptr(set)] {
        if (const SharedSet set = pending.lock()) set->Words();
      },
      [] {});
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
