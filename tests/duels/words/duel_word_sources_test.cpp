/*
 * Pins down how the two duel word sources clean, look up and replace their lists. The pack source
 * reads a list by language and word length from the installed pack, and rereads when the pack's
 * version changes; the in-memory one holds what Add was given. Lookups match the stored form
 * exactly, so callers must pass words already normalised.
 */
#include "duels/words/duel_word_sources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "game/words/packs/pack_fixtures.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels {
namespace {

using testing::ElementsAre;
using DuelWordSourcesTest = Testing::EngineTest;

TEST_F(DuelWordSourcesTest, TheShippedListServesEachCodeAndAnUnknownCodeReadsEnglish) {
  WordPackDuelWordSource source(5);
  EXPECT_TRUE(source.IsWord("en", "APPLE"));
  EXPECT_FALSE(source.IsWord("en", "apple"));
  EXPECT_FALSE(source.IsWord("en", "SALT"));
  // German has no list of its own, so its code is served the English one, for the list and for
  // single lookups alike.
  EXPECT_EQ(source.Words("de"), source.Words("en"));
  EXPECT_TRUE(source.IsWord("de", "APPLE"));
  ASSERT_FALSE(source.Words("fa").empty());
  EXPECT_FALSE(source.IsWord("fa", "APPLE"));
  EXPECT_TRUE(source.IsWord("fa", source.Words("fa").front()));
  for (const std::string& word : source.Words("fa")) {
    // Counted in UTF-16 units because a Persian letter takes two bytes in UTF-8: size() would say
    // 10 for a word of five.
    ASSERT_EQ(Text::Utf16Length(word), 5) << word;
    ASSERT_TRUE(source.IsWord("fa", word)) << word << " (every word of the list is found, however its slot fell)";
  }
  // Six letters, so it cannot be in a list of five-letter words.
  EXPECT_FALSE(source.IsWord("fa", "کتابها"));
}

TEST_F(DuelWordSourcesTest, APackIsReadTrimmedAndAgainWhenItsVersionChanges) {
  WordPackDuelWordSource source(5);
  // Reads the shipped list first, so that the new pack has an already loaded list to push out.
  EXPECT_TRUE(source.IsWord("en", "APPLE"));

  // Either line-ending character splits, and blank lines vanish. " SALTS " is trimmed and kept, "
  // SALT " is dropped for having four letters, and the repeated GRAPE stays twice.
  Game::InstallPack(2, {{Game::kFiveLetters, " SALTS \r\n SALT \r\rGRAPE\n\nGRAPE\n"}});
  EXPECT_THAT(source.Words("en"), ElementsAre("SALTS", "GRAPE", "GRAPE"));
  EXPECT_FALSE(source.IsWord("en", "APPLE"));
  EXPECT_FALSE(source.IsWord("en", "SALT"));

  Game::InstallPack(3, {{Game::kFiveLetters, "PLUMS"}});
  EXPECT_THAT(source.Words("en"), ElementsAre("PLUMS"));
}

TEST_F(DuelWordSourcesTest, AMissingListIsEmptyAndWarnedOfOncePerPackVersion) {
  WordPackDuelWordSource source(12);
  EXPECT_TRUE(source.Words("en").empty());
  // A second question about the same missing list: the answer is still false, and the warning
  // count must stay at 1.
  EXPECT_FALSE(source.IsWord("en", "ABCDEFGHIJKL"));
  const std::string warning = "[Duels] No word list at words_by_language_length/English_12.txt";
  EXPECT_EQ(CountLogged(warning), 1);

  // The new pack has no twelve-letter list either, so its version earns one more warning, 2 in
  // total.
  Game::InstallPack(2, {{Game::kFiveLetters, "PLUMS"}});
  EXPECT_TRUE(source.Words("en").empty());
  EXPECT_EQ(CountLogged(warning), 2);
}

TEST_F(DuelWordSourcesTest, WordsGivenInMemoryAreNormalisedOnceAndReplacedByTheNextList) {
  InMemoryDuelWordSource source;
  // " apple " is trimmed and upper-cased to APPLE, which makes the next entry a duplicate; the
  // blank ones are dropped. The Persian word is given with the Arabic kaf and stored with the
  // Persian one.
  source.Add("en", {" apple ", "APPLE", "", "  ", "grape"}).Add("fa", {"كتاب"});
  EXPECT_THAT(source.Words("en"), ElementsAre("APPLE", "GRAPE"));
  EXPECT_TRUE(source.IsWord("en", "GRAPE"));
  EXPECT_FALSE(source.IsWord("en", "grape"));
  EXPECT_THAT(source.Words("fa"), ElementsAre("کتاب"));
  // Unlike the pack source, this one does not fall back to English for a code it was never given.
  EXPECT_TRUE(source.Words("de").empty());
  EXPECT_FALSE(source.IsWord("de", "APPLE"));

  // Add replaces the language's list instead of extending it, so APPLE is gone afterwards.
  source.Add("en", std::vector<std::string>{"plums"});
  EXPECT_THAT(source.Words("en"), ElementsAre("PLUMS"));
  EXPECT_FALSE(source.IsWord("en", "APPLE"));
}

TEST_F(DuelWordSourcesTest, EachLanguageHasItsLetters) {
  InMemoryDuelWordSource memory;
  WordPackDuelWordSource pack(5);
  // The casts give both pointers one type, without which the braced list could not be deduced.
  for (IDuelWordSource* source : {static_cast<IDuelWordSource*>(&memory), static_cast<IDuelWordSource*>(&pack)}) {
    EXPECT_EQ(source->Alphabet("fa").size(), 32);
    EXPECT_EQ(source->Alphabet("en"), U"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(source->Alphabet("xx"), DuelAlphabet::English);
  }
  // Persian yeh and kaf are in the alphabet and their Arabic twins are not, so text typed with the
  // Arabic forms has to be normalised before its letters are checked.
  EXPECT_NE(DuelAlphabet::Persian.find(U'\u06CC'), std::u32string_view::npos);
  EXPECT_NE(DuelAlphabet::Persian.find(U'\u06A9'), std::u32string_view::npos);
  EXPECT_EQ(DuelAlphabet::Persian.find(U'\u064A'), std::u32string_view::npos);
  EXPECT_EQ(DuelAlphabet::Persian.find(U'\u0643'), std::u32string_view::npos);
}

}  // namespace
}  // namespace Brackenhold::Duels
