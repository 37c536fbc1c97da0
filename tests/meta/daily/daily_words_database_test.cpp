#include "meta/daily/words/daily_words_database.h"

#include <gtest/gtest.h>

namespace Brackenhold::Meta::Daily {
namespace {

// A line gives its day's four words, English then Persian, each the normal one before the plus; a line that lacks
// one of them gives no day.
TEST(DailyWordsDatabaseTest, ALineGivesFourWordsAndALineShortOfThemGivesNoDay) {
  const DailyWordsDatabase table = DailyWordsDatabase::Parse(
      "RAZOR\tPROFIT\tرفیق\tاسطوره\r\n"
      "PRICE\tCAUGHT\tتگرگی\n"
      "SNORE\tSENDER\tهندسه\t\n"
      "\n"
      "CROWN\tCOCOON\tامارات\tسرسبزی\tmore\n"
      "BEIGE\tEMBARK\t\tساعت\t\n");
  ASSERT_EQ(table.Count(), 3);
  const DailyChallengeWordEntry& first = *table.GetEntry(0);
  EXPECT_EQ(first.englishNormal, "RAZOR");
  EXPECT_EQ(first.englishPlus, "PROFIT");
  EXPECT_EQ(first.farsiNormal, "رفیق");
  EXPECT_EQ(first.farsiPlus, "اسطوره");
  EXPECT_EQ(table.GetEntry(1)->farsiPlus, "سرسبزی") << "what follows the fourth word is not part of it";
  EXPECT_EQ(table.GetEntry(2)->farsiNormal, "");
  EXPECT_EQ(table.GetEntry(2)->farsiPlus, "ساعت");
}

}  // namespace
}  // namespace Brackenhold::Meta::Daily
