// Prices, coins and quantities as the player reads them.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "game/records/language_type.h"

namespace Brackenhold::Meta::Shop::StringFormaterUtils {

/// "9,999", then "10K" and "12.3K".
inline std::string FormatCoins(int coins) {
  return coins <= 9999 ? ToText(coins, "N0") : Format("{0:0.#}K", coins / 1000.0);
}

/// Rials as rials or tomans with their letter, other currencies with two decimals and their sign or code.
std::string FormatPrice(double price, std::string_view currencyCode, Game::LanguageType languageType, bool symbolOnLeft,
                        bool convertIrrToToman);
/// "0" below zero; the unit follows after a blank when it is asked for and not empty.
std::string FormatQuantity(int quantity, std::string_view unit, bool showUnit);

}  // namespace Brackenhold::Meta::Shop::StringFormaterUtils
