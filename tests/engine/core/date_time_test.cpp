/*
 * Pins down how a point in time is counted, written, read and moved between zones, using fixed
 * dates with known answers. A tick is a tenth of a microsecond, so seven fraction digits hold a
 * time exactly and a written time parses back to the same value. Arithmetic gives way at the end
 * of a month or of the range, whereas building an impossible date throws and parsing one yields an
 * empty optional. Tests that need local time first set the zone on the fixture's clock.
 */
#include "engine/core/date_time.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using DateTimeTest = EngineTest;

TEST_F(DateTimeTest, CountsTicksFromTheYearOne) {
  const DateTime time = DateTime::FromUnixSeconds(1'709'210'096) + TimeSpan::FromTicks(1'234'500);
  // The 1,709,210,096 seconds are 17,092,100,960,000,000 ticks; the 621,355,968,000,000,000 ticks
  // before 1970 and the added 1,234,500 complete the sum.
  EXPECT_EQ(time.Ticks(), 638'448'068'961'234'500);
  EXPECT_EQ(time.ToString(), "2024-02-29T12:34:56.1234500Z");
  EXPECT_EQ(time.ToString("r"), "Thu, 29 Feb 2024 12:34:56 GMT");
  EXPECT_EQ(time.ToString("yyyyMMdd_HHmmss_fff"), "20240229_123456_123");
  // 2025 has no 29 February, so the step lands on the 28th, while the constructor refuses that
  // day.
  EXPECT_EQ(time.AddMonths(12).ToString("s"), "2025-02-28T12:34:56");
  EXPECT_EQ(DateTime::Parse(time.ToString()), time);
  EXPECT_EQ(DateTime::ParseHttpDate(time.ToString("r")), DateTime(2024, 2, 29, 12, 34, 56));
  EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
}

TEST_F(DateTimeTest, TheRoundTripAndSortableFormsAreTheirPictures) {
  clock->SetZoneId("Asia/Tehran");
  const DateTime leapDay = DateTime::FromUnixSeconds(1'709'210'096) + TimeSpan::FromTicks(1'234'567);
  // The list mixes UTC, local and unspecified times because K writes a Z, an offset or nothing for
  // them; the year 987 shows the padding to four digits.
  for (const DateTime time : {DateTime::Min(), DateTime::Max(), leapDay, leapDay.WithKind(TimeKind::Unspecified),
                              leapDay.ToLocal(), DateTime(987, 1, 2, 3, 4, 5)}) {
    EXPECT_EQ(time.ToString("o"), time.ToString("yyyy-MM-ddTHH:mm:ss.fffffffK")) << time.Ticks();
    EXPECT_EQ(time.ToString("s"), time.ToString("yyyy-MM-ddTHH:mm:ss")) << time.Ticks();
  }
  EXPECT_EQ(leapDay.ToLocal().ToString(), "2024-02-29T16:04:56.1234567+03:30");
  EXPECT_EQ(DateTime(987, 1, 2, 3, 4, 5).ToString(), "0987-01-02T03:04:05.0000000");
}

TEST_F(DateTimeTest, WildNumbersStopAtTheEndsOfTheRange) {
  EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::Max());
  // Such a number fits no 64-bit tick count, so it has to be limited before it is converted to an
  // integer.
  EXPECT_EQ(DateTime::Min().AddDays(-1e300), DateTime::Min());
  EXPECT_EQ(DateTime::Max() + TimeSpan::FromTicks(INT64_MAX), DateTime::Max());
  EXPECT_EQ(DateTime::Max().ToString("s"), "9999-12-31T23:59:59");
  // The last moment is one tick short of 3,652,059 full days, and Days() drops the unfinished one.
  EXPECT_EQ((DateTime::Max() - DateTime::Min()).Days(), 3'652'058);
}

TEST_F(DateTimeTest, ParsesLenientlyButRefusesNonsense) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-07-20", "2024-07-20T00:00:00.0000000"},
      {" 2024/7/2 8:05 ", "2024-07-02T08:05:00.0000000"},
      {"2024-07-20T01:00:00.123456789+03:30", "2024-07-19T21:30:00.1234567Z"},
      {"2024-07-20t23:00:00-0200", "2024-07-21T01:00:00.0000000Z"},
      {"2024-07-20 utc", "2024-07-20T00:00:00.0000000Z"},
      {"2024-07-20 10:00:00,5 +14", "2024-07-19T20:00:00.5000000Z"},
  };
  // A time with an offset comes back as UTC: 01:00 at +03:30 is 21:30 on the day before. Digits
  // past the seventh are cut, not rounded.
  for (const auto& [text, time] : cases) EXPECT_EQ(DateTime::Parse(text).value_or(DateTime()).ToString(), time);
  for (const char* text : {"", "soon", "0000-01-01", "2023-02-29", "2024-01-01T24:00", "2024-01-01x", "2024-01-011",
                           "2024-01-01T1:5", "2024-01-01T10:00:5", "2024-01-01T10:00.5", "2024-01-01  Z",
                           "2024-01-01+15", "2024-01-01+03:60", "2024-01-01ZZ"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
  EXPECT_EQ(DateTime::ParseExact("2024/07/20-01:02:03", "yyyy/MM/dd-HH:mm:ss"), DateTime(2024, 7, 20, 1, 2, 3));
  EXPECT_FALSE(DateTime::ParseExact("2024-7-20 ", "yyyy-MM-dd"));
  EXPECT_FALSE(DateTime::ParseHttpDate("Sun, 06 Foo 1994 08:49:37 GMT"));
  EXPECT_EQ(TimeSpan::Parse("-2.03:04:05.5").value_or(TimeSpan()).ToString(), "-2.03:04:05.5000000");
}

TEST_F(DateTimeTest, LocalTimeFollowsTheZoneAndItsDaylightSaving) {
  clock->SetZoneId("Asia/Tehran");
  EXPECT_EQ(LocalZone::BaseOffset(), TimeSpan::FromHours(3.5));
  // The difference is taken between the two clock readings, not between the instants, which are
  // the same.
  EXPECT_EQ(DateTime::Now() - DateTime::UtcNow(), TimeSpan::FromHours(3.5));

  clock->SetZoneId("America/New_York");
  const DateTime summer(2024, 7, 1, 2, 0, 0, TimeKind::Utc);
  EXPECT_EQ(summer.ToLocal().ToString(), "2024-06-30T22:00:00.0000000-04:00");
  EXPECT_EQ(summer.ToLocal().ToUtc(), summer);
  // The base offset leaves daylight saving out: -5 hours, though the July time above is written
  // with -04:00.
  EXPECT_EQ(LocalZone::BaseOffset(), TimeSpan::FromHours(-5));
}

TEST_F(DateTimeTest, SolarHijriYearsBeginAtNowruz) {
  // 1403 is a leap year with a 30th day in its last month; 1404 ends on the 29th.
  EXPECT_EQ(SolarHijriDate::From(DateTime(2025, 3, 20, 23, 59)), (SolarHijriDate{1403, 12, 30}));
  EXPECT_EQ((SolarHijriDate{1404, 1, 1}.ToDateTime()), DateTime(2025, 3, 21));
  EXPECT_EQ(SolarHijriDate::DaysInMonth(1404, 12), 29);
  EXPECT_THROW((SolarHijriDate{1404, 7, 31}.ToDateTime()), std::out_of_range);
  // One calendar serves every conversion: nothing of a refused day or of a time of day stays for the next.
  EXPECT_EQ((SolarHijriDate{1404, 7, 30}.ToDateTime()), DateTime(2025, 10, 22));
  EXPECT_EQ(SolarHijriDate::From(DateTime(2025, 3, 21, 23, 59)), (SolarHijriDate{1404, 1, 1}));
  EXPECT_EQ((SolarHijriDate{1404, 1, 2}.ToDateTime()), DateTime(2025, 3, 22));
}

}  // namespace
}  // namespace Brackenhold::Testing
