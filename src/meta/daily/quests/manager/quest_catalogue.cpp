/*
 * Turns the shipped JSON text into the quest database and the milestone rewards, and ties listener
 * names to game events. Private entry types mirror the layout of the text and are converted once
 * into the definitions the quests run on. Validation needs both the parsed catalogue and the
 * listener map, so it comes after the other two steps.
 */
#include "meta/daily/quests/manager/quest_catalogue.h"

#include <set>
#include <stdexcept>

#include "engine/core/json.h"
#include "engine/storage/files.h"
#include "foundation/sharing/share_request_data.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/level_events.h"
#include "game/progress/progression_events.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_events.h"
#include "meta/daily/quests/manager/quest_handlers.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Meta::Shop::RewardDefinition;

struct RewardEntry {
  Game::ResourceType resource = Game::ResourceType::Coin;
  int amount = 1;
  /// Minutes of an unlimited period instead of an amount, when above 0.
  int unlimitedMinutes = 0;

  // With 30 minutes the reward becomes an unlimited period of 30, and the amount is still passed
  // on, as 1 by default.
  RewardDefinition ToReward() const {
    RewardDefinition reward{.Resource = &Game::DefinitionOf(resource),
                            .isUnlimitedPeriod = unlimitedMinutes > 0,
                            .unlimitedPeriodInMinutes = unlimitedMinutes,
                            .amount = amount};
    reward.Validate();
    return reward;
  }

  void MapJson(JsonMapper& json) {
    // A missing resource has to fail, because the Coin default would otherwise stand in for it
    // unnoticed.
    json.Field("resource", resource, {.enumByName = true, .required = true});
    json.Fields("amount, unlimitedMinutes", amount, unlimitedMinutes);
  }
};

/// A definition as the catalogue writes it, with rewards by resource name.
struct QuestEntry : QuestDefinition {
  // Kept apart from the base's `rewards`, which holds finished definitions; `Definition` fills
  // that one from these.
  std::vector<RewardEntry> rewardEntries;

  void MapJson(JsonMapper& json) {
    json.Field("rewards", rewardEntries);
    QuestDefinition::MapJson(json);
  }
};

struct TierEntry {
  std::string name;
  std::vector<QuestEntry> quests;
  LURBIN_JSON(name, quests)
};

struct CatalogueFile {
  std::vector<TierEntry> tiers;
  std::vector<RewardEntry> milestoneRewards;
  LURBIN_JSON(tiers, milestoneRewards)
};

std::vector<RewardDefinition> Rewards(const std::vector<RewardEntry>& entries) {
  std::vector<RewardDefinition> rewards;
  for (const auto& entry : entries) rewards.push_back(entry.ToReward());
  return rewards;
}

QuestDefinition Definition(const QuestEntry& entry) {
  // Copying into the base type drops the entries on purpose. The finished rewards sit behind a
  // shared pointer, so copies of the definition share one list.
  QuestDefinition definition = entry;
  definition.rewards = std::make_shared<std::vector<RewardDefinition>>(Rewards(entry.rewardEntries));
  return definition;
}

// The event's argument types choose the listener's type, so a call needs only a name and an event.
template <class... Args>
void AddListener(QuestListeners& listeners, Node& node, std::string name, GameEventOf<Args...>& event) {
  auto& listener = node.Add<GameEventListenerOf<Args...>>(event);
  listeners.emplace(name, MakeQuestListener(listener, name));
}

}  // namespace

// Tiers keep the order of the text, and that position is the tier index which validation, the
// daily pick and a refresh use.
QuestCatalogue ParseQuestCatalogue(std::string_view text) {
  const auto file = FromJsonText<CatalogueFile>(text);
  QuestCatalogue catalogue{.milestoneRewards = Rewards(file.milestoneRewards)};
  for (const auto& tier : file.tiers) {
    QuestDatabase::Tier built{.name = tier.name};
    for (const auto& quest : tier.quests) built.quests.emplace_back(Definition(quest));
    catalogue.database.tiers.emplace_back(std::move(built));
  }
  return catalogue;
}

QuestCatalogue LoadQuestCatalogue() {
  const Path path = Files::Shipped("quests/quests.json");
  const auto text = Files::TryRead(path);
  if (!text) throw std::runtime_error("The quest catalogue is missing: " + path.string());
  try {
    return ParseQuestCatalogue(*text);
  } catch (const JsonError& error) {
    throw std::runtime_error(std::string("The quest catalogue cannot be read: ") + error.what());
  }
}

// Gathers all faults instead of stopping at the first, so one run shows everything to repair.
std::vector<std::string> ValidateQuestCatalogue(const QuestCatalogue& catalogue, const QuestListeners& listeners) {
  std::vector<std::string> faults;
  const QuestDatabase& database = catalogue.database;
  if (database.TierCount() != 3) faults.push_back("the catalogue needs exactly three tiers");
  for (int index = 0; index < database.TierCount(); ++index) {
    const std::size_t count = database.GetTier(index).size();
    if (count == 0) faults.push_back(fmt::format("tier {} is empty", index));
    // A refresh must find a different quest in the tier, which a single one cannot offer. An empty
    // third tier reports this fault and the one above.
    if (index == 2 && count < 2) faults.push_back("the refreshable tier needs two quests at least");
  }
  // One set spans all tiers, because quests are later looked up by id without a tier: an id in
  // tiers 0 and 2 is reported at its second place.
  std::set<std::string, std::less<>> ids;
  for (int index = 0; index < database.TierCount(); ++index) {
    for (const auto& quest : database.GetTier(index)) {
      if (quest.id.empty() || !ids.insert(quest.id).second) faults.push_back("a missing or repeated id: " + quest.id);
      if (quest.target < 1) faults.push_back(quest.id + ": a target below 1");
      if (!FindQuestHandler(quest.handlerMethodName))
        faults.push_back(quest.id + ": no handler " + quest.handlerMethodName);
      if (!listeners.contains(quest.gameEventListener))
        faults.push_back(quest.id + ": no listener " + quest.gameEventListener);
      if (quest.quickActionGameMode == Game::GameMode::None) faults.push_back(quest.id + ": no quick action");
    }
  }
  return faults;
}

// The names are what a quest's `gameEventListener` must spell exactly. The quest's handler must
// also take the payload of that event, since it ignores other types.
QuestListeners AddQuestListeners(Node& node) {
  QuestListeners listeners;
  AddListener(listeners, node, "LevelFinished", *Game::finishLevelGameEvent);
  AddListener(listeners, node, "GuessAccepted", *Game::onSubmitWord);
  AddListener(listeners, node, "XpApplied", *Game::progressionXpAppliedGameEvent);
  AddListener(listeners, node, "GameResultShared", *onGameResultShared);
  AddListener(listeners, node, "RewardClaimed", *Meta::Shop::claimRewardGameEvent);
  AddListener(listeners, node, "ResourcesConsumed", *Game::onResourcesConsumedEvent);
  AddListener(listeners, node, "RemoveLettersHintUsed", *Game::Board::onRemoveLettersHintUsed);
  AddListener(listeners, node, "RevealLetterHintUsed", *Game::Board::onRevealLetterHintUsed);
  return listeners;
}

}  // namespace Brackenhold::Meta::Daily
