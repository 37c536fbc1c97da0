// The words of one dictionary file. They stay in one block of text under a flat hash table: a set that allocates for
// each of 60,000 words would take most of a frame to load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Game {

class WordSet {
 public:
  /// Takes any line endings, trims each line, and skips empty and repeated ones.
  explicit WordSet(std::string_view content);
  WordSet(const WordSet&) = delete;
  WordSet& operator=(const WordSet&) = delete;
  WordSet(WordSet&&) = default;
  WordSet& operator=(WordSet&&) = default;

  bool Contains(std::u16string_view word) const { return _slots[SlotOf(word)] != kEmpty; }
  /// How many words it holds; `Word(index)` gives them in the file's order.
  std::size_t Count() const { return _starts.size() - 1; }
  std::u16string_view Word(std::size_t index) const {
    return std::u16string_view(_text).substr(_starts[index], _starts[index + 1] - _starts[index] - 1);
  }
  /// Every word, in the file's order, as a sized list that can be indexed.
  auto Words() const {
    return std::views::iota(std::size_t{0}, Count()) |
           std::views::transform([this](std::size_t index) { return Word(index); });
  }

 private:
  static constexpr std::int32_t kEmpty = -1;

  /// The slot that holds `word`, or the empty one where it belongs.
  std::size_t SlotOf(std::u16string_view word) const;
  void Add(std::u16string_view word);

  /// Each word once, in the file's order, each followed by a line break.
  std::u16string _text;
  /// Where each word starts in `_text`, and after the last where it ends: a word takes 4 bytes here, where a view
  /// would take 16.
  std::vector<std::int32_t> _starts;
  /// Indexes of words. Its size is a power of two, and it is never more than half full.
  std::vector<std::int32_t> _slots;
};

}  // namespace Brackenhold::Game
