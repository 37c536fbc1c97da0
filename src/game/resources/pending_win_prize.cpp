/*
 * Keeps the unpaid part of a win as one JSON record in the preferences, so that it outlives the
 * process. Owe adds to the record, Settle takes off what the view has granted, and PayOut claims
 * the rest and removes it. All three go through Read, and the key exists only while something is
 * owed, which lets the last two return early.
 */
#include "game/resources/pending_win_prize.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Game::PendingWinPrize {
namespace {

struct Owed {
  int coins = 0;
  int xp = 0;
  std::string source;

  LURBIN_JSON(coins, xp, source)
};

/// Nothing is owed when the record is missing or unreadable; a damaged one is dropped rather than paid.
Owed Read() {
  const std::string text = Prefs::GetString(Key);
  if (text.empty()) return {};
  std::optional<Owed> owed = TryFromJsonText<Owed>(text);
  if (!owed) Log::Warning("[PendingWinPrize] Dropping an unreadable prize: {}", text);
  return owed.value_or(Owed{});
}

void Write(const Owed& owed) {
  // A record with nothing left to pay is deleted, so HasKey alone can tell whether a prize is
  // open.
  if (owed.coins <= 0 && owed.xp <= 0) return Prefs::DeleteKey(Key);
  Prefs::SetString(Key, ToJsonText(owed));
}

void Claim(ResourceType type, int amount, const std::string& source) {
  // One part may be settled while the other is still owed; the settled one raises no event.
  if (amount <= 0) return;
  Meta::Shop::claimRewardGameEvent->Raise({.Resource = &DefinitionOf(type),
                                           .isUnlimitedPeriod = false,
                                           .amount = amount,
                                           .analyticsReason = "winReward",
                                           .analyticSource = source});
}

}  // namespace

void Owe(int coins, int xp, std::string_view source) {
  Owed owed = Read();
  // A negative stored part counts as 0, and a sum too large for an int stops at the limit instead
  // of wrapping. Unpaid prizes of several wins add up, but only the latest source is kept.
  owed.coins = SaturatingAdd(std::max(owed.coins, 0), coins);
  owed.xp = SaturatingAdd(std::max(owed.xp, 0), xp);
  owed.source = source;
  Write(owed);
}

void Settle(ResourceType type, int amount) {
  if (!Prefs::HasKey(Key)) return;
  Owed owed = Read();
  // Any type but Coin is taken off the XP, so callers should pass only those two.
  int& part = type == ResourceType::Coin ? owed.coins : owed.xp;
  // If 50 coins are owed and a doubled prize of 100 is granted, 50 - 100 gives -50, which becomes
  // 0. The subtraction is done in 64 bits so that it cannot overflow.
  part = std::max(ClampToInt(std::int64_t{part} - amount), 0);
  Write(owed);
}

void PayOut() {
  if (!Prefs::HasKey(Key)) return;
  const Owed owed = Read();
  Prefs::DeleteKey(Key);  // in the frame of the grants, so that they are made once
  Log::Info("[PendingWinPrize] Granting {} coins and {} XP that {} still owed", owed.coins, owed.xp, owed.source);
  Claim(ResourceType::Coin, owed.coins, owed.source);
  Claim(ResourceType::XP, owed.xp, owed.source);
}

}  // namespace Brackenhold::Game::PendingWinPrize
