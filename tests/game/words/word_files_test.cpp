/*
 * Covers how word lists and meanings are read, from the active pack or else from the app's own
 * files, and how the dictionary for a level is loaded, set aside and checked. The dictionary is
 * shared static state: a load replaces the current set, keeps the one before it for a quick
 * return, and leaves the setting up of words to a worker. Packs are installed without checks, so a
 * list may be as short as one word. The last tests look at the shipped lists themselves.
 */
#include "game/words/word_files.h"

#include <functional>

#include "engine/core/text.h"
#include "engine/core/workers.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_lists.h"
#include "game/words/word_meanings.h"
#include "game/words/word_validator_cached.h"
#include "packs/pack_fixtures.h"
#include "support/engine_test.h"

namespace Brackenhold::Game {
namespace {

using Dictionary = WordValidatorCached;
using WordMeanings::Entry;
using WordFilesTest = Testing::EngineTest;
using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

TEST_F(WordFilesTest, ALevelHoldsOneDictionaryAndKeepsItForTheNextOfItsKind) {
  // A check never loads a dictionary by itself. Without one every word is refused, and the log
  // says why.
  EXPECT_FALSE(Dictionary::IsValidWord(u"APPLE", "English", 5));
  EXPECT_EQ(CountLogged("Word sets not loaded"), 1);

  Dictionary::LoadLevelWords("English", 5);
  Dictionary::LoadLevelWords("English", 5);
  EXPECT_EQ(CountLogged("Words for English length 5 already loaded, skipping reload"), 1);
  EXPECT_TRUE(Dictionary::IsValidWord(u"APPLE", "English", 5));
  // Words are compared as they are, so the caller has to normalize first; lower case is refused
  // even for a word in the list.
  for (const auto* word : {u"apple", u"SALT", u"QZXVJ", u""}) EXPECT_FALSE(Dictionary::IsValidWord(word, "English", 5));
  EXPECT_TRUE(Dictionary::IsValidWord(*Dictionary::GetRandomWordForLanguageLength("English", 5), "English", 5));

  Dictionary::LoadLevelWords("English", 12);
  EXPECT_EQ(CountLogged("Word file not found: words_by_language_length/English_12.txt"), 1);
  // A load that fails still lets the old words go but leaves the level's name as it was. The name
  // alone therefore does not show that words are loaded.
  EXPECT_EQ(Dictionary::GetCurrentLevel(), "English_5");
  EXPECT_FALSE(Dictionary::IsValidWord(u"APPLE", "English", 5));
  EXPECT_EQ(Dictionary::GetRandomWordForLanguageLength("English", 5), std::nullopt);
  EXPECT_EQ(CountLogged("Words for English length 5 not loaded yet"), 2);
}

// As a Marathon's words go from one length to another and back, the set loaded before is taken up again without its
// file being read, unless a pack has replaced that file meanwhile; only one set is loaded at a time all along.
TEST_F(WordFilesTest, GoingBackToTheLengthBeforeTakesItsSetUpAgainUnread) {
  InstallPack(2, {{kFourLetters, "SALT\nSLIM"}});
  Dictionary::LoadLevelWords("English", 4);
  Dictionary::LoadLevelWords("English", 5);
  EXPECT_TRUE(Dictionary::GetLoadedWordsForLanguageLength("English", 4).empty());
  // The file is changed behind the dictionary's back, so a second read would give the new words
  // and show itself in the check below.
  Files::Write(WordFiles::SourceOf("English", kFourLetters),
               "SAIL\nSOAP");  // the same size, so the pack still holds it

  Dictionary::LoadLevelWords("English", 4);
  EXPECT_THAT(Dictionary::GetWordsForLanguageLength("English", 4), ElementsAre(u"SALT", u"SLIM")) << "not read again";
  EXPECT_TRUE(Dictionary::GetLoadedWordsForLanguageLength("English", 5).empty());
  EXPECT_EQ(Dictionary::GetCurrentLevel(), "English_4");
  Dictionary::LoadLevelWords("English", 5);
  EXPECT_TRUE(Dictionary::IsValidWord(u"APPLE", "English", 5));

  // The new content has another checksum and so another path. The set put aside came from the old
  // path and no longer fits.
  InstallPack(3, {{kFourLetters, "SOAP"}});
  Dictionary::LoadLevelWords("English", 4);
  EXPECT_THAT(Dictionary::GetWordsForLanguageLength("English", 4), ElementsAre(u"SOAP"));
  EXPECT_EQ(*Dictionary::CurrentSource(), WordFiles::SourceOf("English", kFourLetters).string());
}

// A level's first frame reads the file and leaves its words to a worker; a guess checked before the worker is done is
// checked against the new list all the same, and a set let go before the worker came to it is not set up.
TEST_F(WordFilesTest, ANewSetsWordsAreSetUpOnAWorkerAndAGuessBeforeThatIsCheckedAgainstThem) {
  int jobs = 0;
  // The runner does the work in the frame itself and counts it, which makes the moment of setting
  // up predictable.
  Workers::SetInlineRunner([&jobs](const std::function<void()>& work) {
    ++jobs;
    work();
  });
  InstallPack(2, {{kFourLetters, "SALT\nSLIM"}});
  Dictionary::LoadLevelWords("English", 5);
  // This sets the five-letter words aside while their job is still waiting, so that job will find
  // its set let go.
  Dictionary::LoadLevelWords("English", 4);
  EXPECT_TRUE(Workers::HasPostedWork());
  EXPECT_TRUE(Dictionary::IsValidWord(u"SALT", "English", 4)) << "before the worker";
  EXPECT_FALSE(Dictionary::IsValidWord(u"APPLE", "English", 5));
  RunFrames();
  // Both jobs ran, the one for the abandoned set included; it just had nothing left to do.
  EXPECT_EQ(jobs, 2);
  EXPECT_THAT(Dictionary::GetWordsForLanguageLength("English", 4), ElementsAre(u"SALT", u"SLIM"));
  Dictionary::LoadLevelWords("English", 5);
  // The abandoned set has its text but no words set up, so this check has to do that work itself.
  EXPECT_TRUE(Dictionary::IsValidWord(u"APPLE", "English", 5)) << "set aside unread and taken up again";

  // On threads, each check right after a load races the worker that sets the same words up.
  Workers::UseThreads(true);
  for (int round = 0; round < 20; ++round) {
    // Versions rise from 3 to 22 and the single word alternates, so a set left over from the round
    // before would give exactly the opposite answers.
    InstallPack(3 + round, {{kFourLetters, round % 2 == 0 ? "SOAP" : "SAIL"}});
    Dictionary::LoadLevelWords("English", 4);
    EXPECT_EQ(Dictionary::IsValidWord(u"SOAP", "English", 4), round % 2 == 0) << round;
    EXPECT_EQ(Dictionary::IsValidWord(u"SAIL", "English", 4), round % 2 == 1) << round;
    // The change of length puts the four-letter set aside, so the next round also tests that it is
    // not taken up again after its file was replaced.
    Dictionary::LoadLevelWords("English", 5);
    EXPECT_TRUE(Dictionary::IsValidWord(u"APPLE", "English", 5)) << round;
  }
}

TEST_F(WordFilesTest, ANewPackReplacesTheDictionaryEvenAfterAPreloadPushedItAside) {
  Dictionary::LoadLevelWords("English", 4);
  Node& node = Root().AddChild("Dictionary");
  // Once started, the component loads a level of its own, which pushes the English set aside.
  node.Add<WordValidatorCached>();
  RunFrames();
  EXPECT_EQ(Dictionary::GetCurrentLevel(), "Persian_5");

  // The text mixes a BOM, spaces, a tab, all three kinds of line ending, an empty line and a
  // repeated word. Three words are left, in the order of their first appearance.
  InstallPack(2, {{kFourLetters, "\uFEFFSALT\r\n  SLIM\t\r\rSAIL\n\nSALT"}});
  Dictionary::LoadLevelWords("English", 4);
  EXPECT_THAT(Dictionary::GetWordsForLanguageLength("English", 4), ElementsAre(u"SALT", u"SLIM", u"SAIL"));
  EXPECT_THAT(*Dictionary::CurrentSource(), testing::StartsWith(DataFolder().string()));

  Dictionary::UnloadCurrentLevel();
  EXPECT_EQ(Dictionary::CurrentSource(), std::nullopt);
  Dictionary::LoadLevelWords("English", 4);
  // The words go with the component, although they were loaded by a static call and not by the
  // component itself.
  node.Destroy();
  RunFrames();
  EXPECT_TRUE(Dictionary::GetLoadedWordsForLanguageLength("English", 4).empty());
}

TEST_F(WordFilesTest, AnUnreadablePackFileFallsBackToTheShippedOne) {
  InstallPack(2, {{kMeanings, "x"}});
  const Path copy = WordFiles::SourceOf("English", kMeanings);
  std::filesystem::remove(copy);
  // A folder under the file's name exists but cannot be read as a file, so the failure comes while
  // reading and not while looking the path up.
  std::filesystem::create_directory(copy);

  EXPECT_TRUE(WordFiles::Read("English", kMeanings) == Shipped(kMeanings));
  EXPECT_TRUE(Await(WordFiles::ReadAsync("English", kMeanings)) == Shipped(kMeanings));
  // The direct and the asynchronous read each fall back and each log it.
  EXPECT_EQ(CountLogged("[WordFiles] Reading the app's own word_meanings/English.txt: "), 2);
}

TEST_F(WordFilesTest, MeaningsAreFoundInAnySpellingAndFollowTheActivePack) {
  // The word is asked for without the mark on its first letter. It is found by its normalized
  // form, and the entry gives back the proper spelling.
  EXPECT_EQ(Await(WordMeanings::Find("Persian", u"اسمان")).value().Spelling, "آسمان");
  EXPECT_THAT(Await(WordMeanings::Find("English", u"salt")).value().Meaning, testing::HasSubstr("food"));
  EXPECT_TRUE(WordMeanings::Find("English", u"RAIN").IsDone()) << "the file is read once";
  EXPECT_EQ(Await(WordMeanings::Find("English", u"QZXV")), std::nullopt);

  // The English meanings are already in memory from the shipped file, so the result below shows
  // that a new pack makes them be read again.
  InstallPack(2, {{kMeanings, "SALT\tSalt\tnew\n"}});
  EXPECT_EQ(Await(WordMeanings::Find("English", u"SALT")), (Entry{"Salt", "new"}));

  // There is no such language. The second lookup logs nothing more, so a failed read is remembered
  // too.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Await(WordMeanings::Find("Spanish", u"SAL")), std::nullopt);
  EXPECT_EQ(CountLogged("[WordFiles] Could not read "), 1);
}

TEST(WordMeanings, ParsingSkipsMalformedLinesAndLetsTheLaterOneWin) {
  // A line needs exactly three fields, with a key and a meaning; the spelling may be empty. B has
  // two fields, the next line no key, C no meaning and D four fields. The later E replaces the
  // earlier one whole, so "old" and its spelling "e" are both gone, and the space before "new" is
  // kept.
  EXPECT_THAT(
      WordMeanings::Parse("A\t\tfirst\r\nB\ttwo fields\n\tx\tno key\nC\tc\t\nD\td\tfour\tfields\nE\te\told\nE\t\t new"),
      UnorderedElementsAre(Pair("A", Entry{"", "first"}), Pair("E", Entry{"", " new"})));
}

TEST_F(WordFilesTest, TheListsHoldEnoughWordsOfEachLength) {
  using namespace WordLists;
  // Length is counted in UTF-16 units, as it is for the levels, so Persian words are not measured
  // by their bytes.
  const auto countOfLength = [](auto& list, int length) {
    return std::ranges::count(list->Value(), length, Text::Utf16Length);
  };
  for (auto* answers : {&englishJourneySuggestionWords, &persianJourneySuggestionWords}) {
    EXPECT_GE(countOfLength(*answers, 4), 300);
  }
  for (auto* marathon : {&marathonEnglishLevelWordsVariable, &marathonPersianLevelWordsVariable}) {
    // Marathon levels must not hold four-letter words, so this is an exact zero and not a lower
    // limit.
    EXPECT_EQ(countOfLength(*marathon, 4), 0);
    EXPECT_GE(countOfLength(*marathon, 5), 600);
    EXPECT_GE(countOfLength(*marathon, 6), 400);
  }
  for (auto* journey : {&journeyEnglishLevelWordsVariable, &journeyPersianLevelWordsVariable,
                        &journeyPersianGentleWordsVariable, &journeyPersianBriskWordsVariable}) {
    EXPECT_GE((*journey)->Value().size(), 400);
  }
}

TEST_F(WordFilesTest, TheShippedDictionariesTakeEverydayWordsAndNoNames) {
  const auto accepts = [](const std::string& typed, std::string_view language) {
    const std::u16string word = WordNormalizeUtil::NormalizeStringAllLanguages(Text::ToUtf16(typed), language);
    // The length is taken after normalizing, because it chooses the file and has to match the form
    // in which the list keeps its words.
    const int length = static_cast<int>(word.size());
    // The words differ in length, so the dictionary may be replaced from one word to the next.
    Dictionary::LoadWordsForLanguageLength(language, length);
    return Dictionary::IsValidWord(word, language, length);
  };
  for (const char* word : {"color", "colour", "cafe", "mice", "tried", "emoji", "wifi"})
    EXPECT_TRUE(accepts(word, "English")) << word;
  for (const char* word : {"london", "nasa", "dont"}) EXPECT_FALSE(accepts(word, "English")) << word;
  for (const char* word :
       {"ندارم", "عزیزم", "مشکلی", "متأسفم", "بیست", "نمی‌روم", "بیفتد", "خانه‌ام", "ایمیل", "میشه"}) {
    EXPECT_TRUE(accepts(word, "Persian")) << word;
  }
}

}  // namespace
}  // namespace Brackenhold::Game
