// Dates, times and spans as 64-bit ticks of 100 ns, the form in which saves and the backend hold them.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::inline Engine {

/// A length of time; it may be negative. Sums and conversions stop at the ends of the range instead of overflowing.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan FromMilliseconds(double count) { return Of(count, kTicksPerMillisecond); }
  static constexpr TimeSpan FromSeconds(double count) { return Of(count, kTicksPerSecond); }
  static constexpr TimeSpan FromMinutes(double count) { return Of(count, kTicksPerMinute); }
  static constexpr TimeSpan FromHours(double count) { return Of(count, kTicksPerHour); }
  static constexpr TimeSpan FromDays(double count) { return Of(count, kTicksPerDay); }

  constexpr int64_t Ticks() const { return _ticks; }

  // The parts, as a clock would show them.
  constexpr int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }

  constexpr double TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }

  /// "[-][d.]hh:mm:ss[.fffffff]"
  std::string ToString() const;
  /// A countdown's "hh:mm:ss", whose hours run past a day; a negative span reads "00:00:00".
  std::string ToClockText() const;
  static std::optional<TimeSpan> Parse(std::string_view text);

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
  constexpr TimeSpan operator*(double factor) const { return Of(factor, _ticks); }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

 private:
  /// About 12,000 years: more than lies between any two dates, and twice it still fits.
  static constexpr int64_t kLimit = 4'000'000'000'000'000'000;

  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks > kLimit ? kLimit : ticks < -kLimit ? -kLimit : ticks) {}

  static constexpr TimeSpan Of(double count, int64_t unit) {
    const double ticks = count * static_cast<double>(unit);
    if (ticks > -1.0 * kLimit && ticks < 1.0 * kLimit)
      return TimeSpan(static_cast<int64_t>(ticks + (ticks < 0 ? -0.5 : 0.5)));
    return TimeSpan(ticks > 0 ? kLimit : ticks < 0 ? -kLimit : 0);
  }

  int64_t _ticks = 0;
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// Which clock a time was read from.
enum class TimeKind { Unspecified, Utc, Local };

/// A reading of a clock in the years 1 to 9999 of the Gregorian calendar; results beyond them stop at the ends.
/// Comparing and subtracting look at the readings only, so convert both sides to one kind first.
class DateTime {
 public:
  /// The earliest time, 0001-01-01.
  constexpr DateTime() = default;
  /// Throws std::out_of_range when there is no such date or time.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           TimeKind kind = TimeKind::Unspecified);

  static constexpr DateTime FromTicks(int64_t ticks, TimeKind kind = TimeKind::Unspecified) {
    DateTime time;
    time._ticks = ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks;
    time._kind = kind;
    return time;
  }
  static constexpr DateTime Min() { return {}; }
  static constexpr DateTime Max() { return FromTicks(kMaxTicks); }
  static constexpr DateTime UnixEpoch() { return FromTicks(621'355'968'000'000'000, TimeKind::Utc); }
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);

  static DateTime UtcNow();
  /// The device's wall clock.
  static DateTime Now();
  static DateTime Today() { return Now().Date(); }

  static int DaysInMonth(int year, int month);
  static bool IsValidDate(int year, int month, int day);

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr TimeKind Kind() const { return _kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  constexpr Weekday DayOfWeek() const { return static_cast<Weekday>((_ticks / TimeSpan::kTicksPerDay + 1) % 7); }
  constexpr int Hour() const { return TimeOfDay().Hours(); }
  constexpr int Minute() const { return TimeOfDay().Minutes(); }
  constexpr int Second() const { return TimeOfDay().Seconds(); }
  constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::kTicksPerDay); }
  /// Midnight at the start of the day.
  constexpr DateTime Date() const { return *this - TimeOfDay(); }

  constexpr DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
  constexpr DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
  constexpr DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
  constexpr DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
  /// A day that the new month lacks becomes its last one.
  DateTime AddMonths(int count) const;

  /// The same reading, said to come from another clock.
  constexpr DateTime WithKind(TimeKind kind) const { return FromTicks(_ticks, kind); }
  /// An unspecified time counts as local.
  DateTime ToUtc() const;
  /// An unspecified time counts as UTC.
  DateTime ToLocal() const;
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  /// "o" is the round-trip form, 2025-03-21T08:30:00.0000000Z (a local time ends in its offset, an unspecified one
  /// in nothing); "s" stops at the seconds; "r" is the HTTP date. Any other style is a picture made of
  /// yyyy yy MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s tt, f to fffffff, F to FFFFFFF (no trailing zeros),
  /// zzz (the offset), K (as "o" ends) and 'quoted' text.
  std::string ToString(std::string_view style = "o") const;
  /// The locale's short date and short time of this reading of the clock, such as "1/2/27, 8:30 PM" in "en"; a
  /// locale that ICU does not know reads as its root.
  std::string ToLocaleShortText(std::string_view locale) const;

  /// Lenient ISO 8601: a date with "-" or "/", then optionally "T" or a blank and a time with or without seconds,
  /// fraction and zone. A text with a zone gives a UTC time; one without is taken as a reading of `assumed`.
  static std::optional<DateTime> Parse(std::string_view text, TimeKind assumed = TimeKind::Unspecified);
  /// Reads exactly a picture made of yyyy MM dd HH mm ss fff and literal characters.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view picture);
  /// "Sun, 06 Nov 1994 08:49:37 GMT"
  static std::optional<DateTime> ParseHttpDate(std::string_view text);

  constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
  constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }
  constexpr DateTime operator+(TimeSpan span) const { return FromTicks(_ticks + span.Ticks(), _kind); }
  constexpr DateTime operator-(TimeSpan span) const { return *this + -span; }
  constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
  constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

 private:
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  int64_t _ticks = 0;
  TimeKind _kind = TimeKind::Unspecified;
};

/// The device's time zone.
namespace LocalZone {

/// How far the wall clock is ahead of UTC at that moment.
TimeSpan OffsetAt(DateTime utc);
/// Today's offset without daylight saving.
TimeSpan BaseOffset();

}  // namespace LocalZone

namespace SystemZones {

/// How far the system zone of that id is ahead of UTC at that moment; none for an id that the system does not know.
std::optional<TimeSpan> OffsetAt(std::string_view zoneId, DateTime utc);

}  // namespace SystemZones

/// A day of the solar hijri calendar, which Persian players live by.
struct SolarHijriDate {
  int year = 1;
  int month = 1;
  int day = 1;

  static SolarHijriDate From(DateTime date);
  static int DaysInMonth(int year, int month);
  /// Throws std::out_of_range when there is no such day.
  DateTime ToDateTime() const;

  auto operator<=>(const SolarHijriDate&) const = default;
};

}  // namespace Brackenhold::inline Engine
