// The abilities of a round: asking for one after it is paid, what it brought, and whether it has anything left to
// bring.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "engine/scene/node.h"
#include "foundation/events/game_event.h"
#include "foundation/events/game_event_listener.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game::Board {

struct HintData {
  char16_t Letter = 0;
  /// Its position in the hidden word.
  int Index = 0;
  /// The pressed button; empty for a hint restored from a save.
  Handle<Node> VFXOrigin;
};

struct RemoveLettersHintData {
  std::vector<char16_t> Letters;
  Handle<Node> VFXOrigin;
};

using GameEventHintData = GameEventGeneric<HintData>;
using GameEventRemoveLettersHintData = GameEventGeneric<RemoveLettersHintData>;
using AbilityUsedGameEvent = GameEventGeneric<ResourceType>;

// Requests. A hint's payload is where its effect starts.
inline PerRun<GameEventTransform> onTryUsingRevealLetterHint;
inline PerRun<GameEventTransform> onTryUsingRemoveLettersHint;
inline PerRun<GameEvent> onTryUsingSkipLevel;

// Results.
inline PerRun<GameEventHintData> onRevealLetterHintUsed;
inline PerRun<GameEventRemoveLettersHintData> onRemoveLettersHintUsed;
/// A use was paid for, from stock or with coins.
inline PerRun<AbilityUsedGameEvent> onAbilityUsed;

// Availability. An ability button works only while typing is on and its toggle last said yes; the hint handler
// raises both toggles again whenever typing comes back on.
inline PerRun<GameEventBool> onRevealLetterStatusToggled;
inline PerRun<GameEventBool> onRemoveLettersStatusToggled;
inline PerRun<GameEventBool> onSkipLevelStatusToggled;

}  // namespace Brackenhold::Game::Board
