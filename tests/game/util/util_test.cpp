/*
 * Checks small helpers for time texts, month labels, name characters and points on a circle. Spans
 * and end times are in ticks, and countdowns are measured from the engine's clock.
 */
#include <limits>

#include "engine/core/date_time.h"
#include "game/util/months_name_helper.h"
#include "game/util/string_extensions.h"
#include "game/util/time_helper.h"
#include "game/util/vector_utils.h"
#include "support/engine_test.h"

namespace Brackenhold::Game {
namespace {

using namespace TimeHelper;
using enum LanguageType;
using TimeHelperTest = Testing::EngineTest;
using VectorUtilsTest = Testing::EngineTest;

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

TEST_F(TimeHelperTest, FormatsSpans) {
  // Hours are not folded into days, so 125 stays 125; 184 seconds make 03:04.
  EXPECT_EQ(FormatTimer(125 * kHour + 184 * kSecond), "125:03:04");
  EXPECT_EQ(FormatTimer(-kHour), "00:00:00");
  EXPECT_EQ(FormatTimeFromMilliseconds(3'723'999), "01:02:03");
  EXPECT_EQ(FormatTimeWithLanguage(kDay - kSecond, English), "23:59:59");
  // From a full day on, this text counts the day that has begun: 24 and 36 hours both read 2. The
  // countdown below counts whole days and reads 1 for both.
  EXPECT_EQ(FormatTimeWithLanguage(kDay, English), "2 D");
  EXPECT_EQ(FormatTimeWithLanguage(36 * kHour, Persian), "2 روز");
  EXPECT_EQ(GetTotalHours(26 * kHour, English), "26 H");
  EXPECT_EQ(GetTotalHours(kHour, Persian), "  1 س");
  EXPECT_EQ(GetTotalHours(150, Persian), "  2س ");
  EXPECT_EQ(GetTotalHours(0, English), "00");
}

TEST_F(TimeHelperTest, CountsDownToAnEndTime) {
  const std::int64_t now = clock->UtcTicks();
  EXPECT_EQ(GetRemainTimeStringDHMS(now + kDay, English), "1 D");
  EXPECT_EQ(GetRemainTimeStringDHMS(now + 36 * kHour, Persian), "1 روز");
  EXPECT_EQ(GetRemainTimeStringDHMS(now + kDay - kSecond, English), "23:59:59");
  EXPECT_EQ(GetRemainTimeStringHMS(now - kHour), "00:00:00");
  // Taking the current time from the smallest value would overflow, so such an end must simply
  // give 0.
  EXPECT_EQ(GetRemainingTimeTicks(std::numeric_limits<std::int64_t>::min()), 0);
  // The end moment itself already counts as expired.
  EXPECT_TRUE(IsTimeExpired(now));
  EXPECT_FALSE(IsTimeExpired(now + 1));
  // 60 hours are 2.5 days, cut towards zero in both directions: 2 and -2, not -3.
  EXPECT_EQ(GetDaysDifference(now - 60 * kHour), 2);
  EXPECT_EQ(GetDaysDifference(now - 60 * kHour, now), -2);
}

TEST(MonthsNameHelper, LabelsReadMonthThenYear) {
  EXPECT_EQ(MonthsNameHelper::GetMonthYearLabel({2024, 3}, false), "March 2024");
  EXPECT_EQ(MonthsNameHelper::GetMonthYearLabel({1403, 12}, true), "اسفند 1403");
  EXPECT_EQ(MonthsNameHelper::GetPersianMonthLabel(7), "مهر");
  EXPECT_EQ(MonthsNameHelper::GetPersianMonthLabel(13), "");
}

TEST(StringExtensions, NamesHoldLettersDigitsAndSpacesOnly) {
  // Tabs and line breaks pass at the ends of a name but not inside it.
  for (const char* name : {"Sam 12", "سارا ۱۲", "\tSam\n", "  "})
    EXPECT_TRUE(StringExtensions::IsAlphaNumeric(name)) << name;
  for (const char* name : {"", "Jo-Ann", "a\tb", "می\u200Cنا", "🎁"})
    EXPECT_FALSE(StringExtensions::IsAlphaNumeric(name)) << name;
}

TEST_F(VectorUtilsTest, SpreadsPointsAroundACircle) {
  using namespace VectorUtils;
  EXPECT_TRUE(GetPositions(-1, 5).empty());
  // A single point sits in the centre, not on the circle.
  EXPECT_EQ(GetPositions(1, 5), std::vector{Vec2(0)});
  EXPECT_EQ(GetPositions(2, 5).front(), Vec2(-5, 0));
  EXPECT_LT(glm::distance(GetPositions(3, 5).front(), Vec2(0, -5)), 1e-4);
  EXPECT_LT(glm::distance(GetPositions(4, 5).at(1), Vec2(0, 5)), 1e-4);
  // Only the distance is checked, since the angle is not fixed by the arguments.
  EXPECT_NEAR(glm::distance(GetPositionInCircle(Vec2(10, 20), 5), Vec2(10, 20)), 5, 1e-4);
}

}  // namespace
}  // namespace Brackenhold::Game
