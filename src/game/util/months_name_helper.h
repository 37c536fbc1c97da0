// The names of the months: Gregorian in English, solar hijri in Persian.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Brackenhold::Game::MonthsNameHelper {

inline constexpr std::array<std::string_view, 12> EnglishMonthNames{"January",   "February", "March",    "April",
                                                                    "May",       "June",     "July",     "August",
                                                                    "September", "October",  "November", "December"};
inline constexpr std::array<std::string_view, 12> PersianMonthNames{
    "فروردين", "ارديبهشت", "خرداد", "تير", "مرداد", "شهريور", "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"};

/// A month of whichever calendar is being shown.
struct DisplayMonthKey {
  int year = 0;
  int month = 1;  ///< 1 to 12.

  auto operator<=>(const DisplayMonthKey&) const = default;
};

/// "March 2024"; with `isRTL` the month is the Persian one.
std::string GetMonthYearLabel(DisplayMonthKey key, bool isRTL);
/// Empty when there is no such month.
std::string GetPersianMonthLabel(int monthIndex);

}  // namespace Brackenhold::Game::MonthsNameHelper

template <>
struct std::hash<Brackenhold::Game::MonthsNameHelper::DisplayMonthKey> {
  std::size_t operator()(const Brackenhold::Game::MonthsNameHelper::DisplayMonthKey& key) const noexcept {
    return static_cast<std::size_t>(key.year) * 12 + key.month;
  }
};
