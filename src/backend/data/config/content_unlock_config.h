// The Journey levels at which the features open.
#pragma once

#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "game/records/content_model.h"

namespace Brackenhold::Pelm::Config {

// Lists the features with their lock status and the Journey level that opens each, served through
// `ContentUnlockConfigPrefs` from the stored copy or, failing that, from the defaults built here.
struct ContentUnlockConfig {
  std::vector<Game::ContentModel> content = DefaultContent();

  static std::vector<Game::ContentModel> DefaultContent() {
    using enum Game::ContentName;
    constexpr auto kLocked = Game::ContentStatus::Locked;
    // Every feature starts locked, and the last number is its level: the shop opens at 4, quests
    // at 11. The rows are not sorted by level.
    return {
        {MarathonMode, kLocked, 10}, {Shop, kLocked, 4},       {DailyChallenge, kLocked, 2},
        {Leaderboard, kLocked, 3},   {Statistics, kLocked, 3}, {FreeGem, kLocked, 5},
        {DailyReward, kLocked, 2},   {Quests, kLocked, 11},    {AskFriend, kLocked, 30},
        {MosaicRestore, kLocked, 3}, {Spinner, kLocked, 5},    {Duels, kLocked, 2},
    };
  }

  LURBIN_JSON(content)
};

// The name also forms the preference key, so a rename loses the stored copy as well as the remote
// entry.
inline constexpr ConfigKey ContentUnlockConfigRemoteConfigKey{
    .name = "content_unlock_config", .label = "ContentUnlockConfig", .fill = kReplaceJson, .stored = kReplaceJson};
using ContentUnlockConfigPrefs = ConfigCache<ContentUnlockConfig, ContentUnlockConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
