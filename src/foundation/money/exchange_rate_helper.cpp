/*
 * Decides whether a configured exchange rate may be used, then multiplies an amount by it and
 * checks the result. The two steps share no state: ConvertCurrency does not look at the sane edge
 * or vet the rate, so a caller runs ValidateExchangeRate first and goes on only if IsUsable
 * accepts the answer. Bad configuration and bad amounts go to the log, while out-of-range numbers
 * are reported as critical errors.
 */
#include "foundation/money/exchange_rate_helper.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/logging/my_debug.h"
#include "foundation/money/decimal.h"

namespace Brackenhold::inline Foundation::ExchangeRateHelper {
namespace {

constexpr double kMaxRate = 1000;
constexpr double kMaxRevenue = 10'000;
constexpr double kMinRevenue = 1e-9;

std::string CodeOf(const std::optional<Currency>& currency, const char* fallback) {
  return currency && !currency->code.empty() ? currency->code : fallback;
}

/// Null for a believable revenue.
const char* FaultOfRevenue(double revenue) {
  // Has to come first: NaN fails every comparison below and would otherwise pass as believable.
  if (!std::isfinite(revenue)) return "Value is NaN or Infinity";
  if (revenue < 0) return "Value is negative";
  // The limit is spelled out in the text, so it changes together with kMaxRevenue.
  if (revenue > kMaxRevenue) return "Value exceeds safety threshold ($10,000)";
  // Zero is let through as a real amount, while 1e-10 is refused.
  if (revenue > 0 && revenue < kMinRevenue) return "Value is too small to be meaningful";
  return nullptr;
}

/// `message` ends in "Tracking skipped."
void ReportCritical(const std::string& message) { MyDebug::LogException(std::range_error(message)); }

}  // namespace

bool ShouldConvertCurrency(std::string_view currency) { return currency == EnumName(CurrencyEnum::IRR); }

ExchangeRateValidationResult ValidateExchangeRate(const ExchangeRate& rateData, std::string_view context) {
  const double rate = rateData.rate;
  const double edge = rateData.rate_sane_edge;
  // NaN is not caught here, since it compares false; the range check below refuses it.
  if (rate <= 0 || CodeOf(rateData.base_currency, "").empty()) {
    MyDebug::LogWarning("[{}] Exchange rate is not usable. Rate: {}, Base currency: {}. Tracking skipped.", context,
                        rate, CodeOf(rateData.base_currency, "None"));
    return ExchangeRateValidationResult::Invalid;
  }

  const std::string currency = CodeOf(rateData.currency, "Unknown");
  // Safe to dereference, because a missing base currency has already returned above.
  const std::string& baseCurrency = rateData.base_currency->code;
  if (!IsValidExchangeRate(rate) || !IsValidExchangeRate(edge)) {
    ReportCritical(fmt::format(
        "[{}] Invalid exchange rate values detected. Rate: {}, Sane edge: {}. Currency: {} to {}. Tracking skipped.",
        context, rate, edge, currency, baseCurrency));
    return ExchangeRateValidationResult::Invalid;
  }
  // The edge must be strictly greater: rate 0.5 with edge 0.6 is Valid, with edge 0.5 it falls
  // through to the warning.
  if (edge > rate) return ExchangeRateValidationResult::Valid;

  // Negative edges were refused above, so the first text is reached only by an edge of exactly 0.
  const std::string requirement = edge <= 0
                                      ? fmt::format("Sane edge: {} must be greater than 0", edge)
                                      : fmt::format("Sane edge: {} must be greater than current rate: {}", edge, rate);
  MyDebug::LogWarning(
      "[{}] Invalid sane edge configuration. {}. Currency: {} to {}. Continuing tracking without sane edge validation.",
      context, requirement, currency, baseCurrency);
  return ExchangeRateValidationResult::ValidWithoutSaneEdge;
}

std::optional<double> ConvertCurrency(double originalAmount, const ExchangeRate& rateData, std::string_view context,
                                      std::string_view itemIdentifier) {
  if (!std::isfinite(originalAmount) || originalAmount < 0) {
    MyDebug::LogError("[{0}] ConvertCurrency failed: Invalid original amount {1} for item: {2}.", context,
                      originalAmount, itemIdentifier);
    return std::nullopt;
  }
  // For example, 250000 at a rate of 0.00002 gives 5, which passes; at a rate of 0.2 it gives
  // 50000, which is refused.
  const std::optional<double> product = MultiplyDecimals(originalAmount, rateData.rate);
  if (product && IsValidRevenue(*product)) return product;

  if (!product) {
    ReportCritical(fmt::format("[{}] Amount conversion overflow. Original: {}, Rate: {}. Item: {}. Tracking skipped.",
                               context, originalAmount, rateData.rate, itemIdentifier));
  } else {
    ReportCritical(fmt::format(
        "[{}] Invalid converted amount: {}. Reason: {}. Original: {}, Rate: {}. Item: {}. Tracking skipped.", context,
        *product, FaultOfRevenue(*product), originalAmount, rateData.rate, itemIdentifier));
  }
  return std::nullopt;
}

// Zero passes because this also checks the edge, where 0 merely turns the edge check off.
bool IsValidExchangeRate(double rate) { return rate >= 0 && rate <= kMaxRate; }

bool IsValidRevenue(double revenue) { return !FaultOfRevenue(revenue); }

}  // namespace Brackenhold::inline Foundation::ExchangeRateHelper
