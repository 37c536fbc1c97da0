/*
 * Carries closures from any thread to the main one through a mutex-guarded queue, and keeps a
 * per-run list of the jobs under way. A job runs on a thread of its own or, without threads, from
 * the queue itself. Both ways end in `Finish`, which the queue runs, so that the job list changes
 * on the main thread alone.
 */
#include "engine/core/workers.h"

#include <list>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

// Not per run: other threads reach these.
std::mutex postedMutex;
std::vector<std::function<void()>> posted;
std::function<void()> wakeUp;

struct Job {
  std::function<void()> work;
  std::function<void()> then;
  std::jthread thread;
};

struct WorkerState {
  bool useThreads = false;
  std::function<void(const std::function<void()>&)> inlineRunner;
  // A list, because the closures of a job hold its iterator, which must stay valid while other
  // jobs come and go.
  std::list<Job> jobs;
};

PerRun<WorkerState> state;

// Swapping the queue out frees the lock before the work runs, so that work may post again; what it
// posts waits for the next call.
std::vector<std::function<void()>> TakePosted() {
  const std::scoped_lock lock(postedMutex);
  return std::exchange(posted, {});
}

// `then` is moved out first, since erasing the job destroys it and joins its thread. That wait is
// short: posting this call was the thread's last step.
void Finish(std::list<Job>::iterator job) {
  const auto then = std::move(job->then);
  state->jobs.erase(job);
  then();
}

}  // namespace

void PostToMainThread(std::function<void()> work) {
  {
    const std::scoped_lock lock(postedMutex);
    posted.push_back(std::move(work));
  }
  Workers::WakeMainThread();
}

void Workers::Start(std::function<void()> work, std::function<void()> then) {
  const auto job = state->jobs.insert(state->jobs.end(), {std::move(work), std::move(then)});
  if (state->useThreads) {
    job->thread = std::jthread([job] {
      job->work();
      PostToMainThread([job] { Finish(job); });
    });
  } else {
    PostToMainThread([job] {
      if (state->inlineRunner) {
        state->inlineRunner(job->work);
      } else {
        job->work();
      }
      Finish(job);
    });
  }
}

void Workers::UseThreads(bool useThreads) { state->useThreads = useThreads; }

void Workers::SetInlineRunner(std::function<void(const std::function<void()>&)> run) {
  state->inlineRunner = std::move(run);
}

bool Workers::RunPostedWork() {
  const auto taken = TakePosted();
  for (const auto& work : taken) Contain(work);
  return !taken.empty();
}

bool Workers::HasPostedWork() {
  const std::scoped_lock lock(postedMutex);
  return !posted.empty();
}

void Workers::SetWakeUp(std::function<void()> wake) {
  const std::scoped_lock lock(postedMutex);
  wakeUp = std::move(wake);
}

void Workers::WakeMainThread() {
  std::function<void()> wake;
  {
    const std::scoped_lock lock(postedMutex);
    // Copied under the lock but called outside it, so that the callback may itself post without a
    // deadlock.
    wake = wakeUp;
  }
  if (wake) wake();
}

void Workers::Stop() {
  // The order matters: clearing joins the threads, which may still post their `Finish` until then.
  // Dropping the queue afterwards removes those closures, whose iterators now point at erased
  // jobs.
  state->jobs.clear();
  TakePosted();
}

}  // namespace Brackenhold::inline Engine
