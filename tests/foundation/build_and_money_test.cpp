/*
 * Checks the build's own data, the starting of Android activities, and the validation and use of
 * exchange rates. The money tests pass plain values to the helper and compare verdicts or exact
 * amounts, with an empty optional standing for a refused conversion.
 */
#include "foundation/android_activity.h"
#include "foundation/build_data/build_data.h"
#include "foundation/money/exchange_rate_helper.h"
#include "foundation/vendor_test.h"

namespace Brackenhold::Testing {
namespace {

using BuildDataTest = VendorTest;
using ExchangeRateTest = EngineTest;

ExchangeRate ToDollars(double rate, double edge = 0) {
  return {.rate = rate, .rate_sane_edge = edge, .base_currency = Currency{.code = "USD"}};
}

TEST_F(BuildDataTest, TheBuildDescribesItselfAndAStoredStoreOverridesIt) {
  EXPECT_GT(BuildDataUtils::GetBuildDate(), DateTime::Min());
  EXPECT_NE(Utils::GetStore(), Store::Unknown);
  AnalyticsManager::SetStore(Store::Postman);
  EXPECT_EQ(Utils::GetStore(), Store::Postman);

  // Replaces all the settings, so the build number falls back to "Unknown". A bare date isn't
  // accepted as a build time and gives the minimum date.
  BuildDataUtils::Settings() = {.LastBuildTime = "2025-03-01"};
  EXPECT_EQ(BuildDataUtils::GetBuildDate(), DateTime::Min());
  EXPECT_EQ(BuildDataUtils::GetUserBuildNumber(), "Unknown");
}

TEST_F(BuildDataTest, AnActivityGetsItsUriUntouchedAndThisAppByDefault) {
  Utils::StartAndroidActivity("market://x; rm $(y)", Intent::ActionView);
  // This value is no known intent, so nothing is started and the activity recorded last is still
  // the one before.
  Utils::StartAndroidActivity("market://never", static_cast<Intent>(9));
  // The text contains a bracket followed by a quote, which would end a plain raw string, hence the
  // j delimiter.
  EXPECT_EQ(Last("android", "startActivity"),
            R"j({"intent":"ACTION_VIEW","uri":"market://x; rm $(y)","package":"com.brackenhold.lurbin"})j");
}

TEST_F(ExchangeRateTest, OnlyABelievableRateIsUsable) {
  using enum ExchangeRateHelper::ExchangeRateValidationResult;
  // The rate must be below its edge to be fully valid: 0.00002 passes against 0.00005, but an
  // equal or zero edge gives the weaker verdict. The last row has a sensible rate but no currency
  // code.
  const std::pair<ExchangeRate, ExchangeRateHelper::ExchangeRateValidationResult> cases[] = {
      {ToDollars(0.00002, 0.00005), Valid},
      {ToDollars(0.00002, 0.00002), ValidWithoutSaneEdge},
      {ToDollars(0.00002), ValidWithoutSaneEdge},
      {ToDollars(1500), Invalid},
      {ToDollars(-1), Invalid},
      {ToDollars(std::nan("")), Invalid},
      {{.rate = 1}, Invalid},
  };
  for (const auto& [rate, verdict] : cases)
    EXPECT_EQ(ExchangeRateHelper::ValidateExchangeRate(rate, "Test"), verdict) << rate.rate;
}

TEST_F(ExchangeRateTest, ConversionIsExactAndRefusesWhatCannotBeTrue) {
  // Expected amounts are compared exactly: 100,000 at 0.0000012 is 0.12. Zero converts to zero,
  // but results such as 12,000 or 5e-10 dollars are refused, and so is 1e30 at 1e-28, although the
  // product is a plain 100.
  const std::tuple<double, double, std::optional<double>> cases[] = {
      {50'000, 0.00002, 1},    {100'000, 0.0000012, 0.12}, {0, 0.00002, 0},   {600'000'000, 0.00002, {}},
      {0.000025, 0.00002, {}}, {-1, 0.00002, {}},          {1e30, 1e-28, {}},
  };
  for (const auto& [amount, rate, expected] : cases) {
    EXPECT_EQ(ExchangeRateHelper::ConvertCurrency(amount, ToDollars(rate), "Test", "ad"), expected) << amount;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
