/*
 * Looks quests up in the catalogue, by id across the tiers or as one tier's list, passing over
 * tiers and quests that are absent.
 */
#include "meta/daily/quests/quest_definition.h"

namespace Brackenhold::Meta::Daily {

QuestDatabase::ResolvedQuest QuestDatabase::ResolveQuestById(const std::string& id) const {
  if (id.empty()) return {};
  for (int index = 0; index < TierCount(); ++index) {
    const auto& tier = tiers[static_cast<std::size_t>(index)];
    if (!tier) continue;
    for (const auto& quest : tier->quests) {
      // Points into the catalogue itself, so the result holds only while the tiers stay unchanged.
      if (quest && quest->id == id) return {&*quest, index};
    }
  }
  return {};
}

std::vector<QuestDefinition> QuestDatabase::GetTier(int tierIndex) const {
  std::vector<QuestDefinition> result;
  if (tierIndex < 0 || tierIndex >= TierCount()) return result;
  const auto& tier = tiers[static_cast<std::size_t>(tierIndex)];
  if (!tier) return result;
  for (const auto& quest : tier->quests) {
    if (quest) result.push_back(*quest);
  }
  return result;
}

}  // namespace Brackenhold::Meta::Daily
