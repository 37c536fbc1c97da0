#include "meta/shop/purchases/shop_purchase_record_handler.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "meta/shop/purchases/product_meta_data.h"

namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler {
namespace {

constexpr std::string_view kRecordsKey = "PurchaseRecords";
/// A count, despite its name.
constexpr std::string_view kPurchaseCountKey = "Shop.HasCompletedAnyPurchase";
constexpr std::string_view kLastPurchaseKey = "Shop.LastCompletedPurchaseTimestamp";
constexpr const char* kTotalAmountKeyPrefix = "Shop.TotalPurchaseAmount.";

std::vector<ProductMetaData> Load() {
  const std::string text = Prefs::GetString(kRecordsKey);
  try {
    if (!text.empty()) return FromJsonText<std::vector<ProductMetaData>>(text);
  } catch (const JsonError& error) {
    MyDebug::LogWarning("Failed to load shop purchase records: {}", error.what());
  }
  return {};
}

}  // namespace

int GetTotalPurchaseTimes() {
  if (const int count = Prefs::GetInt(kPurchaseCountKey); count > 0) return count;

  // Older versions marked the product and kept no count.
  if (std::ranges::none_of(Load(), &ProductMetaData::isPurchased)) return 0;
  Prefs::SetInt(kPurchaseCountKey, 1);
  Prefs::Flush();
  return 1;
}

double GetTotalPurchaseAmount(std::string_view currency) {
  if (Text::IsBlank(currency)) return 0;
  const std::string text = Prefs::GetString(kTotalAmountKeyPrefix + Text::ToUpper(Text::Trim(currency)));
  const std::optional<double> amount = text.empty() ? 0.0 : Text::ParseDouble(text);
  if (!amount) MyDebug::LogWarning("Failed to parse stored purchase amount '{}' for currency '{}'.", text, currency);
  return amount.value_or(0);
}

std::int64_t GetLastCompletedPurchaseTimestamp() {
  if (const std::int64_t stored = Text::ParseInt64(Prefs::GetString(kLastPurchaseKey)).value_or(0); stored > 0)
    return stored;
  std::int64_t latest = 0;
  for (const ProductMetaData& record : Load()) {
    if (record.isPurchased) latest = std::max(latest, record.purchaseTimestamp);
  }
  return latest;
}

}  // namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler
