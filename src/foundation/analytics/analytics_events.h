// The event assets through which screens and modes report what happens in play. `AnalyticsHelper` hears them.
//
//   sendAnalyticsDesignGameEvent->Raise({.steps = {AnalyticsDesignEventPrefix::UserInteraction, "Share"}});
#pragma once

#include <string>

#include "foundation/analytics/analytics_provider.h"
#include "foundation/events/game_event.h"

namespace Brackenhold::inline Foundation {

/// The first step of many design events.
namespace AnalyticsDesignEventPrefix {
/// Something the player did.
inline constexpr const char* UserInteraction = "UserInteraction";
/// Something the game did.
inline constexpr const char* GameInteraction = "GameInteraction";
}  // namespace AnalyticsDesignEventPrefix

/// The "Timestamp" field of a design event: now, in UTC, as round-trip text.
CustomFields::Field TimestampField();

struct AnalyticsDesignEventModel {
  /// The only step when `steps` is empty.
  std::string eventName;
  CustomFields costumFIelds;
  EventSteps steps;
};

struct AnalyticsProgressionEventModel {
  BrackenholdProgressionStatus progressionStatus{};
  /// The mode and the language: "Journey_en".
  std::string levelType;
  std::string levelNumber;
  int score = 0;
};

/// One transaction of the economy, whether or not anything changed hands.
struct AnalyticsResourceEventModel {
  static constexpr int CurrentSchemaVersion = 1;
  static constexpr const char* EventName = "economy_transaction";
  static constexpr const char* StatusApplied = "applied";
  static constexpr const char* StatusCapped = "capped";
  static constexpr const char* StatusRejected = "rejected";
  static constexpr const char* StatusInsufficientBalance = "insufficient_balance";
  static constexpr const char* StatusCoveredByUnlimited = "covered_by_unlimited";
  /// Ends the item type of a grant of unlimited hours.
  static constexpr const char* kUnlimitedSuffix = "_UnlimitedHours";

  BrackenholdResourceFlowType sourceFlow{};
  std::string itemType;
  float amount = 0;
  std::string reason;
  std::string source;
  int schema_version = CurrentSchemaVersion;
  std::string transaction_id;
  std::string resource_type;
  std::string flow;
  int requested_amount = 0;
  int applied_amount = 0;
  int balance_before = 0;
  int balance_after = 0;
  std::string status;
  bool covered_by_unlimited = false;
  bool is_offline_regeneration = false;
  int player_level = 0;
  std::string game_mode;

  bool IsUnlimitedEntitlement() const;
  bool HasAppliedAmount() const { return applied_amount > 0 && !IsUnlimitedEntitlement(); }
  CustomFields ToAnalyticsFields() const;
};

using SendAnalyticsDesignGameEvent = GameEventGeneric<AnalyticsDesignEventModel>;
using SendAnalyticsProgressionGameEvent = GameEventGeneric<AnalyticsProgressionEventModel>;
using SendAnalyticsResourceGameEvent = GameEventGeneric<AnalyticsResourceEventModel>;

inline PerRun<SendAnalyticsDesignGameEvent> sendAnalyticsDesignGameEvent;
inline PerRun<SendAnalyticsProgressionGameEvent> sendAnalyticsProgressionGameEvent;
inline PerRun<SendAnalyticsResourceGameEvent> sendAnalyticsResourceGameEvent;

}  // namespace Brackenhold::inline Foundation
