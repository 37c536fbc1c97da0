// Amounts as the player reads them.
#pragma once

#include <string>

#include "engine/core/format.h"

namespace Brackenhold::Meta::Shop::StringFormaterUtils {

/// "9,999", then "10K" and "12.3K".
inline std::string FormatCoins(int coins) {
  return coins <= 9999 ? ToText(coins, "N0") : Format("{0:0.#}K", coins / 1000.0);
}

}  // namespace Brackenhold::Meta::Shop::StringFormaterUtils
