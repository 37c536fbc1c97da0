// The day and the month on a calendar badge: Gregorian in English, solar hijri in Persian. Dates are taken as given.
#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "game/records/language_type.h"

namespace Brackenhold::Game::CalendarUtils {

/// Every language but Persian gets the English name.
std::string GetDisplayMonthKey(DateTime dateUtc, Game::LanguageType language);
int GetDayNumberForLanguage(DateTime dateUtc, bool isRTL);
/// "Jan" to "Dec"; empty when there is no such month.
std::string GetEnglishShortMonth(int month);

}  // namespace Brackenhold::Game::CalendarUtils
