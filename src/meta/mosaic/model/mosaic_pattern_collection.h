// Which patterns the player owns, and which granted ones wait to be claimed; and the events that change them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Meta::Mosaic {

struct PendingMosaicPatternReward {
  std::string patternId;
  /// The player level that granted it.
  int sourceLevel = 0;

  LURBIN_JSON(patternId, sourceLevel)
};

struct MosaicPatternCollectionData {
  int version = 1;
  /// In the order they were gained, without blanks or repeats.
  std::vector<std::string> ownedPatternIds;
  /// In the order they were queued; one at most for a pattern, and none for an owned one.
  std::vector<PendingMosaicPatternReward> pendingRewards;

  /// False for a blank id.
  bool IsOwned(const std::string& patternId) const;
  /// Null for a blank id.
  const PendingMosaicPatternReward* FindPending(const std::string& patternId) const;
  bool IsPending(const std::string& patternId) const { return FindPending(patternId) != nullptr; }
  /// False for a blank, owned or already pending id.
  bool QueueReward(const std::string& patternId, int sourceLevel);
  /// False for a blank or owned id.
  bool AddOwned(const std::string& patternId);
  /// A pending pattern becomes owned. False when it was not pending.
  bool Claim(const std::string& patternId);

  LURBIN_JSON(version, ownedPatternIds, pendingRewards)
};

using MosaicPatternCollectionVariable = Saved<MosaicPatternCollectionData, "MosaicRestoration.Collection">;
/// Carries a pattern id.
using GameEventMosaicPatternId = GameEventString;

inline PerRun<MosaicPatternCollectionVariable> collectionVariable;
/// Requests that the collection service answers.
inline PerRun<GameEventMosaicPatternId> requestClaimPattern;
inline PerRun<GameEventMosaicPatternId> requestPurchasePattern;
/// Raised with a pattern's id after its availability changed.
inline PerRun<GameEventMosaicPatternId> patternStateChanged;

}  // namespace Brackenhold::Meta::Mosaic
