// Prices, coins and quantities as the player reads them.
#pragma once

#include <string>
#include <string_view>

#include "game/records/language_type.h"

namespace Brackenhold::Meta::Shop::StringFormaterUtils {

/// "9,999", then "10K" and "12.3K"; in Persian the thousands take their word, "۱۲٫۳ هزار".
std::string FormatCoins(int coins);

/// Rials as rials or tomans with their letter, other currencies with two decimals and their sign or code.
std::string FormatPrice(double price, std::string_view currencyCode, Game::LanguageType languageType, bool symbolOnLeft,
                        bool convertIrrToToman);
/// "0" below zero; the unit follows after a blank when it is asked for and not empty.
std::string FormatQuantity(int quantity, std::string_view unit, bool showUnit);

}  // namespace Brackenhold::Meta::Shop::StringFormaterUtils
