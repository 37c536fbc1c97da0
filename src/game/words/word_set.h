// The words of one dictionary file. They stay in one block of text, so loading makes no copy of each word.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Brackenhold::Game {

class WordSet {
 public:
  /// Takes any line endings, trims each line, and skips empty and repeated ones.
  explicit WordSet(std::string_view content);
  WordSet(const WordSet&) = delete;
  WordSet& operator=(const WordSet&) = delete;

  bool Contains(std::u16string_view word) const { return _index.contains(word); }
  /// In the file's order.
  const std::vector<std::u16string_view>& Words() const { return _words; }

 private:
  const std::u16string _text;
  std::vector<std::u16string_view> _words;
  std::unordered_set<std::u16string_view> _index;
};

}  // namespace Brackenhold::Game
