// Arithmetic on amounts of money, which must come out as it does on paper.
#pragma once

#include <optional>

namespace Brackenhold::inline Foundation {

/// The product of the two numbers, each taken as a decimal of 15 significant digits: 0.035 times 100 is exactly 3.5.
/// None when a factor or the product is not a number or lies beyond the range of money, about 7.9e28.
std::optional<double> MultiplyDecimals(double a, double b);

}  // namespace Brackenhold::inline Foundation
