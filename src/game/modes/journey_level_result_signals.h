// Signals around the result of a Journey level, for offers and prompts that wait for such a moment.
#pragma once

#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Game {

struct JourneyLevelResultContext {
  int JourneyLevel = 0;
  bool IsWin = false;
};

class JourneyLevelResultSignals {
 public:
  /// The win view or the fail view has been asked to show.
  static inline PerRun<Event<JourneyLevelResultContext>> OnResultPresented;
  /// The player left the win view of this level.
  static inline PerRun<Event<int>> OnWinActionCompleted;

  static void Raise(int journeyLevel, bool isWin) { OnResultPresented->Raise({journeyLevel, isWin}); }
  static void RaiseWinActionCompleted(int journeyLevel) { OnWinActionCompleted->Raise(journeyLevel); }

  /// Wins since the board was last opened for the Journey.
  static int CompletedWinsThisSession() { return *_wins; }
  static void StartSession() { *_wins = 0; }
  static void RegisterCompletedWin() { ++*_wins; }

 private:
  static inline PerRun<int> _wins;
};

}  // namespace Brackenhold::Game
