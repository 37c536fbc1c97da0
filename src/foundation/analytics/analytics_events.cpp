/*
 * Builds the timestamp field of design events and flattens one economy transaction into the named
 * fields of a design event.
 */
#include "foundation/analytics/analytics_events.h"

#include "engine/core/date_time.h"
#include "engine/core/text.h"

namespace Brackenhold::inline Foundation {

// The clock is read here, so an event that then waits in the startup buffer still carries the
// moment it was built.
CustomFields::Field TimestampField() { return {"Timestamp", DateTime::UtcNow().ToString("o")}; }

// Looks only at the end of the item type and ignores case: "Lives_unlimitedhours" counts.
bool AnalyticsResourceEventModel::IsUnlimitedEntitlement() const {
  return Text::EndsWithIgnoreCase(itemType, kUnlimitedSuffix);
}

// `sourceFlow`, `itemType` and `amount` are not among the fields; they travel in the separate
// resource event. Flags go out as 1 or 0.
CustomFields AnalyticsResourceEventModel::ToAnalyticsFields() const {
  return {
      {"schema_version", schema_version},
      {"transaction_id", transaction_id},
      {"resource_type", resource_type},
      {"flow", flow},
      {"requested_amount", requested_amount},
      {"applied_amount", applied_amount},
      {"balance_before", balance_before},
      {"balance_after", balance_after},
      {"status", status},
      {"source", source},
      {"reason", reason},
      {"covered_by_unlimited", covered_by_unlimited ? 1 : 0},
      {"is_offline_regeneration", is_offline_regeneration ? 1 : 0},
      {"player_level", player_level},
      {"game_mode", game_mode},
  };
}

}  // namespace Brackenhold::inline Foundation
