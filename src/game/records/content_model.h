// A feature of the game and the Journey level at which it opens.
#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Game {

enum class ContentName {
  None,
  MarathonMode,
  DailyChallenge,
  Shop,
  Leaderboard,
  Quests,
  Statistics,
  FreeGem,
  DailyReward,
  AskFriend,
  MosaicRestore,
  Spinner,
  Duels
};
LURBIN_ENUM_NAMES(ContentName, None, MarathonMode, DailyChallenge, Shop, Leaderboard, Quests, Statistics, FreeGem,
                  DailyReward, AskFriend, MosaicRestore, Spinner, Duels);

/// `Locked` opens at its level, `Unlocked` is open from the start, and the other two never open.
enum class ContentStatus { None, Locked, Unlocked, ComingSoon };
LURBIN_ENUM_NAMES(ContentStatus, None, Locked, Unlocked, ComingSoon);

struct ContentModel {
  Game::ContentName ContentName = Game::ContentName::None;
  Game::ContentStatus ContentStatus = Game::ContentStatus::None;
  int LevelToUnlock = 0;

  bool operator==(const ContentModel&) const = default;

  LURBIN_JSON(ContentName, ContentStatus, LevelToUnlock)
};

struct Contents {
  std::vector<ContentModel> content;
};

}  // namespace Brackenhold::Game
