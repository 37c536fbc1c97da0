// What a player can own and spend. Configuration, saves and analytics hold these numbers and names.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Game {

enum class ResourceType {
  Coin,
  Heart,
  XP,
  Hint,
  RemoveLetter,
  SkipLevel,
  MosaicWarmShard,
  MosaicBlueShard,
  MosaicGreenShard,
  MosaicNeutralShard,
  MosaicDarkShard,
  MosaicRandomShard
};
LURBIN_ENUM_NAMES(ResourceType, Coin, Heart, XP, Hint, RemoveLetter, SkipLevel, MosaicWarmShard, MosaicBlueShard,
                  MosaicGreenShard, MosaicNeutralShard, MosaicDarkShard, MosaicRandomShard);

}  // namespace Brackenhold::Game
