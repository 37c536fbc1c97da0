// Checks a remotely configured exchange rate, and converts revenue in rials before it is reported.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/money/exchange_rate.h"

/// Every refusal is logged under `context`, the caller's name.
namespace Brackenhold::inline Foundation::ExchangeRateHelper {

enum class ExchangeRateValidationResult { Valid, ValidWithoutSaneEdge, Invalid, ExceedsSaneEdge };

constexpr bool IsUsable(ExchangeRateValidationResult result) { return result < ExchangeRateValidationResult::Invalid; }

bool ShouldConvertCurrency(std::string_view currency);
ExchangeRateValidationResult ValidateExchangeRate(const ExchangeRate& rateData, std::string_view context);
/// The amount in the rate's base currency, or none when that is not believable.
std::optional<double> ConvertCurrency(double originalAmount, const ExchangeRate& rateData, std::string_view context,
                                      std::string_view itemIdentifier);

bool IsValidExchangeRate(double rate);
bool IsValidRevenue(double revenue);

}  // namespace Brackenhold::inline Foundation::ExchangeRateHelper
