// The counts that must not grow as the game is played.
#pragma once

#include "engine/core/json.h"

namespace Brackenhold::Drive {

struct LiveCounts {
  int nodes = 0;
  int tweens = 0;
  int tasks = 0;
  int subscriptions = 0;
  int textures = 0;
  /// The match pollers and lobby refreshers that the matches client drives.
  int pollers = 0;

  static LiveCounts Now();

  LURBIN_JSON(nodes, tweens, tasks, subscriptions, textures, pollers)
};

/// This process's resident memory.
double ResidentMegabytes();
/// What this process's heap holds in use now: unlike resident memory, it falls when memory is freed, so that a later
/// measurement in the same process does not count memory that earlier work freed and this work took again.
double HeapMegabytes();

}  // namespace Brackenhold::Drive
