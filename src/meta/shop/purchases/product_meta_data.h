// What the device remembers of one product: whether it was taken, and how its offer has run so far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Meta::Shop {

enum class SpecialOfferTriggerReason { None, CoinShortage, MenuEntry, PostWin, RepeatedFailure, NewNeed = 6 };
LURBIN_ENUM_NAMES(SpecialOfferTriggerReason, None, CoinShortage, MenuEntry, PostWin, RepeatedFailure, NewNeed);

/// Times are UTC ticks, and a level of -1 is none.
struct ProductMetaData {
  std::int64_t firstShownTimestamp = 0;
  std::int64_t firstShownWindowExpiresAt = 0;
  std::int64_t lastShownTimestamp = 0;
  bool hasFirstShownResourceSnapshot = false;
  int firstShownCoinBalance = 0;
  int firstShownHintBalance = 0;
  std::string id;
  /// The end of the current window; 0 or -1 when there is none.
  std::int64_t expirationTimestamp = 0;
  bool isPurchased = false;
  std::int64_t purchaseTimestamp = 0;
  /// The offer's window runs, waits in the queue or is paused.
  bool isTriggered = false;
  bool isSetExpirationTime = false;
  std::int64_t lastSetExpirationTime = 0;
  int lifetimeWindowCount = 0;
  std::int64_t cooldownUntilTimestamp = 0;
  bool isWindowCharged = false;
  /// 0 marks a record of the older layout.
  int specialOfferSchemaVersion = 0;
  int popupImpressionsInCurrentWindow = 0;
  bool isContextualReminderUnlocked = false;
  bool isQueued = false;
  bool isPaused = false;
  std::int64_t pausedRemainingTicks = 0;
  SpecialOfferTriggerReason triggerReason = SpecialOfferTriggerReason::None;
  int triggerJourneyLevel = -1;
  int trackedFailureJourneyLevel = -1;
  int consecutiveJourneyFailures = 0;
  /// Oldest first; true is a failure.
  std::vector<bool> recentJourneyAttemptFailures;

  LURBIN_JSON(firstShownTimestamp, firstShownWindowExpiresAt, lastShownTimestamp, hasFirstShownResourceSnapshot,
              firstShownCoinBalance, firstShownHintBalance, id, expirationTimestamp, isPurchased, purchaseTimestamp,
              isTriggered, isSetExpirationTime, lastSetExpirationTime, lifetimeWindowCount, cooldownUntilTimestamp,
              isWindowCharged, specialOfferSchemaVersion, popupImpressionsInCurrentWindow, isContextualReminderUnlocked,
              isQueued, isPaused, pausedRemainingTicks, triggerReason, triggerJourneyLevel, trackedFailureJourneyLevel,
              consecutiveJourneyFailures, recentJourneyAttemptFailures)
};

}  // namespace Brackenhold::Meta::Shop
