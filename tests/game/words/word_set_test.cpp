/*
 * Feeds word sets raw text and checks the words read back by index together with what the lookup
 * finds.
 */
#include "game/words/word_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brackenhold::Testing {
namespace {

std::vector<std::u16string> ListOf(const Game::WordSet& set) {
  std::vector<std::u16string> words;
  for (std::size_t index = 0; index < set.Count(); ++index) words.emplace_back(set.Word(index));
  return words;
}

TEST(WordSetTest, KeepsEachTrimmedWordOnceInTheFilesOrderWhateverItsLineEndings) {
  // The lines end in CRLF, a lone CR or a lone LF, and blank ones add no word. The repeated bread
  // and سلام keep their first places, so four words remain.
  const Game::WordSet set("  سلام \r\nbread\r\rapple\n\nbread\n \t\nسلام\nکتاب");
  EXPECT_EQ(ListOf(set), (std::vector<std::u16string>{u"سلام", u"bread", u"apple", u"کتاب"}));
  for (const std::u16string_view word : {u"سلام", u"bread", u"apple", u"کتاب"}) EXPECT_TRUE(set.Contains(word));
  for (const std::u16string_view word : {u"", u"brea", u"breads", u" bread", u"bread\n"})
    EXPECT_FALSE(set.Contains(word));
  EXPECT_TRUE(ListOf(Game::WordSet("\r\n \n")).empty());
}

}  // namespace
}  // namespace Brackenhold::Testing
