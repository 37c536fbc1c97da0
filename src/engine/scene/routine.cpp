/*
 * Drives a routine from wait to wait, resuming whichever nested frame is waiting, while errors and
 * completion are read from the outermost one.
 */
#include "engine/scene/routine.h"

#include "engine/core/log.h"

namespace Brackenhold::inline Engine {

void RunningRoutine::Start() {
  if (!_routine._frame) return Stop();
  _routine._frame.promise()._running = this;
  Resume(_routine._frame);
}

void RunningRoutine::Stop() {
  EndLife();
  // A frame must not be destroyed while it executes; Resume() calls Stop() again once it is
  // suspended.
  if (!_isExecuting) _routine = {};
}

void RunningRoutine::ResumeAfter(const AnyTask& task, std::coroutine_handle<> frame) {
  task.OnDone({this, [this, frame] { Resume(frame); }});
}

void RunningRoutine::Resume(std::coroutine_handle<> frame) {
  // The routine's own code may drop the last other reference.
  const auto keptAlive = shared_from_this();
  _isExecuting = true;
  frame.resume();
  _isExecuting = false;
  if (const auto& error = _routine._frame.promise()._error) Log::Exception(error);
  if (_routine._frame.done() || !IsAlive()) Stop();
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Frame caller) const {
  promise_type& promise = nested._frame.promise();
  promise._running = caller.promise()._running;
  promise._caller = caller;
  return promise.UnlessStopped(nested._frame);
}

void Routine::promise_type::NestedAwaiter::await_resume() const {
  // Hands a nested routine's exception to the awaiting one, which can catch it.
  if (nested._frame && nested._frame.promise()._error) std::rethrow_exception(nested._frame.promise()._error);
}

}  // namespace Brackenhold::inline Engine
