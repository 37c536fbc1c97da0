// The words a duel may be played with, per duel language ("fa", "en"), and the letters of each language.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Brackenhold::Duels {

namespace DuelAlphabet {

inline constexpr std::u32string_view English = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
/// The Persian yeh and keheh, never their Arabic forms.
inline constexpr std::u32string_view Persian = U"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

/// Persian for "fa", English for every other code.
std::u32string_view For(std::string_view code);

}  // namespace DuelAlphabet

class IDuelWordSource {
 public:
  virtual ~IDuelWordSource() = default;
  /// The playable words in their stored order.
  virtual const std::vector<std::string>& Words(std::string_view code) = 0;
  /// `word` must already be normalised: the lookup is exact.
  virtual bool IsWord(std::string_view code, std::string_view word) = 0;
  virtual std::u32string_view Alphabet(std::string_view code) { return DuelAlphabet::For(code); }
};

/// The game's own word list of one length, so a duel takes the same words as the rest of the game, a downloaded word
/// pack's too. Each language is read once and again only when the active pack's version changes.
class WordPackDuelWordSource final : public IDuelWordSource {
 public:
  explicit WordPackDuelWordSource(int length) : _length(length) {}

  int Length() const { return _length; }
  const std::vector<std::string>& Words(std::string_view code) override;
  bool IsWord(std::string_view code, std::string_view word) override;

 private:
  /// One language's list: the file's text as read, the words as views into it, and an open-addressing table of
  /// their indices for the lookups. The first read thus makes three allocations however long the list is, which
  /// keeps it quick on a busy phone.
  struct List {
    std::string text;
    std::vector<std::string_view> views;
    /// Index + 1 into `views` for each filled slot, 0 for an empty one; a power of two above twice the words.
    std::vector<std::uint32_t> slots;
    /// The words as texts, made only when someone asks for the whole list.
    std::optional<std::vector<std::string>> words;
    std::int64_t version = 0;

    bool Contains(std::string_view word) const;
  };

  List& Load(std::string_view code);

  const int _length;
  std::map<std::string, List, std::less<>> _lists;
};

/// Words its owner gives it, normalised for their language.
class InMemoryDuelWordSource final : public IDuelWordSource {
 public:
  /// Replaces what the language held before.
  InMemoryDuelWordSource& Add(std::string_view code, std::initializer_list<std::string_view> words);
  InMemoryDuelWordSource& Add(std::string_view code, const std::vector<std::string>& words);

  const std::vector<std::string>& Words(std::string_view code) override;
  bool IsWord(std::string_view code, std::string_view word) override;

 private:
  template <typename Words>
  InMemoryDuelWordSource& Fill(std::string_view code, const Words& words);

  std::map<std::string, std::vector<std::string>, std::less<>> _words;
  std::map<std::string, std::unordered_set<std::string>, std::less<>> _sets;
};

}  // namespace Brackenhold::Duels
