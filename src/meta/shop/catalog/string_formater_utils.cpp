/*
 * Turns amounts into display text, choosing the sign, the grouping and the decimals by size,
 * currency and language.
 */
#include "meta/shop/catalog/string_formater_utils.h"

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"

namespace Brackenhold::Meta::Shop::StringFormaterUtils {

std::string FormatCoins(int coins) {
  // Negative amounts also take this path and are not abbreviated.
  if (coins <= 9999) return ToText(coins, "N0");
  // Each language abbreviates thousands its own way: a Latin K reads as foreign among Persian digits.
  return Localization::Translate("Shop/CoinsInThousands", {{"value", Format("{0:0.#}", coins / 1000.0)}});
}

std::string FormatPrice(double price, std::string_view currencyCode, Game::LanguageType languageType, bool symbolOnLeft,
                        bool convertIrrToToman) {
  // Upper case first, so that "irr" and "usd" match the comparisons below.
  const std::string code = Text::ToUpper(currencyCode);
  std::string symbol;
  std::string number;
  if (code == "IRR") {
    const bool persian = languageType == Game::LanguageType::Persian;
    symbol = convertIrrToToman ? (persian ? "ت" : "T") : (persian ? "ر" : "R");
    // Ten rials make one toman: a price of 50000 is shown as 5000 with the toman letter, or as
    // 50000 with the rial one.
    number = ToText(convertIrrToToman ? price / 10 : price, "N0");
  } else {
    symbol = code == "USD" ? "$" : code;
    number = ToText(price, "N2");
  }
  return symbolOnLeft ? symbol + number : number + " " + symbol;
}

std::string FormatQuantity(int quantity, std::string_view unit, bool showUnit) {
  // This return comes before the unit is added, so a negative quantity shows a bare "0" even when
  // the unit is asked for.
  if (quantity < 0) return "0";
  std::string text = ToText(quantity, "N0");
  if (showUnit && !unit.empty()) text += " " + std::string(unit);
  return text;
}

}  // namespace Brackenhold::Meta::Shop::StringFormaterUtils
