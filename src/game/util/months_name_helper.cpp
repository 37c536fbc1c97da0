/*
 * Builds month labels from the two name tables, with NameOf guarding the lookup.
 */
#include "game/util/months_name_helper.h"

#include <fmt/format.h>

namespace Brackenhold::Game::MonthsNameHelper {
namespace {

std::string_view NameOf(int month, const std::array<std::string_view, 12>& names) {
  // Month 3 reads entry 2, "March" in the English table; 0 and 13 give an empty name.
  return month >= 1 && month <= std::ssize(names) ? names[month - 1] : std::string_view();
}

}  // namespace

std::string GetMonthYearLabel(DisplayMonthKey key, bool isRTL) {
  return fmt::format("{} {}", NameOf(key.month, isRTL ? PersianMonthNames : EnglishMonthNames), key.year);
}

std::string GetPersianMonthLabel(int monthIndex) { return std::string(NameOf(monthIndex, PersianMonthNames)); }

}  // namespace Brackenhold::Game::MonthsNameHelper
