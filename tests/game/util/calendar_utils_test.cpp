/*
 * Checks that one date reads in each language's calendar: 15 May 2025 is day 25 of the Persian
 * month. Month numbers 0 and 13 must add no text to "Dec".
 */
#include "game/util/calendar_utils.h"

#include <gtest/gtest.h>

namespace Brackenhold::Game::CalendarUtils {
namespace {

using enum Game::LanguageType;

TEST(CalendarUtilsTest, EachLanguageReadsTheDateInItsOwnCalendar) {
  const DateTime date(2025, 5, 15, 23, 59);
  EXPECT_EQ(GetDisplayMonthKey(date, Persian), "ارديبهشت");
  EXPECT_EQ(GetDayNumberForLanguage(date, true), 25);
  EXPECT_EQ(GetDisplayMonthKey(date, English), "May");
  EXPECT_EQ(GetDayNumberForLanguage(date, false), 15);
  EXPECT_EQ(GetEnglishShortMonth(0) + GetEnglishShortMonth(12) + GetEnglishShortMonth(13), "Dec");
}

}  // namespace
}  // namespace Brackenhold::Game::CalendarUtils
