/*
 * Provides the built-in exchange rates and keeps the rial's in a cache of its own. A fill passes
 * the whole set to `Save`, which stores the rial's rate alone for `IRRExchangeRate` to read.
 */
#include "backend/data/config/exchange_rates.h"

namespace Brackenhold::Pelm::Config {
namespace {

constexpr ConfigKey kRialKey{.name = "exchange_rates_IRR", .label = "IRR exchange rate"};
using RialCache = ConfigCache<ExchangeRate, kRialKey>;

// The rate is the worth of one unit in euros: at 0.9186, 100 dollars make 91.86 euros.
ExchangeRate InEuros(Currency currency, double rate, double saneEdge, std::string euroSymbol) {
  return {.date = "2024-07-20 00:00:00",
          .currency = std::move(currency),
          .rate = rate,
          .rate_sane_edge = saneEdge,
          .base_currency = Currency{.symbol = std::move(euroSymbol), .code = "EUR", .name = "Euro"}};
}

}  // namespace

ExchangeRates::ExchangeRates()
    : IRR(InEuros({"IRR", "IRR", "Iranian Rial"}, 1.5971889474524837e-06, 3e-06, "EUR")),
      AED(InEuros({"د.إ", "AED", "United Arab Emirates Derham"}, 0.250018751406356, 0.26, "€")),
      USD(InEuros({"$", "USD", "United States Dollar"}, 0.9186, 0.95, "€")) {}

// Before a fill this loads a plain `ExchangeRate`, not the rial default from the constructor
// above.
const ExchangeRate& ExchangeRatesPrefs::IRRExchangeRate() { return RialCache::CurrentInstance(); }
void ExchangeRatesPrefs::Save(const ExchangeRates& rates) { RialCache::Save(rates.IRR); }

}  // namespace Brackenhold::Pelm::Config
