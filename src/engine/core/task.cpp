/*
 * Runs coroutine tasks and the waits that combine them. A promise lists itself as live for as long
 * as its frame exists; an await queues Resume on the awaited task, and the end of a task destroys
 * its frame and then runs its waiters. WhenAll and WhenAny have no frame: callbacks on their
 * inputs finish them. Those callbacks hold them weakly, so such a wait is dropped with its last
 * holder unless Forget keeps it.
 */
#include "engine/core/task.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

struct Tasks {
  std::vector<Detail::TaskPromiseBase*> live;
  /// Forgotten waits and all-ofs, which would otherwise be dropped with their last holder.
  std::vector<AnyTask> forgotten;
  std::shared_ptr<const Detail::FlowValue> flow;
};

PerRun<Tasks> tasksOfRun;

void LogUnlessCanceled(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
    return;
  } catch (...) {
    Log::Exception(error);
  }
}

void FinishWhenAllAreDone(Detail::TaskState& all) {
  if (all.done || !std::ranges::all_of(all.inputs, [](const auto& input) { return input->done; })) return;
  const auto failed = std::ranges::find_if(all.inputs, [](const auto& input) { return input->error != nullptr; });
  if (failed != all.inputs.end()) all.error = (*failed)->error;
  all.Finish();
}

}  // namespace

void Detail::TaskState::Finish() {
  done = true;
  inputs.clear();
  // The list is taken out first, so a waiter that reaches this task again cannot disturb the loop;
  // done is already set, so a new OnDone calls back at once.
  for (const Callback& waiter : std::exchange(waiters, {})) Contain(waiter);
}

void AnyTask::OnDone(Callback callback) const {
  if (IsDone()) return callback();
  std::erase_if(_state->waiters, [](const Callback& waiter) { return !waiter; });
  _state->waiters.push_back(std::move(callback));
}

void AnyTask::Forget() const {
  if (IsDone()) return LogUnlessCanceled(Error());
  tasksOfRun->forgotten.push_back(*this);
  // A raw pointer is enough, as the forgotten list holds the state; a shared one would make the
  // state own itself through its waiters.
  OnDone(Callback::Unowned([state = _state.get()] {
    LogUnlessCanceled(state->error);
    std::erase_if(tasksOfRun->forgotten, [state](const AnyTask& task) { return task._state.get() == state; });
  }));
}

void AnyTask::ThrowUnlessSucceeded() const {
  if (!IsDone()) throw std::logic_error("Asked a running task for its result");
  if (Error()) std::rethrow_exception(Error());
}

Task<> WhenAll(const std::vector<AnyTask>& tasks) {
  const auto all = std::make_shared<Detail::TaskResult<void>>();
  // All inputs are gathered before the first OnDone. A task that is already done calls back at
  // once, and with a partial list that would end the wait too early.
  for (const AnyTask& task : tasks) {
    if (task) all->inputs.push_back(task._state);
  }
  const auto check = Callback::Unowned([weak = std::weak_ptr(all)] {
    if (const auto state = weak.lock()) FinishWhenAllAreDone(*state);
  });
  for (const AnyTask& task : tasks) task.OnDone(check);
  // With an empty list no callback runs, and this call is what finishes the task.
  check();
  return Task<>(all);
}

Task<int> WhenAny(const std::vector<AnyTask>& tasks) {
  const auto first = std::make_shared<Detail::TaskResult<int>>();
  // A finished or empty task calls back inside OnDone, which ends the loop: if tasks 1 and 2 are
  // both done already, the result is 1.
  for (int index = 0; index < std::ssize(tasks) && !first->done; ++index) {
    first->inputs.push_back(tasks[index]._state);
    tasks[index].OnDone(Callback::Unowned([weak = std::weak_ptr(first), index] {
      const auto state = weak.lock();
      if (!state || state->done) return;
      state->value = index;
      state->Finish();
    }));
  }
  return Task<int>(first);
}

// Counts coroutines only; a TaskSource or a combined wait has no promise in the list.
int LiveTaskCount() { return static_cast<int>(tasksOfRun->live.size()); }

// Destroying a frame also destroys its promise, which takes itself off the live list, so the loop
// ends. Finish is not called, so no waiter runs.
void AbandonAllTasks() {
  while (!tasksOfRun->live.empty()) tasksOfRun->live.back()->Abandon();
  tasksOfRun->forgotten.clear();
}

namespace Detail {

std::shared_ptr<const FlowValue>& CurrentFlow() { return tasksOfRun->flow; }

TaskPromiseBase::TaskPromiseBase(std::shared_ptr<TaskState> state)
    : _state(std::move(state)), _otherFlow(CurrentFlow()) {
  tasksOfRun->live.push_back(this);
}

TaskPromiseBase::~TaskPromiseBase() { std::erase(tasksOfRun->live, this); }

void TaskPromiseBase::SuspendUntil(const AnyTask& task) {
  // Gives the flow back to whoever started or resumed this task before control returns there;
  // Resume swaps the task's own in again.
  std::swap(CurrentFlow(), _otherFlow);
  task.OnDone({this, &TaskPromiseBase::Resume});
}

void TaskPromiseBase::Resume() {
  std::swap(CurrentFlow(), _otherFlow);
  // With its owner gone the body is not entered again: the frame is destroyed where it waits, and
  // the waiters see a cancellation.
  if (!_owner || _owner->alive) return _frame.resume();
  _state->error = std::make_exception_ptr(OperationCanceled());
  End();
}

void TaskPromiseBase::End() {
  CurrentFlow() = _otherFlow;
  // Destroying the frame destroys this promise too, so the state is copied out first and no member
  // may be used afterwards. The coroutine's locals are gone before a waiter runs.
  const auto state = _state;
  _frame.destroy();
  state->Finish();
}

}  // namespace Detail
}  // namespace Brackenhold::inline Engine
