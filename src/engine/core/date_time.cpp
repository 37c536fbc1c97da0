/*
 * Turns tick counts into calendar dates and text, and back. Gregorian dates come from std::chrono
 * as days since 0001-01-01, while ICU supplies zone offsets, locale formats and the solar hijri
 * calendar. Date text is first split into parts, then Compose checks them and makes whole seconds,
 * and the fraction and the zone's offset are applied last. Each thread keeps its own zone and
 * calendar between calls, since both are slow to make.
 */
#include "engine/core/date_time.h"

#include <fmt/format.h>
#include <unicode/basictz.h>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "engine/core/regex.h"
#include "engine/core/text.h"
#include "engine/core/time.h"

namespace Brackenhold::inline Engine {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
// A tick is 100 ns, so seven decimal digits of a second are exactly its ticks.
constexpr size_t kFractionDigits = 7;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
// The order must match the numbers of DayOfWeek, which FieldText uses as the index.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// The division drops the time of day: 1.25 days of ticks give 1, which is 0001-01-02.
chrono::year_month_day CivilDate(DateTime time) {
  return kFirstDay + chrono::days(time.Ticks() / TimeSpan::kTicksPerDay);
}

// Gives nothing for an impossible date or clock, so hour 24 and second 60 are refused. The date is
// checked before chrono counts its days. For 0001-01-02 01:00:00 there is 1 day, so (1 * 24 + 1) *
// 3600 = 90000 seconds.
std::optional<DateTime> Compose(int year, int month, int day, int hour, int minute, int second) {
  if (!DateTime::IsValidDate(year, month, day)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  const int64_t days = (chrono::sys_days(chrono::year(year) / month / day) - kFirstDay).count();
  return DateTime::FromTicks((((days * 24 + hour) * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond);
}

// Text that holds no number counts as 0, which lets callers pass absent parts straight in.
int Number(std::string_view digits) { return Text::ParseInt(digits).value_or(0); }

// Padding on the right keeps the decimal places: "5" becomes 5000000 ticks, half a second. Digits
// past the seventh are cut, not rounded, and no digits make zero.
TimeSpan Fraction(std::string digits) {
  digits.resize(kFractionDigits, '0');
  return TimeSpan::FromTicks(Number(digits));
}

/// The parts of "yyyy-M-d", then at will "H:mm[:ss[.f]]" after a 'T' or a space, then at will a zone after a space
/// or none: "Z", "UTC", "GMT" or an offset "+hh[[:]mm]" of 14 hours at most. A '/' may stand for each '-' and a ','
/// for the '.', and the letters may be of either case. Each part is the text it was read from, empty where absent.
struct DateParts {
  // These are views, so the text that was read must outlive them.
  std::string_view year, month, day, hour, minute, second, fraction;
  /// The zone's name, or the sign of its offset.
  std::string_view zone, zoneHours, zoneMinutes;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// From `least` to `most` digits at the start of `rest`, as many as there are, taken from it.
std::optional<std::string_view> TakeDigits(std::string_view& rest, size_t least, size_t most) {
  size_t count = 0;
  while (count < most && count < rest.size() && IsDigit(rest[count])) ++count;
  // Too few digits leave `rest` untouched. Digits beyond `most` stay in it for the next step to
  // refuse, as the last one of a five-digit year does.
  if (count < least) return std::nullopt;
  const std::string_view digits = rest.substr(0, count);
  rest.remove_prefix(count);
  return digits;
}

/// The first character of `rest`, taken when it is one of `characters`.
std::string_view TakeOneOf(std::string_view& rest, std::string_view characters) {
  // An empty result means that nothing was taken, and callers test for that.
  if (rest.empty() || characters.find(rest.front()) == std::string_view::npos) return {};
  const std::string_view taken = rest.substr(0, 1);
  rest.remove_prefix(1);
  return taken;
}

/// Digits after one of `separators`, both taken from `rest` only when both are there.
std::optional<std::string_view> TakeDigitsAfter(std::string_view& rest, std::string_view separators, size_t least,
                                                size_t most) {
  // Works on a copy, so a separator with no digits after it stays in `rest`.
  std::string_view after = rest;
  if (TakeOneOf(after, separators).empty()) return std::nullopt;
  const std::optional<std::string_view> digits = TakeDigits(after, least, most);
  if (digits) rest = after;
  return digits;
}

/// "H:mm[:ss[.f]]", all taken from `rest` or nothing.
bool TakeClock(std::string_view& rest, DateParts& parts) {
  std::string_view clock = rest;
  const std::optional<std::string_view> hour = TakeDigits(clock, 1, 2);
  const std::optional<std::string_view> minute = hour ? TakeDigitsAfter(clock, ":", 2, 2) : std::nullopt;
  if (!minute) return false;
  // Written only once hour and minute are both there, so a failed try leaves the parts empty.
  parts.hour = *hour;
  parts.minute = *minute;
  // A fraction is looked for only after seconds: "12:30.5" leaves ".5" behind, which ReadDate then
  // refuses as a zone.
  if (const std::optional<std::string_view> second = TakeDigitsAfter(clock, ":", 2, 2)) {
    parts.second = *second;
    parts.fraction = TakeDigitsAfter(clock, ".,", 1, std::string_view::npos).value_or("");
  }
  rest = clock;
  return true;
}

/// The zone, which must end the text.
bool ReadZone(std::string_view rest, DateParts& parts) {
  // The name must be all that is left. Its hours and minutes stay empty, which Parse counts as an
  // offset of zero.
  for (const std::string_view name : {"Z", "UTC", "GMT"}) {
    if (!Text::EqualsIgnoreCase(rest, name)) continue;
    parts.zone = name;
    return true;
  }
  parts.zone = TakeOneOf(rest, "+-");
  if (parts.zone.empty()) return false;
  const std::optional<std::string_view> hours = TakeDigits(rest, 2, 2);
  // Both texts have two digits, so comparing them as text orders them as numbers.
  if (!hours || *hours > "14") return false;
  parts.zoneHours = *hours;
  if (rest.empty()) return true;
  // The colon is optional, so "+0330" and "+03:30" read alike, but "+03:" is refused for want of
  // minutes.
  TakeOneOf(rest, ":");
  const std::optional<std::string_view> minutes = TakeDigits(rest, 2, 2);
  if (!minutes || *minutes > "59" || !rest.empty()) return false;
  parts.zoneMinutes = *minutes;
  return true;
}

/// Without a pattern to match, whose making costs far more than a reading.
std::optional<DateParts> ReadDate(std::string_view rest) {
  DateParts parts;
  // Exactly four digits, so a short year such as "26" is refused rather than guessed at.
  const std::optional<std::string_view> year = TakeDigits(rest, 4, 4);
  if (!year || TakeOneOf(rest, "-/").empty()) return std::nullopt;
  const std::optional<std::string_view> month = TakeDigits(rest, 1, 2);
  if (!month || TakeOneOf(rest, "-/").empty()) return std::nullopt;
  const std::optional<std::string_view> day = TakeDigits(rest, 1, 2);
  if (!day) return std::nullopt;
  parts.year = *year;
  parts.month = *month;
  parts.day = *day;
  // A space that no clock follows may stand before the zone.
  if (std::string_view clock = rest; !TakeOneOf(clock, "Tt ").empty() && TakeClock(clock, parts)) rest = clock;
  // A 'T' that no clock followed is still in `rest` here, and ReadZone refuses it.
  TakeOneOf(rest, " ");
  if (rest.empty()) return parts;
  if (!ReadZone(rest, parts)) return std::nullopt;
  return parts;
}

/// The reading as ICU counts: milliseconds since 1970.
UDate IcuTime(DateTime time) { return static_cast<UDate>(time.WithKind(TimeKind::Utc).ToUnixMilliseconds()); }

struct ZoneOffsets {
  int32_t baseMilliseconds = 0;
  int32_t daylightMilliseconds = 0;

  // A base of 3600000 with 3600000 of daylight time makes two hours.
  TimeSpan Total() const { return TimeSpan::FromMilliseconds(baseMilliseconds + daylightMilliseconds); }
};

// `clock` tells how to read `time`: Utc takes it as an instant, Local as what a clock on the wall
// shows. IcuTime passes the reading on unmoved in both cases, so only the flag given to ICU
// differs.
ZoneOffsets OffsetsAt(DateTime time, TimeKind clock) {
  // Loading a zone is slow, and countdowns ask for the local time in every frame.
  thread_local std::string loadedId;
  thread_local std::unique_ptr<icu::TimeZone> zone;
  // The zone is made again only when the id has changed since this thread's last call.
  if (const auto& id = Time::ZoneId(); !zone || id != loadedId) {
    loadedId = id;
    zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(loadedId)));
  }
  ZoneOffsets offsets;
  UErrorCode status = U_ZERO_ERROR;
  zone->getOffset(IcuTime(time), clock == TimeKind::Local, offsets.baseMilliseconds, offsets.daylightMilliseconds,
                  status);
  return offsets;
}

}  // namespace

std::optional<TimeSpan> SystemZones::OffsetAt(std::string_view zoneId, DateTime utc) {
  // ICU answers GMT for an id it does not know, so only an id that it can name counts.
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString canonical;
  UBool isSystemId = false;
  icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(zoneId), canonical, isSystemId, status);
  // An id that merely spells an offset, such as "GMT+3", is no system id and is refused too.
  if (U_FAILURE(status) || !isSystemId) return std::nullopt;
  const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(canonical));
  int32_t base = 0;
  int32_t daylight = 0;
  // The flag is false because `utc` is an instant, not a local reading.
  zone->getOffset(IcuTime(utc), false, base, daylight, status);
  if (U_FAILURE(status)) return std::nullopt;
  return TimeSpan::FromMilliseconds(base + daylight);
}

namespace {

std::string OffsetText(DateTime time) {
  // A time of unspecified kind is treated as local here.
  const TimeSpan offset = time.Kind() == TimeKind::Utc ? TimeSpan() : OffsetsAt(time, TimeKind::Local).Total();
  // The sign comes from the whole offset and the parts are made positive. Half an hour west of UTC
  // gives "-00:30", where the hour 0 alone would lose the sign.
  return fmt::format("{}{:02}:{:02}", offset < TimeSpan() ? '-' : '+', std::abs(offset.Hours()),
                     std::abs(offset.Minutes()));
}

/// How often the picture's first character stands there in a row.
size_t RunLength(std::string_view picture) {
  // The picture must not be empty. When the run reaches its end the search finds nothing, and the
  // minimum turns that into the size.
  return std::min(picture.find_first_not_of(picture.front()), picture.size());
}

// The length of the run picks the form: for Monday the 5th, "d" gives 5, "dd" 05, "ddd" Mon and
// "dddd" Monday.
std::string FieldText(DateTime time, char field, size_t count) {
  const auto padded = [count](int number) { return fmt::format("{:0{}}", number, count); };
  const auto named = [count](std::string_view name) { return std::string(count == 3 ? name.substr(0, 3) : name); };
  // Padded to all seven digits before the cut, so leading zeros count: 0012345 ticks as "fff" give
  // "001".
  const auto fraction = [&] { return fmt::format("{:07}", time.Ticks() % TimeSpan::kTicksPerSecond).substr(0, count); };
  switch (field) {
    case 'y': return padded(count > 2 ? time.Year() : time.Year() % 100);
    case 'M': return count > 2 ? named(kMonths[time.Month() - 1]) : padded(time.Month());
    case 'd': return count > 2 ? named(kWeekdays[static_cast<size_t>(time.DayOfWeek())]) : padded(time.Day());
    case 'H': return padded(time.Hour());
    // Hours 0 and 12 both give 12, and 13 gives (13 + 11) % 12 + 1 = 1.
    case 'h': return padded((time.Hour() + 11) % 12 + 1);
    case 'm': return padded(time.Minute());
    case 's': return padded(time.Second());
    case 't': return time.Hour() < 12 ? "AM" : "PM";
    case 'f': return fraction();
    // May come out empty, on which ToString also removes the point before it.
    case 'F': return Text::TrimEnd(fraction(), "0");
    case 'z': return OffsetText(time);
    case 'K': return time.Kind() == TimeKind::Local ? OffsetText(time) : time.Kind() == TimeKind::Utc ? "Z" : "";
    // Other characters, such as '-' and ':', stand for themselves as often as they occur.
    default: return std::string(count, field);
  }
}

/// `number`, not negative, in `width` digits: left zero-padded, and its highest digits dropped past the width.
void AppendDigits(std::string& text, int64_t number, int width) {
  const size_t end = text.size() + width;
  text.resize(end);
  // Fills from the right, so 7 in two digits writes '7' and then '0' before it.
  for (size_t at = end; at-- > end - width; number /= 10) text[at] = static_cast<char>('0' + number % 10);
}

/// The sortable form, yyyy-MM-ddTHH:mm:ss, and with its fraction and kind the round-trip one: the styles that journal
/// lines, stored records and requests write most, made digit by digit rather than field by field through formats.
std::string SortableText(DateTime time, bool isRoundTrip) {
  const chrono::year_month_day date = CivilDate(time);
  const TimeSpan clock = time.TimeOfDay();
  std::string text;
  // The longest result takes 33 characters: 19 up to the seconds, 8 for the fraction and 6 for an
  // offset.
  text.reserve(34);
  AppendDigits(text, static_cast<int>(date.year()), 4);
  text += '-';
  AppendDigits(text, static_cast<unsigned>(date.month()), 2);
  text += '-';
  AppendDigits(text, static_cast<unsigned>(date.day()), 2);
  text += 'T';
  AppendDigits(text, clock.Hours(), 2);
  text += ':';
  AppendDigits(text, clock.Minutes(), 2);
  text += ':';
  AppendDigits(text, clock.Seconds(), 2);
  if (!isRoundTrip) return text;
  text += '.';
  AppendDigits(text, time.Ticks() % TimeSpan::kTicksPerSecond, static_cast<int>(kFractionDigits));
  if (time.Kind() == TimeKind::Utc) return text + 'Z';
  // An unspecified kind gets no suffix, so that Parse gives it the kind its caller assumes.
  return time.Kind() == TimeKind::Local ? text + OffsetText(time) : text;
}

/// Strict, so that a day that does not exist is refused rather than rolled over.
std::unique_ptr<icu::Calendar> MakeSolarHijriCalendar() {
  UErrorCode status = U_ZERO_ERROR;
  // Set to GMT because dates come in and go out as unmoved readings; another zone could shift them
  // to a neighbouring day.
  std::unique_ptr<icu::Calendar> calendar(
      icu::Calendar::createInstance(*icu::TimeZone::getGMT(), icu::Locale("@calendar=persian"), status));
  if (U_FAILURE(status)) throw std::runtime_error("The solar hijri calendar's data is missing");
  calendar->setLenient(false);
  return calendar;
}

/// Making a calendar costs far more than a conversion, and a month's view converts every day, so each thread keeps
/// one (a calendar is not shared between threads), cleared for each use.
icu::Calendar& SolarHijriCalendar() {
  thread_local const std::unique_ptr<icu::Calendar> calendar = MakeSolarHijriCalendar();
  // ToDateTime sets only year, month and day, so without this the time of day of an earlier
  // conversion would stay in the result.
  calendar->clear();
  return *calendar;
}

}  // namespace

// A day, two hours, three minutes and 4.5 seconds give "1.02:03:04.5000000"; days and fraction are
// left out when zero.
std::string TimeSpan::ToString() const {
  // The sign is written once, and the rest works on a positive span.
  if (_ticks < 0) return "-" + (-*this).ToString();
  const int64_t fraction = _ticks % kTicksPerSecond;
  return fmt::format("{}{:02}:{:02}:{:02}{}", Days() > 0 ? fmt::format("{}.", Days()) : "", Hours(), Minutes(),
                     Seconds(), fraction > 0 ? fmt::format(".{:07}", fraction) : "");
}

// For countdowns: hours run on past a day, so 26 hours give "26:00:00". A negative span shows zero
// and a part of a second is dropped.
std::string TimeSpan::ToClockText() const {
  const int64_t seconds = std::max<int64_t>(_ticks, 0) / kTicksPerSecond;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
  // The groups are sign, days, hours, minutes, seconds and fraction. Seven digits of days at most
  // keep the ticks within 64 bits: 9999999 days are about 8.64e18.
  static const Regex kPattern(
      R"(^(-)?(?:([0-9]{1,7})\.)?([01]?[0-9]|2[0-3]):([0-5]?[0-9])(?::([0-5]?[0-9])(?:\.([0-9]+))?)?$)");
  const std::optional<Regex::Groups> match = kPattern.Find(Text::Trim(text));
  if (!match) return std::nullopt;
  const Regex::Groups& part = *match;
  const TimeSpan span = FromDays(Number(part[2])) + FromHours(Number(part[3])) + FromMinutes(Number(part[4])) +
                        FromSeconds(Number(part[5])) + Fraction(part[6]);
  // The sign covers the whole span: "-1.02:00" is minus 26 hours.
  return part[1].empty() ? span : -span;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, TimeKind kind) {
  const std::optional<DateTime> time = Compose(year, month, day, hour, minute, second);
  if (!time)
    throw std::out_of_range(fmt::format("No such time: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
  *this = time->WithKind(kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  constexpr int64_t kMost = kMaxTicks / TimeSpan::kTicksPerSecond;
  // Clamped before the product, which could otherwise overflow.
  return FromUnixMilliseconds(std::clamp(seconds, -kMost, kMost) * 1000);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  constexpr int64_t kMost = kMaxTicks / TimeSpan::kTicksPerMillisecond;
  return UnixEpoch() + TimeSpan::FromTicks(std::clamp(milliseconds, -kMost, kMost) * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::UtcNow() { return FromTicks(Time::UtcTicks(), TimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocal(); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw std::out_of_range(fmt::format("No such month: {}", month));
  return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

bool DateTime::IsValidDate(int year, int month, int day) {
  // The month is tested before DaysInMonth is called, since that throws for a month outside 1 to
  // 12.
  return year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int DateTime::Year() const { return static_cast<int>(CivilDate(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(*this).day())); }
// 1 January is day 1, and 1 February is 31 + 1 = 32.
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DateTime DateTime::AddMonths(int count) const {
  // Months are counted from year 0, so 12 is January of year 1 and the upper bound December 9999;
  // results outside stop at these ends. The sum is made in 64 bits so that a huge `count` cannot
  // overflow it.
  const int64_t months = std::clamp<int64_t>(int64_t{Year()} * 12 + Month() - 1 + count, 12, kLastYear * 12 + 11);
  const int year = static_cast<int>(months / 12);
  const int month = static_cast<int>(months % 12) + 1;
  // The day shrinks to fit: 31 January 2026 plus one month gives 24312 + 1, which is February
  // 2026, and so the 28th.
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(_kind) + TimeOfDay();
}

DateTime DateTime::ToUtc() const {
  if (_kind == TimeKind::Utc) return *this;
  // An unspecified kind is read as local here, whereas ToLocal reads it as UTC.
  return (*this - OffsetsAt(*this, TimeKind::Local).Total()).WithKind(TimeKind::Utc);
}

DateTime DateTime::ToLocal() const {
  if (_kind == TimeKind::Local) return *this;
  return (*this + LocalZone::OffsetAt(*this)).WithKind(TimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const {
  // Each side is divided before the subtraction, so times before 1970 round down as well: half a
  // second before it gives -1, where dividing the difference would give 0.
  return ToUtc()._ticks / TimeSpan::kTicksPerSecond - UnixEpoch()._ticks / TimeSpan::kTicksPerSecond;
}

// OffsetsAt reaches this through IcuTime, which marks the reading as Utc first; ToUtc then returns
// at once instead of asking for an offset again.
int64_t DateTime::ToUnixMilliseconds() const {
  return ToUtc()._ticks / TimeSpan::kTicksPerMillisecond - UnixEpoch()._ticks / TimeSpan::kTicksPerMillisecond;
}

std::string DateTime::ToString(std::string_view style) const {
  // A single letter is a named style only when it is the whole text; "ss" is still the seconds
  // field.
  if (style == "o" || style == "s") return SortableText(*this, style == "o");
  // Nothing is converted, so this style is for a time that is already in UTC.
  if (style == "r") return ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'");

  std::string result;
  while (!style.empty()) {
    if (style.front() == '\'') {
      // Without a closing quote, everything to the end is taken as quoted.
      const std::string_view quoted = style.substr(1, style.find('\'', 1) - 1);
      result += quoted;
      // The 2 stands for both quotes, and the minimum covers a missing closing one.
      style.remove_prefix(std::min(quoted.size() + 2, style.size()));
      continue;
    }
    const size_t count = RunLength(style);
    const std::string field = FieldText(*this, style.front(), count);
    // With "ss.FFF" a whole second then reads "05" and not "05.".
    if (style.front() == 'F' && field.empty() && result.ends_with('.')) result.pop_back();
    result += field;
    style.remove_prefix(count);
  }
  return result;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, TimeKind assumed) {
  // Kept in a variable because the parts point into it.
  const std::string trimmed = Text::Trim(text);
  const std::optional<DateParts> part = ReadDate(trimmed);
  if (!part) return std::nullopt;
  const std::optional<DateTime> whole = Compose(Number(part->year), Number(part->month), Number(part->day),
                                                Number(part->hour), Number(part->minute), Number(part->second));
  if (!whole) return std::nullopt;

  const DateTime reading = *whole + Fraction(std::string(part->fraction));
  // Only marks the kind; the reading is not moved.
  if (part->zone.empty()) return reading.WithKind(assumed);
  const TimeSpan offset = TimeSpan::FromMinutes(Number(part->zoneHours) * 60 + Number(part->zoneMinutes));
  // A plus sign means ahead of UTC, so its offset is taken off: 12:00+03:30 is 08:30 UTC.
  return (part->zone == "-" ? reading + offset : reading - offset).WithKind(TimeKind::Utc);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view picture) {
  constexpr std::string_view kFields = "yMdHmsf";
  // Text and picture are matched character by character, so their lengths must agree.
  if (text.size() != picture.size()) return std::nullopt;
  std::array<std::string, kFields.size()> digits;
  for (size_t at = 0; at < text.size(); ++at) {
    // The place of a letter in kFields is also its index in `digits`. "yyyyMMdd" with "20261005"
    // gathers "2026", "10" and "05".
    const size_t field = kFields.find(picture[at]);
    const bool literal = field == std::string_view::npos;
    if (literal ? text[at] != picture[at] : text[at] < '0' || text[at] > '9') return std::nullopt;
    if (!literal) digits[field] += text[at];
  }
  // A date part that the picture leaves out counts as 1, so "HH:mm" alone falls on 0001-01-01.
  const auto datePart = [&](size_t field) { return digits[field].empty() ? 1 : Number(digits[field]); };
  const std::optional<DateTime> whole =
      Compose(datePart(0), datePart(1), datePart(2), Number(digits[3]), Number(digits[4]), Number(digits[5]));
  if (!whole) return std::nullopt;
  return *whole + Fraction(digits[6]);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
  // The weekday may be there or not, and is not checked against the date.
  static const Regex kPattern(R"(^(?:[A-Za-z]+, )?([0-9]{1,2}) ([A-Za-z]{3}) ([0-9]{4}) (.+)$)");
  const std::optional<Regex::Groups> match = kPattern.Find(Text::Trim(text));
  if (!match) return std::nullopt;
  const Regex::Groups& part = *match;
  // "Oct" finds October at index 9, hence month 10. An unknown name ends past the list and becomes
  // month 13, which Compose refuses.
  const auto* month =
      std::ranges::find_if(kMonths, [&](std::string_view name) { return Text::StartsWithIgnoreCase(name, part[2]); });
  return Parse(fmt::format("{}-{}-{} {}", part[3], month - kMonths.begin() + 1, part[1], part[4]), TimeKind::Utc);
}

TimeSpan LocalZone::OffsetAt(DateTime utc) { return OffsetsAt(utc, TimeKind::Utc).Total(); }

TimeSpan LocalZone::BaseOffset() {
  // Asked for the present moment, because a zone's base offset can differ between years; daylight
  // time is left out.
  return TimeSpan::FromMilliseconds(OffsetsAt(DateTime::UtcNow(), TimeKind::Utc).baseMilliseconds);
}

std::string DateTime::ToLocaleShortText(std::string_view locale) const {
  const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
      icu::DateFormat::kShort, icu::DateFormat::kShort, icu::Locale(std::string(locale).c_str())));
  // Without a format from ICU, a fixed picture is used instead of failing.
  if (!format) return ToString("yyyy-MM-dd HH:mm");
  // The reading is shown as it stands, so the format keeps to UTC, which moves nothing.
  format->setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString text;
  format->format(IcuTime(*this), text);
  std::string utf8;
  return text.toUTF8String(utf8);
}

SolarHijriDate SolarHijriDate::From(DateTime date) {
  icu::Calendar& calendar = SolarHijriCalendar();
  UErrorCode status = U_ZERO_ERROR;
  calendar.setTime(IcuTime(date), status);
  // ICU counts months from 0, hence the 1 added here and taken off in ToDateTime.
  return {.year = calendar.get(UCAL_YEAR, status),
          .month = calendar.get(UCAL_MONTH, status) + 1,
          .day = calendar.get(UCAL_DATE, status)};
}

int SolarHijriDate::DaysInMonth(int year, int month) {
  const DateTime first = SolarHijriDate{year, month, 1}.ToDateTime();
  // Counts from the first of this month to the first of the next, so leap years need no rule here.
  // Month 12 goes on to month 1 of year + 1, while month 11 stays in its year.
  return (SolarHijriDate{year + month / 12, month % 12 + 1, 1}.ToDateTime() - first).Days();
}

DateTime SolarHijriDate::ToDateTime() const {
  icu::Calendar& calendar = SolarHijriCalendar();
  calendar.set(year, month - 1, day);
  UErrorCode status = U_ZERO_ERROR;
  const UDate time = calendar.getTime(status);
  // The strict calendar reports a day that does not exist only when the time is asked for, such as
  // the 31st of month 7, which has 30 days.
  if (U_FAILURE(status)) throw std::out_of_range(fmt::format("No such solar hijri day: {}/{}/{}", year, month, day));
  // Midnight of that day, with no kind, as a calendar day belongs to no zone.
  return DateTime::FromUnixMilliseconds(static_cast<int64_t>(time)).WithKind(TimeKind::Unspecified);
}

}  // namespace Brackenhold::inline Engine
