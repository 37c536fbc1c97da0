/*
 * Picks the calendar for a date's badge and returns its month name or day number.
 */
#include "game/util/calendar_utils.h"

#include "game/util/months_name_helper.h"

namespace Brackenhold::Game::CalendarUtils {

using Game::MonthsNameHelper::EnglishMonthNames;
using Game::MonthsNameHelper::PersianMonthNames;

std::string GetDisplayMonthKey(DateTime dateUtc, Game::LanguageType language) {
  if (language != Game::LanguageType::Persian) return GetEnglishShortMonth(dateUtc.Month());
  // Months count from 1 and the array from 0. 20 March 2024 is 1 Farvardin 1403, so it takes entry
  // 0.
  return std::string(PersianMonthNames.at(SolarHijriDate::From(dateUtc).month - 1));
}

int GetDayNumberForLanguage(DateTime dateUtc, bool isRTL) {
  return isRTL ? SolarHijriDate::From(dateUtc).day : dateUtc.Day();
}

std::string GetEnglishShortMonth(int month) {
  if (month < 1 || month > std::ssize(EnglishMonthNames)) return {};
  // "September" becomes "Sep".
  return std::string(EnglishMonthNames[month - 1].substr(0, 3));
}

}  // namespace Brackenhold::Game::CalendarUtils
