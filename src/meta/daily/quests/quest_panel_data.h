// What the quest screens hand their small panels: the streak's rewards to claim, the price of another epic quest,
// and the streak's rewards to look at.
#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Daily {

/// For "ClaimQuestStreakRewardView".
struct QuestClaimViewData {
  std::vector<Meta::Shop::RewardDefinition> rewards;
  /// Grants the rewards; may be missing.
  Callback onClaimed;
};

/// For "QuestRefreshView".
struct QuestRefreshViewData {
  /// Replaces the quest once it is paid for.
  Callback referesh;
  /// In coins.
  int cost = 0;
};

/// For the toast "QuestInGameNotifView": a quest that moved on, from where it stood before.
struct QuestInGameNotiffPopupData {
  float hideDelay = 0.5f;
  QuestData questData;
  Delegate<std::string> onNotifComplete;
  /// 0 for a completion.
  float startProgress = 0;
};

/// For "QuestPrizeInfoView".
struct QuestPrizeViewData {
  std::vector<Meta::Shop::RewardDefinition> milestoneRewards;
};

}  // namespace Brackenhold::Meta::Daily
