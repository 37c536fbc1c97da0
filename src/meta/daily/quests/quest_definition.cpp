#include "meta/daily/quests/quest_definition.h"

namespace Brackenhold::Meta::Daily {

namespace {

struct Found {
  const QuestDefinition* definition = nullptr;
  int tierIndex = -1;
};

Found Find(const QuestDatabase& database, const std::string& id) {
  if (id.empty()) return {};
  for (int index = 0; index < database.TierCount(); ++index) {
    const auto& tier = database.tiers[static_cast<std::size_t>(index)];
    if (!tier) continue;
    for (const auto& quest : tier->quests) {
      if (quest && quest->id == id) return {&*quest, index};
    }
  }
  return {};
}

}  // namespace

const QuestDefinition* QuestDatabase::FindById(const std::string& id) const { return Find(*this, id).definition; }

std::optional<int> QuestDatabase::TierOf(const std::string& id) const {
  const Found found = Find(*this, id);
  return found.definition ? std::optional(found.tierIndex) : std::nullopt;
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
