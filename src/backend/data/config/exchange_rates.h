// The exchange rates by which revenue is reported.
#pragma once

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "foundation/money/exchange_rate.h"

namespace Brackenhold::Pelm::Config {

struct ExchangeRates {
  ExchangeRates();

  ExchangeRate IRR;
  ExchangeRate AED;
  ExchangeRate USD;

  LURBIN_JSON(IRR, AED, USD)
};

/// The rates stand beside the remote configs in the backend's answer, not among them.
inline constexpr ConfigKey ExchangeRatesRemoteConfigKey{.name = "exchange_rates", .label = "ExchangeRates"};

/// Only the rial's rate is kept.
namespace ExchangeRatesPrefs {

/// A rate of 0 until the first fill.
const ExchangeRate& IRRExchangeRate();
void Save(const ExchangeRates& rates);

}  // namespace ExchangeRatesPrefs

}  // namespace Brackenhold::Pelm::Config
