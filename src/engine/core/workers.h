// Slow work away from the main thread, and the way back to it.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/task.h"

namespace Brackenhold::inline Engine {

/// Runs `work` at the start of the next frame. With `Workers::WakeMainThread`, the only engine call that any thread
/// may make.
void PostToMainThread(std::function<void()> work);

namespace Workers {

/// Runs `work` on a worker, then `then` on the main thread.
void Start(std::function<void()> work, std::function<void()> then);

/// For the runtime. Without threads, work runs at the start of the next frame, so that every run is the same.
void UseThreads(bool useThreads);
/// For the driver, which measures the main thread's frames: without threads, what a worker would do runs inside
/// `run`, which may time it apart from the frame. Empty runs it plainly.
void SetInlineRunner(std::function<void(const std::function<void()>& work)> run);
/// Whether anything was posted.
bool RunPostedWork();
bool HasPostedWork();
/// For the platform, whose loop may be waiting for input: `wake` is called, on the posting thread, after each post.
void SetWakeUp(std::function<void()> wake);
/// For threads whose results the main thread takes in a frame of its own accord: ends the platform's wait. Any
/// thread may call it.
void WakeMainThread();
/// Waits for running work and drops all that was posted.
void Stop();

}  // namespace Workers

/// Runs `work` on a worker and gives its result or its exception. It must own what it uses and leave the engine alone.
template <class F, class Result = std::invoke_result_t<F&>>
Task<Result> RunOnWorker(F work) {
  const auto state = std::make_shared<Detail::TaskResult<Result>>();
  Workers::Start(
      [result = state.get(), job = std::move(work)]() mutable {
        try {
          if constexpr (std::is_void_v<Result>) {
            job();
          } else {
            result->value.emplace(job());
          }
        } catch (...) {
          result->error = std::current_exception();
        }
      },
      [state] { state->Finish(); });
  return Task<Result>(state);
}

}  // namespace Brackenhold::inline Engine
