// The words of one dictionary file. They stay in one block of text under a flat hash table: a set that allocates for
// each of 60,000 words would take most of a frame to load.
#pragma once

#include <cstddef>
#include <cstdint>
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

  bool Contains(std::u16string_view word) const { return _slots[SlotOf(word)] != kEmpty; }
  /// In the file's order.
  const std::vector<std::u16string_view>& Words() const { return _words; }

 private:
  static constexpr std::int32_t kEmpty = -1;

  /// The slot that holds `word`, or the empty one where it belongs.
  std::size_t SlotOf(std::u16string_view word) const;
  void Add(std::u16string_view word);

  const std::u16string _text;
  std::vector<std::u16string_view> _words;
  /// Indexes into `_words`. Its size is a power of two, and it is never more than half full.
  std::vector<std::int32_t> _slots;
};

}  // namespace Brackenhold::Game
