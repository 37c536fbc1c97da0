/*
 * Checks the daily prize wheel and the daily free spin, which both keep their state as text in
 * Prefs and judge the day by the player's local clock. The wheel stores a local midnight and a
 * seed as `ticks:seed` and draws the same prizes from them again. The spin stores the UTC instant
 * at which it is next free. A test sets the clock and the zone with SetNow first, because both
 * read the time when they are called.
 */
#include <fmt/format.h>

#include "engine/storage/prefs.h"
#include "meta/shop/wheel/prize_spinner_daily_spin.h"
#include "meta/shop/wheel/prize_spinner_daily_wheel.h"
#include "support/engine_test.h"

namespace Brackenhold::Meta::Shop {
namespace {

using Testing::EngineTest;
using testing::HasSubstr;

constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

class DailyWheelTest : public EngineTest {
 protected:
  /// Tehran is 3:30 ahead of UTC, so its local day differs from the UTC one.
  void SetNow(std::string_view utc, std::string zone = "Asia/Tehran") {
    // The zone is set on each call, so a call without one goes back to Tehran.
    clock->SetZoneId(std::move(zone));
    clock->SetUtcTicks(DateTime::Parse(utc)->Ticks());
  }

  // The date is taken as it stands, with no shift to UTC, because the wheel stores its day in
  // local ticks.
  static std::int64_t LocalMidnight(std::string_view localDate) { return DateTime::Parse(localDate)->Ticks(); }

  std::vector<PrizeSpinnerReward> table = PrizeSpinnerRewardSelection::CreateDefaultTable();
  // Seeds count up from 100, so the stored number tells how many were drawn: 100 after the first
  // and 101 after the second. It is declared before the wheel, whose seed source reads it.
  std::int32_t nextSeed = 100;
  PrizeSpinnerDailyWheel wheel{PrizeSpinnerDailyWheel::DefaultSaveKey, {}, [this] { return nextSeed++; }};
};

TEST_F(DailyWheelTest, TheDaysSeedRebuildsTheSameWheelAfterARestart) {
  SetNow("2026-11-17T22:00:00Z");  // 01:30 on the 18th in Tehran
  const auto first = wheel.GetOrCreateWheel(table, true);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.DailyWheel"), fmt::format("{}:100", LocalMidnight("2026-11-18")));
  EXPECT_FALSE(wheel.IsNewDay());

  Restart();
  // This wheel would draw the seed 5. Finding 100 still stored shows that the seed was read and
  // not drawn again.
  PrizeSpinnerDailyWheel again{PrizeSpinnerDailyWheel::DefaultSaveKey, {}, [] { return 5; }};
  EXPECT_EQ(again.GetOrCreateWheel(table, true), first);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.DailyWheel"), fmt::format("{}:100", LocalMidnight("2026-11-18")));
}

TEST_F(DailyWheelTest, ANewLocalDayDrawsANewSeed) {
  SetNow("2026-11-17T20:00:00Z");  // 23:30 in Tehran
  wheel.GetOrCreateWheel(table, false);
  // 23:30 becomes 00:15 on the 18th in Tehran, while in UTC it is still 20:45 on the 17th. A day
  // counted in UTC would miss the change.
  clock->Advance(45 * 60);
  EXPECT_TRUE(wheel.IsNewDay());
  wheel.GetOrCreateWheel(table, false);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.DailyWheel"), fmt::format("{}:101", LocalMidnight("2026-11-18")));
  EXPECT_FALSE(wheel.IsNewDay());
}

TEST_F(DailyWheelTest, AStoredDayAfterTodayIsKeptWithItsSeed) {
  SetNow("2026-11-17T09:00:00Z");
  // Three days ahead, as after a clock that was set back. Such a day is kept, so moving the clock
  // back does not give another wheel.
  const std::string later = fmt::format("{}:-77", LocalMidnight("2026-11-20"));
  Prefs::SetString("PrizeSpinner.DailyWheel", later);
  const auto shown = wheel.GetOrCreateWheel(table, true);
  // Draws the expected wheel directly from the stored seed, which shows that the seed and the
  // table settle the prizes.
  SubtractiveRandom seeded(-77);
  EXPECT_EQ(shown, PrizeSpinnerRewardSelection::CreateWheel(table, seeded, true));
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.DailyWheel"), later);
  EXPECT_FALSE(wheel.IsNewDay());
}

TEST_F(DailyWheelTest, AStoredWheelThatCannotBeReadIsReplacedByTodays) {
  SetNow("2026-11-17T09:00:00Z");
  const std::int64_t today = LocalMidnight("2026-11-17");
  // In order: empty, no colon, no seed, an empty seed, a trailing letter, one above the largest
  // 32-bit seed, a day that is not a midnight, day zero, a negative day, a day after the largest
  // date, and a day too big for 64 bits.
  const std::string kept[] = {
      "",
      "garbage",
      fmt::format("{}", today),
      fmt::format("{}:", today),
      fmt::format("{}:12x", today),
      fmt::format("{}:2147483648", today),
      fmt::format("{}:5", today + 1),
      fmt::format("0:5"),
      fmt::format("-{}:5", kDay),
      fmt::format("{}:5", DateTime::Max().Ticks() + kDay),
      "99999999999999999999:5",
  };
  for (const std::string& text : kept) {
    Prefs::SetString("PrizeSpinner.DailyWheel", text);
    // Starts at -1 so that the zeros below prove that a failed read resets both results.
    std::int64_t day = -1;
    std::int32_t seed = -1;
    EXPECT_FALSE(wheel.TryReadSavedWheel(day, seed)) << text;
    EXPECT_EQ(day, 0);
    EXPECT_EQ(seed, 0);
    wheel.GetOrCreateWheel(table, true);
    // The seed source returns the number and then raises it, so the one just stored is nextSeed -
    // 1.
    EXPECT_EQ(Prefs::GetString("PrizeSpinner.DailyWheel"), fmt::format("{}:{}", today, nextSeed - 1)) << text;
  }
  // Spaces around either part are accepted, and so is the smallest 32-bit seed.
  Prefs::SetString("PrizeSpinner.DailyWheel", fmt::format(" {} : -2147483648 ", today));
  std::int64_t day = 0;
  std::int32_t seed = 0;
  EXPECT_TRUE(wheel.TryReadSavedWheel(day, seed));
  EXPECT_EQ(seed, std::numeric_limits<std::int32_t>::min());
}

TEST_F(DailyWheelTest, ABrokenTableWritesNoSeed) {
  SetNow("2026-11-17T09:00:00Z");
  // A table with one entry missing is refused. The exception has to come before anything is saved,
  // or the day would keep a seed for a wheel that was never made.
  table.pop_back();
  EXPECT_THROW(wheel.GetOrCreateWheel(table, true), std::invalid_argument);
  EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.DailyWheel"));
  EXPECT_FALSE(wheel.IsNewDay());
}

class DailySpinTest : public DailyWheelTest {
 protected:
  PrizeSpinnerDailySpin spin;
};

TEST_F(DailySpinTest, AFreeSpinReturnsAtTheNextLocalMidnight) {
  SetNow("2026-11-17T06:30:00Z");  // 10:00 in Tehran
  EXPECT_TRUE(spin.IsAvailable());
  int starts = 0;
  // The callback starts the spin, and its result decides whether the free spin is used up.
  EXPECT_TRUE(spin.TryUse([&] { return ++starts == 1; }));
  // Midnight of the 18th in Tehran, 3:30 ahead, is 20:30 UTC on the 17th.
  const std::int64_t midnight = DateTime::Parse("2026-11-17T20:30:00Z")->Ticks();
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), std::to_string(midnight));
  EXPECT_EQ(spin.NextFreeSpinTimestamp(), midnight);
  // Refused before the callback is called, so `starts` stays at 1.
  EXPECT_FALSE(spin.TryUse([&] { return ++starts > 0; }));
  EXPECT_EQ(starts, 1);

  // One tick before midnight the spin is still closed. At midnight itself it is open, so the
  // stored instant belongs to the new day.
  clock->SetUtcTicks(midnight - 1);
  EXPECT_FALSE(spin.IsAvailable());
  clock->SetUtcTicks(midnight);
  EXPECT_TRUE(spin.IsAvailable());
}

TEST_F(DailySpinTest, MidnightFollowsTheLocalClockAcrossADaylightSavingChange) {
  // New York leaves daylight saving on 2026-11-01 at 02:00: that local day lasts 25 hours.
  SetNow("2026-11-01T05:00:00Z", "America/New_York");  // 01:00 EDT
  EXPECT_TRUE(spin.TryUse([] { return true; }));
  // The day began at 04:00 UTC, and adding 24 hours to that would give 04:00 UTC, which is 23:00
  // local time after the change. The next local midnight is at 05:00 UTC.
  EXPECT_EQ(spin.NextFreeSpinTimestamp(), DateTime::Parse("2026-11-02T05:00:00Z")->Ticks());
}

TEST_F(DailySpinTest, ASpinThatDoesNotStartLeavesTheFreeSpinAsItWas) {
  SetNow("2026-11-17T06:30:00Z");
  EXPECT_FALSE(spin.TryUse([] { return false; }));
  EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.NextFreeSpinUtcTicks"));

  // An instant long past, so the spin is free, yet there is a stored value that has to be found
  // unchanged after each failed start.
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", "12");
  // The exception reaches the caller, and the stored value is put back on the way.
  EXPECT_THROW(spin.TryUse([]() -> bool { throw std::runtime_error("no wheel"); }), std::runtime_error);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), "12");

  bool spentInside = false;
  EXPECT_FALSE(spin.TryUse([&] {
    // The spin counts as used before the callback runs, so a second use from inside it is refused.
    // When the callback returns false, the old value is put back.
    spentInside = !spin.IsAvailable();
    return false;
  }));
  EXPECT_TRUE(spentInside);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), "12");
}

TEST_F(DailySpinTest, AStoredInstantThatCannotBeReadLeavesTheFreeSpinOpen) {
  SetNow("2026-11-17T06:30:00Z");
  // The last value is one tick past the largest date. Like the others it reads as 0, which leaves
  // the spin open, so a damaged value cannot lock the player out.
  for (const char* text : {"", "soon", "-5", "0", "1e20", "99999999999999999999", "3155378976000000000"}) {
    Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", text);
    EXPECT_EQ(spin.NextFreeSpinTimestamp(), 0) << text;
    EXPECT_TRUE(spin.IsAvailable()) << text;
  }
  // The key now holds a number and not a text, which also reads as no instant.
  Prefs::SetInt("PrizeSpinner.NextFreeSpinUtcTicks", 7);
  EXPECT_EQ(spin.NextFreeSpinTimestamp(), 0);
  // The largest date itself is accepted, spaces included, and keeps the spin closed.
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", " 3155378975999999999 ");
  EXPECT_EQ(spin.NextFreeSpinTimestamp(), DateTime::Max().Ticks());
  EXPECT_FALSE(spin.IsAvailable());
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop
