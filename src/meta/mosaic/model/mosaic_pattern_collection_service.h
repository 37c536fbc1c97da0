// Applies the catalogue's rules to the player's collection: owns the patterns of the levels reached, claims pending
// ones and buys patterns for coins on request, saves the record and announces each pattern whose availability changed.
// It lives on the persistent root, so a level reached during a round owns its pattern at once.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "game/progress/progression_data_model.h"
#include "game/resources/resource_events.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "social/friends/level_reward_bundle.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicPatternCollectionService final : public Component {
 public:
  /// Any of them may be missing; the operations that need it then do nothing.
  struct Wiring {
    const MosaicPatternCatalogSO* catalog = nullptr;
    MosaicPatternCollectionVariable* collectionVariable = nullptr;
    Game::ProgressionVariable* progressionVariable = nullptr;
    Social::Friends::PlayerLevelUpGameEvent* playerLevelUpGameEvent = nullptr;
    GameEventMosaicPatternId* requestClaimPattern = nullptr;
    GameEventMosaicPatternId* requestPurchasePattern = nullptr;
    Game::GameEventResourceConsume* consumeResourceGameEvent = nullptr;
    GameEventMosaicPatternId* patternStateChanged = nullptr;
    /// Ends once the catalogue's pictures are read: the levels reached are owned after it, so that no frame of the
    /// start waits for them. An empty one has ended.
    Task<> catalogRead;
  };

  explicit MosaicPatternCollectionService(Wiring wiring) : _wiring(wiring) {}

  const MosaicPatternCatalogSO* Catalog() const { return _wiring.catalog; }
  MosaicPatternAvailability GetAvailability(const TilePatternSO* pattern) const;
  bool IsUnlocked(const TilePatternSO* pattern) const {
    return GetAvailability(pattern) == MosaicPatternAvailability::Unlocked;
  }

  void ClaimPattern(const std::string& patternId);
  /// One tap buys: the coins are asked for at once, and the pattern is owned when they are taken.
  void PurchasePattern(const std::string& patternId);
  void UnlockLevelRewards(const Social::Friends::LevelRewardBundle& bundle);
  /// Level rewards are owned directly; they never wait to be claimed.
  void UnlockRewardsForLevel(int level);
  void UnlockRewardsUpToCurrentLevel();
  /// The record, stored first when there was none; none without a variable.
  std::optional<MosaicPatternCollectionData> EnsureCollection();
  void SaveCollection(const MosaicPatternCollectionData& collection);

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnStarted() override;

  Task<> UnlockRewardsOnceTheCatalogIsRead();
  void OnPurchasePaid(const std::string& patternId, bool paid);
  void Announce(const std::string& patternId) const;

  Wiring _wiring;
  Task<> _unlocking;
};

}  // namespace Brackenhold::Meta::Mosaic
