/*
 * Tests the tools that turn word lists into the game's word pack. A small set of words without
 * problems is the base; tests spoil copies of it and compare the full list of problems, in order.
 * Writing a pack runs the same checks, so a bad list stops it before a file appears. The rest
 * covers choosing meanings from WordNet files and building Persian word forms.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_folder/temp_folder.h"
#include "word_data/persian_forms.h"
#include "word_data/word_net.h"
#include "word_data/word_pack_writer.h"

namespace Brackenhold::WordData {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// A set that passes the checks as it stands. GIRL has a meaning of 65 letters, which is too long,
// but it does no harm until a test makes GIRL an answer or a daily word. ABOUT is there because
// the lessons need it.
LanguageWords SoundWords() {
  LanguageWords words{.language = "English", .answers = {"SALT"}, .journeys = {{"Journey", {"SALT"}}}};
  for (const auto* word : {u"salt", u"slim", u"sail", u"girl", u"glue", u"about", u"a", u"b2b"}) words.AddWord(word);
  words.meanings = {{"SALT", {"", "a seasoning"}}, {"GIRL", {"", std::string(65, 'x')}}};
  return words;
}

TEST(WordData, WritesSortedDictionariesOfPlayableWords) {
  const TempFolder folder;
  WriteWordPack(SoundWords(), folder.Path());
  EXPECT_EQ(Files::Read(folder.Path() / "words_by_language_length/English_4.txt"), "GIRL\nGLUE\nSAIL\nSALT\nSLIM\n");
  // The digit makes b2b unplayable, and no other word here has three letters.
  EXPECT_EQ(Files::Read(folder.Path() / "words_by_language_length/English_3.txt"), "");
}

TEST(WordData, AnAnswerThatWouldSpoilARoundFailsTheBuild) {
  LanguageWords words = SoundWords();
  // Each entry breaks one rule in turn and is reported for its first failure alone: R2D2 is also
  // missing from the dictionary and has no meaning, yet it gives one line.
  words.answers = {"SALT", "slim", "R2D2", "QZXV", "SAIL", "GIRL", "SALT"};
  words.journeys = {{"Journey", {"GLUE", "SALT", "SALT"}}};
  words.dictionary.erase(u"ABOUT");
  EXPECT_THAT(FindProblems(words),
              ElementsAre("English: «slim» is not normalised", "English: «R2D2» cannot be typed on the keyboard",
                          "English: «QZXV» is not in the dictionary", "English: «SAIL» has no meaning",
                          "English: «GIRL» needs a shorter meaning", "English: «SALT» is listed twice",
                          "Lessons: «ABOUT» is not in the dictionary", "Journey: «SALT» must be level 1",
                          "Journey: «GLUE» is not an answer", "Journey: «SALT» is listed twice"));

  const TempFolder folder;
  EXPECT_THROW(WriteWordPack(words, folder.Path()), std::runtime_error);
  // The checks run before any writing, so a failed build leaves no partial pack.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(WordData, ADailyWordMayLackAMeaningOnlyWhereItsLanguageAllowsIt) {
  const TempFolder folder;
  // Each row holds two English words, then two Persian ones; a language reads its own pair row by
  // row.
  Files::Write(folder.Path() / "daily.tsv", "SALT\tSAILOR\tکتاب\tخانه\ngirl\tGLUE\tآباد\tصدا\n");
  LanguageWords words = SoundWords();
  words.ReadDailyWords(folder.Path() / "daily.tsv");
  // Daily words are normalised as they are read, so girl becomes GIRL; in Persian the alef of آباد
  // loses its madda.
  EXPECT_THAT(words.dailyWords, ElementsAre("SALT", "SAILOR", "GIRL", "GLUE"));
  EXPECT_THAT(FindProblems(words),
              ElementsAre("Daily: «SAILOR» has no meaning", "Daily: «GIRL» needs a shorter meaning",
                          "Daily: «GLUE» has no meaning"));
  // This lifts only the need for a meaning. One that exists still has to be short enough, so GIRL
  // stays on the list.
  words.dailyWordsNeedMeanings = false;
  EXPECT_THAT(FindProblems(words), ElementsAre("Daily: «GIRL» needs a shorter meaning"));

  LanguageWords persian{.language = "Persian"};
  persian.ReadDailyWords(folder.Path() / "daily.tsv");
  EXPECT_THAT(persian.dailyWords, ElementsAre("کتاب", "خانه", "اباد", "صدا"));
}

TEST(WordData, AMeaningComesFromThePartOfSpeechThatIsSeenMost) {
  const TempFolder folder;
  const auto write = [&](const char* name, const char* text) { Files::Write(folder.Path() / name, text); };
  for (const char* name : {"index.adj", "data.adj", "index.adv", "data.adv"}) write(name, "");
  // The last number is how often a sense was seen: swim has 2 as a noun (%1) and 12 as a verb
  // (%2), so the verb's meaning wins.
  write("cntlist.rev", "swim%1:04:00:: 1 2\nswim%2:38:00:: 1 12\n");
  // The numbers at the end are byte offsets into data.noun, commonest sense first. Its first line
  // takes 11 bytes, so 00000011 points at the lake. Having no counts, pond keeps its noun meaning
  // over the verb's.
  write("index.noun", "pond n 2 1 @ 2 0 00000011 00000000\nswim n 1 1 @ 1 1 00000000\n");
  write("data.noun", "0 | a dip \n11 | a (very) small lake; \"they fished in it\"\n");
  write("index.verb", "pond v 1 0 1 0 00000000\nswim v 1 0 1 1 00000000\n");
  write("data.verb", "0 | travel through water\n");

  using Meanings = std::map<std::string, std::string>;
  // The part in brackets and the quoted example are cut from the lake's text, and qzxv, which no
  // index lists, gets no entry.
  EXPECT_EQ(WordNet::CommonestMeanings(folder.Path(), {"pond", "swim", "qzxv"}),
            (Meanings{{"pond", "a small lake"}, {"swim", "travel through water"}}));
}

TEST(WordData, PersianFormsFollowTheSpellingRules) {
  // These checks ask only that the listed forms are present; others may be made too.
  EXPECT_THAT(NounForms(u"کتاب"), IsSupersetOf({u"کتابها", u"کتابی", u"کتابم", u"کتابشان"}));
  EXPECT_THAT(NounForms(u"صدا"), IsSupersetOf({u"صدای", u"صدایی", u"صدایم"}));
  EXPECT_THAT(NounForms(u"خانه"), IsSupersetOf({u"خانهای", u"خانهام"}));
  EXPECT_THAT(AdjectiveForms(u"شاد"), IsSupersetOf({u"شاد", u"شادی", u"شادترین"}));
  // A verb is given by its past stem and its present stem, with a prefix as an optional third
  // part.
  EXPECT_THAT(VerbForms({u"آمد", u"آی"}), IsSupersetOf({u"آمدن", u"نیآمد", u"بیآ", u"میآیم", u"آمدهاند"}));
  // The alef at the start of the stem gives way to ی after a prefix: افت becomes بیفتد.
  EXPECT_THAT(VerbForms({u"افتاد", u"افت"}), IsSupersetOf({u"بیفتد", u"نیفتاد", u"نمیافتم"}));
  // The separate prefix stays in front, and the negation goes between it and the stem, as in
  // برنگشت.
  EXPECT_THAT(VerbForms({u"گشت", u"گرد", u"بر"}), IsSupersetOf({u"برگرد", u"برنگشت", u"برمیگردم"}));
  EXPECT_THAT(VerbForms({u"دید", u"بین"}), IsSupersetOf({u"دیدمش", u"دیدش", u"دیدندت", u"ببینمت", u"ببینش"}));
  EXPECT_THAT(VerbForms({u"خورد", u"خور"}), IsSupersetOf({u"خوردمش", u"بخوریش", u"بخورش", u"میخوره", u"نخوردین"}));
}

}  // namespace
}  // namespace Brackenhold::WordData
