// The dictionary that guesses are checked against. It holds the words of one language and length at a time, and all
// instances share them: the component only preloads when it starts and forgets when it is destroyed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace Brackenhold::Game {

class WordValidatorCached final : public Component {
 public:
  /// Makes this the only loaded set. It is read again when a word pack has replaced its file; the set loaded before
  /// it is kept aside, and taken up again unread when it is the next asked for. A set read now has its words set up
  /// on a worker: what asks for them first waits for that, or sets them up itself.
  static void LoadLevelWords(std::string_view language, int length);
  /// Adds a set, unless it is loaded already; its words are set up on a worker, as above.
  static void LoadWordsForLanguageLength(std::string_view language, int length);
  static void UnloadCurrentLevel();

  /// The key of the set loaded last, such as "English_5".
  static std::optional<std::string> GetCurrentLevel();
  /// The path that set was read from; caches made from the set use it to notice a reload.
  static std::optional<std::string> CurrentSource();

  /// `word` must be normalised.
  static bool IsValidWord(std::u16string_view word, std::string_view language, int expectedLength);
  static std::optional<std::u16string> GetRandomWordForLanguageLength(std::string_view language, int length);

  /// Empty when that set is not loaded.
  static std::vector<std::u16string> GetLoadedWordsForLanguageLength(std::string_view language, int length);
  static std::vector<std::u16string> GetWordsForLanguageLength(std::string_view language, int length) {
    return GetLoadedWordsForLanguageLength(language, length);
  }

 private:
  void OnStarted() override;
  void OnDestroyed() override;
};

}  // namespace Brackenhold::Game
