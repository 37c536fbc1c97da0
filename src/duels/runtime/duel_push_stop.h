// The duels' pushes stopped for the run, where duels are off or locked: once a run is enough.
#pragma once

namespace Brackenhold::Duels::DuelRuntime {

void StopPushes();
bool PushesStopped();
/// For a new run.
void ResetPushStop();

}  // namespace Brackenhold::Duels::DuelRuntime
