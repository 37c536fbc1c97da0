// A board's score as digits and a power of ten, the form in which the backend ranks and returns it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::Leaderboard {

struct ScientificScore {
  std::int64_t mantissa = 0;
  std::int64_t exponent = 0;

  double ToDouble() const { return std::pow(10.0, static_cast<double>(exponent)) * static_cast<double>(mantissa); }
  /// 15e3 for mantissa 15 and exponent 3.
  std::string ToString() const { return std::to_string(mantissa) + "e" + std::to_string(exponent); }

  bool operator==(const ScientificScore&) const = default;

  LURBIN_JSON(mantissa, exponent)
};

}  // namespace Brackenhold::Pelm::Leaderboard
