// What tasks and routines wait for. A wait that nobody holds any more is dropped, and its condition is not asked again.
// Waits end after the frame's ticks, in the order they began; a cancelled one throws `OperationCanceled` then.
#pragma once

#include <functional>

#include "engine/core/task.h"

namespace Brackenhold::inline Engine {

Task<> NextFrame(CancellationToken token = {});

/// A later frame whose work so far leaves room, for work that can wait a little, such as readying what the player
/// may open next. A frame has no room when it is passed over (it readies a scene, takes what came back meanwhile, or
/// carries on work of several frames), when it took finished work or the network's answers (what they resumed goes on
/// in the frame, however little it has taken so far), when a step of such work already began in it, or once its work
/// so far has taken half a millisecond. The step that has waited longest goes first. After 30 frames without room
/// (half a second) the step goes ahead anyway, so that the work is done when wanted.
Task<> NextFrameWithRoom();
/// A later frame that the runtime does not pass over, whatever its work so far: for a step that must not fall in a
/// frame that readies a scene or takes what came back meanwhile, but need not wait behind the network's answers.
Task<> NextFrameNotPassedOver();
/// This frame has no room, whatever its work has taken so far (a frame that readies a scene).
void PassOverThisFrame();
/// The next frame has no room either: for work that goes on in it, since a step that waited for room before that
/// work resumes first and would otherwise find the frame still young.
void PassOverNextFrame();

/// Ends once this frame is laid out, before it is drawn.
Task<> EndOfFrame();

/// Scaled time. Even a delay of 0 lasts until the next frame.
Task<> Delay(double seconds, CancellationToken token = {});
Task<> DelayRealtime(double seconds, CancellationToken token = {});

/// Asks `condition` now and then once a frame.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
/// The same, for `realSeconds` of real time at most: true when the condition held in time.
Task<bool> WaitUntil(std::function<bool()> condition, double realSeconds, CancellationToken token = {});

/// For the runtime.
void StepWaits();
/// Real seconds until a delay may end: 0 for one that ends at the next frame, infinite when none waits. Conditions
/// are left out, since only asking them tells.
double SecondsUntilADelayEnds();
/// Whether a condition waits to be asked in a later frame.
bool HasConditionsWaiting();
void StepEndOfFrameWaits();

}  // namespace Brackenhold::inline Engine
