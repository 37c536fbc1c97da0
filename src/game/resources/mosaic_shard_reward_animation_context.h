// Lets the tokens of rewards that are granted together start from one centre, each in its own direction.
#pragma once

#include <map>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/per_run.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

/// One exists for as long as such a grant lasts.
class MosaicShardRewardAnimationContext {
 public:
  struct Spawn {
    Vec2 center;
    Vec2 direction;
  };

  MosaicShardRewardAnimationContext() : _outer(std::exchange(*_current, this)) {}
  MosaicShardRewardAnimationContext(const MosaicShardRewardAnimationContext&) = delete;
  MosaicShardRewardAnimationContext& operator=(const MosaicShardRewardAnimationContext&) = delete;
  ~MosaicShardRewardAnimationContext() { *_current = _outer; }

  void Set(ResourceType type, Vec2 direction) { _spawnDirections[type] = direction; }

  /// None unless `type` is being granted in a group. The first to get an answer fixes the centre.
  static std::optional<Spawn> TryGet(ResourceType type, Vec2 candidateCenter) {
    MosaicShardRewardAnimationContext* context = *_current;
    if (!context || !context->_spawnDirections.contains(type)) return std::nullopt;
    if (!context->_worldCenter) context->_worldCenter = candidateCenter;
    return Spawn{*context->_worldCenter, context->_spawnDirections[type]};
  }

 private:
  static inline PerRun<MosaicShardRewardAnimationContext*> _current;

  MosaicShardRewardAnimationContext* _outer;
  std::map<ResourceType, Vec2> _spawnDirections;
  std::optional<Vec2> _worldCenter;
};

}  // namespace Brackenhold::Game
