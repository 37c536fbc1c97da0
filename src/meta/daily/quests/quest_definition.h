// The quest catalogue: the kinds of quest, grouped into tiers, of which the player gets one per tier each day.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/records/game_mode.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Daily {

/// One kind of quest.
struct QuestDefinition {
  /// Unique across all tiers; a definition without one is never picked.
  std::string id;
  /// A term that takes the parameter "value".
  std::string description;
  /// The name of the listener whose event drives the quest's progress.
  std::string gameEventListener;
  /// Complete at a progress of at least max(target, 1).
  int target = 1;
  std::string handlerMethodName = "CountEachEvent";
  /// The Persian candidates of a bilingual quest, or the only ones of any other quest.
  std::optional<std::vector<std::string>> controlValues;
  /// Set for a bilingual quest.
  std::optional<std::vector<std::string>> englishControlValues;
  /// The length a control value must have; 0 or less takes any.
  int controlValueLength = 0;
  Game::GameMode quickActionGameMode = Game::GameMode::None;
  /// Shared with the day's quests, which hand these very records to the grant.
  std::shared_ptr<std::vector<Meta::Shop::RewardDefinition>> rewards =
      std::make_shared<std::vector<Meta::Shop::RewardDefinition>>();

  bool IsBilingual() const { return englishControlValues.has_value(); }

  /// The rewards name resources, which the catalogue's reader resolves.
  void MapJson(JsonMapper& json) {
    json.Fields(
        "id, description, gameEventListener, target, handlerMethodName, controlValues, englishControlValues, "
        "controlValueLength",
        id, description, gameEventListener, target, handlerMethodName, controlValues, englishControlValues,
        controlValueLength);
    json.Field("quickActionGameMode", quickActionGameMode, {.enumByName = true});
  }
};

struct QuestDatabase {
  struct Tier {
    /// For whoever edits the catalogue.
    std::string name;
    std::vector<std::optional<QuestDefinition>> quests;
  };

  /// A tier's position is its index.
  std::vector<std::optional<Tier>> tiers;

  struct ResolvedQuest {
    /// Null when no tier holds the id.
    const QuestDefinition* definition = nullptr;
    int tierIndex = -1;
  };

  /// The first definition with this id, searching the tiers in order, and its tier.
  ResolvedQuest ResolveQuestById(const std::string& id) const;
  const QuestDefinition* FindById(const std::string& id) const { return ResolveQuestById(id).definition; }
  /// A new list of the tier's present definitions, empty for an index out of range.
  std::vector<QuestDefinition> GetTier(int tierIndex) const;
  int TierCount() const { return static_cast<int>(tiers.size()); }
};

}  // namespace Brackenhold::Meta::Daily
