// The shipped quest catalogue and the streak's milestone rewards, and the listeners that the quests follow.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "meta/daily/quests/manager/quest_subscription.h"
#include "meta/daily/quests/quest_definition.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Daily {

struct QuestCatalogue {
  QuestDatabase database;
  std::vector<Meta::Shop::RewardDefinition> milestoneRewards;
};

/// Reads the catalogue that ships with the game; a fault in it is the build's, so it throws `std::runtime_error`
/// naming it.
QuestCatalogue LoadQuestCatalogue();
/// The same from a text, for tests.
QuestCatalogue ParseQuestCatalogue(std::string_view text);
/// What the catalogue must hold for the quest screens: three tiers with quests, the refreshable one with two at
/// least, unique ids, targets of at least 1, known handlers and listeners. Empty when it does.
std::vector<std::string> ValidateQuestCatalogue(const QuestCatalogue& catalogue, const QuestListeners& listeners);

/// Adds to `node` a listener for every game event that quests follow, and names them.
QuestListeners AddQuestListeners(Node& node);

}  // namespace Brackenhold::Meta::Daily
