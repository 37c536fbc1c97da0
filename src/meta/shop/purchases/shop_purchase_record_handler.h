// What the preference store holds of the player's purchases.
#pragma once

#include <cstdint>
#include <string_view>

namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler {

int GetTotalPurchaseTimes();
/// 0 when nothing readable is stored for that currency code.
double GetTotalPurchaseAmount(std::string_view currency);
/// UTC ticks; 0 when there was none.
std::int64_t GetLastCompletedPurchaseTimestamp();

}  // namespace Brackenhold::Meta::Shop::ShopPurchaseRecordHandler
