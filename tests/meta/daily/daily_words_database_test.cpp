#include "meta/daily/words/daily_words_database.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/workers.h"
#include "engine/storage/files.h"
#include "meta/daily/badges/daily_challenge_collectible_database.h"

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

// A game that quits while its start reads the daily tables ahead ends cleanly: the workers are handed their files, as
// the shipped folder is let go by the ending process. Each in a process of its own, three times, as the quitting and
// the reading race.
TEST(DailyWordsDatabaseTest, AProcessThatQuitsWhileTheTablesAreReadAheadEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (void (*const readAhead)() :
       {&DailyWordsDatabase::ReadShippedAhead, &DailyChallengeCollectibleDatabase::ReadShippedAhead}) {
    for (int run = 0; run < 3; ++run) {
      EXPECT_EXIT(
          {
            (void)Files::Shipped();  // as the start's fonts are read ahead first
            Workers::UseThreads(true);
            readAhead();
            std::exit(0);
          },
          testing::ExitedWithCode(0), "");
    }
  }
}

}  // namespace
}  // namespace Brackenhold::Meta::Daily
