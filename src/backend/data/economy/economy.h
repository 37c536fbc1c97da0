// Reads and changes the balances that the backend keeps for the player. Every answer also goes to `EconomyPrefs`.
// Calls fail with a `PelmException`; the backend's own refusals are `EconomyException`s.
#pragma once

#include <string>

#include "backend/data/economy/economy_exception.h"
#include "backend/data/economy/economy_items.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Economy {

inline PerRun<Event<>> OnEconomyInitialized;
inline PerRun<Event<Core::PelmException>> OnEconomyInitializationFailed;

/// Waits for the backend client and reads a first summary, unless that is done or under way.
void Initialize();
bool Ready();

/// Callers share a request in flight, and its answer for ten seconds. It needs no `Initialize`.
Task<EconomySummarySuccess> GetSummary(bool forceRefresh = false);

// The writes need `Ready`, leave all checking of numbers to the backend, and give the new balance.
Task<UserVirtualCurrency> SetVirtualCurrency(std::string currencyID, int newBalance);
Task<UserVirtualCurrency> IncreaseVirtualCurrency(std::string currencyID, int amountToAdd);
Task<UserVirtualCurrency> DecreaseVirtualCurrency(std::string currencyID, int amountToSubtract);
Task<UserInventoryItem> SetInventoryItem(std::string itemID, int newBalance);
Task<UserInventoryItem> IncreaseInventoryItem(std::string itemID, int amountToAdd);
Task<UserInventoryItem> DecreaseInventoryItem(std::string itemID, int amountToSubtract);

}  // namespace Brackenhold::Pelm::Economy
