// One exchange rate, as remote configuration sends it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/json.h"

namespace Brackenhold::inline Foundation {

enum class CurrencyEnum { IRR, USD, EUR, AED };
LURBIN_ENUM_NAMES(CurrencyEnum, IRR, USD, EUR, AED);

struct Currency {
  std::string symbol;
  std::string code;
  std::string name;

  LURBIN_JSON(symbol, code, name)
};

struct ExchangeRate {
  std::string date;
  std::optional<Currency> currency;
  /// The value of one unit of `currency` in `base_currency`.
  double rate = 0;
  /// A bound that a believable rate stays below.
  double rate_sane_edge = 0;
  std::optional<Currency> base_currency;

  LURBIN_JSON(date, currency, rate, rate_sane_edge, base_currency)
};

}  // namespace Brackenhold::inline Foundation
