/*
 * Keeps one flag per run so that the backend is told to stop pushes once, until ResetPushStop
 * clears the flag.
 */
#include "duels/runtime/duel_push_stop.h"

#include "backend/matches/matches.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Duels::DuelRuntime {
namespace {

PerRun<bool> stopped;

bool& Stopped() { return *stopped; }

}  // namespace

void StopPushes() {
  if (Stopped()) return;
  Stopped() = true;
  Pelm::Matches::Matches::StopPushes();
}

bool PushesStopped() { return Stopped(); }

void ResetPushStop() { Stopped() = false; }

}  // namespace Brackenhold::Duels::DuelRuntime
