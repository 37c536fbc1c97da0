// Work that takes more than one frame. A task starts at once, runs on the main thread and can be awaited by many.
//
// A task that is a member of a component (or of any shared-owned object) keeps that object's memory to its end, so
// it runs on after its screen is gone: test `IsAlive()` after a wait where that matters. A task that is a member of
// any other `Object` ends as cancelled when it would resume after the object's end.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/delegate.h"

namespace Brackenhold::inline Engine {

template <class T = void>
class Task;

namespace Detail {

struct TaskState {
  bool done = false;
  std::exception_ptr error;
  std::vector<Callback> waiters;
  /// The tasks that an all-of or first-of waits for: a wait ends unfinished when nobody holds it.
  std::vector<std::shared_ptr<TaskState>> inputs;

  /// Marks the task done and runs its waiters, inside this call.
  void Finish();
};

template <class T>
struct TaskResult : TaskState {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

template <class T>
class TaskPromise;

}  // namespace Detail

/// A task of any result type. A default one is empty: false, and done.
class AnyTask {
 public:
  AnyTask() = default;

  explicit operator bool() const { return _state != nullptr; }
  bool IsDone() const { return !_state || _state->done; }
  bool IsRunning() const { return !IsDone(); }
  bool Succeeded() const { return IsDone() && !Error(); }
  std::exception_ptr Error() const { return _state ? _state->error : nullptr; }
  bool operator==(const AnyTask&) const = default;

  /// Calls `callback` when the task ends in any way, or at once when it has.
  void OnDone(Callback callback) const;

  /// Lets the task run with nobody waiting; a failure is logged.
  void Forget() const;

 protected:
  explicit AnyTask(std::shared_ptr<Detail::TaskState> state) : _state(std::move(state)) {}
  void ThrowUnlessSucceeded() const;

  std::shared_ptr<Detail::TaskState> _state;

 private:
  friend Task<void> WhenAll(const std::vector<AnyTask>& tasks);
  friend Task<int> WhenAny(const std::vector<AnyTask>& tasks);
};

template <class T>
class [[nodiscard]] Task : public AnyTask {
 public:
  using promise_type = Detail::TaskPromise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<Detail::TaskResult<T>> state) : AnyTask(std::move(state)) {}

  /// The result of a task that is done; throws what the task threw. A value that cannot be copied is moved out.
  T Result() const {
    ThrowUnlessSucceeded();
    if constexpr (!std::is_void_v<T>) {
      if (!_state) Detail::ThrowEmptyHandle();
      auto& value = static_cast<Detail::TaskResult<T>&>(*_state).value;
      if constexpr (std::is_copy_constructible_v<T>) {
        return *value;
      } else {
        return std::move(*value);
      }
    }
  }
};

/// Turns a callback into a task. Copies share one task, and only the first outcome counts.
template <class T = void>
class TaskSource {
 public:
  Task<T> GetTask() const { return Task<T>(_state); }
  bool IsDone() const { return _state->done; }

  /// Takes the value, or nothing for `void`. The waiters run inside this call.
  template <class... Value>
  void SetResult(Value&&... value) const {
    if (IsDone()) return;
    _state->value.emplace(std::forward<Value>(value)...);
    std::shared_ptr(_state)->Finish();
  }

  void SetError(std::exception_ptr error) const {
    if (IsDone()) return;
    _state->error = std::move(error);
    std::shared_ptr(_state)->Finish();
  }

  void SetCanceled() const { SetError(std::make_exception_ptr(OperationCanceled())); }

 private:
  std::shared_ptr<Detail::TaskResult<T>> _state = std::make_shared<Detail::TaskResult<T>>();
};

/// Ends when all have ended; fails with the failure of the first in the list that failed.
Task<> WhenAll(const std::vector<AnyTask>& tasks);

/// Gives the index of the first to end, in whatever way. The others run on.
Task<int> WhenAny(const std::vector<AnyTask>& tasks);

/// Tasks that have started and not ended.
int LiveTaskCount();

/// For the runtime: unwinds every waiting task without resuming it.
void AbandonAllTasks();

namespace Detail {

/// One link of the values that flow down a chain of awaits.
struct FlowValue {
  const void* key;
  std::shared_ptr<const void> value;
  std::shared_ptr<const FlowValue> outer;
};

std::shared_ptr<const FlowValue>& CurrentFlow();

class TaskPromiseBase : public Object {
 public:
  ~TaskPromiseBase() override;

  std::suspend_never initial_suspend() const noexcept { return {}; }
  void unhandled_exception() { _state->error = std::current_exception(); }

  struct FinalAwaiter : std::suspend_always {
    TaskPromiseBase* promise;
    void await_suspend(std::coroutine_handle<>) const noexcept { promise->End(); }
  };
  FinalAwaiter final_suspend() noexcept { return {{}, this}; }

  template <class T>
  struct Awaiter {
    TaskPromiseBase* promise;
    Task<T> task;

    bool await_ready() const { return task.IsDone(); }
    void await_suspend(std::coroutine_handle<>) const { promise->SuspendUntil(task); }
    T await_resume() const { return task.Result(); }
  };

  template <class T>
  Awaiter<T> await_transform(Task<T> task) {
    return {this, std::move(task)};
  }

  void Abandon() { _frame.destroy(); }

 protected:
  explicit TaskPromiseBase(std::shared_ptr<TaskState> state);

  template <class Self>
  void BelongTo(Self& self) {
    if constexpr (requires { self.weak_from_this(); }) _keptAlive = self.weak_from_this().lock();
    if constexpr (std::derived_from<Self, Object>) {
      if (!_keptAlive) _owner = self.GetLife();
    }
  }

  std::shared_ptr<TaskState> _state;
  std::coroutine_handle<> _frame;

 private:
  void SuspendUntil(const AnyTask& task);
  void Resume();
  void End();

  std::shared_ptr<const void> _keptAlive;
  std::shared_ptr<const Life> _owner;
  /// While the task runs, the flow of whoever started or resumed it; while it waits, its own.
  std::shared_ptr<const FlowValue> _otherFlow;
};

template <class T>
class TaskReturn : public TaskPromiseBase {
 public:
  void return_value(T value) { static_cast<TaskResult<T>&>(*_state).value.emplace(std::move(value)); }

 protected:
  using TaskPromiseBase::TaskPromiseBase;
};

template <>
class TaskReturn<void> : public TaskPromiseBase {
 public:
  void return_void() const {}

 protected:
  using TaskPromiseBase::TaskPromiseBase;
};

template <class T>
class TaskPromise final : public TaskReturn<T> {
 public:
  TaskPromise() : TaskReturn<T>(std::make_shared<TaskResult<T>>()) {}

  /// The compiler passes a member coroutine's object first.
  template <class Self, class... Parameters>
  explicit TaskPromise(Self& self, Parameters&...) : TaskPromise() {
    this->BelongTo(self);
  }

  Task<T> get_return_object() {
    this->_frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
    return Task<T>(std::static_pointer_cast<TaskResult<T>>(this->_state));
  }
};

}  // namespace Detail

/// A value that a task sets for itself and for all it calls and awaits from then on. Its caller never sees it.
template <class T>
class FlowLocal {
 public:
  /// Call it inside a task.
  void Set(T value) const {
    auto& flow = Detail::CurrentFlow();
    flow = std::make_shared<const Detail::FlowValue>(this, std::make_shared<const T>(std::move(value)), flow);
  }

  /// Null when no task of this chain has set it.
  const T* Get() const {
    for (const auto* link = Detail::CurrentFlow().get(); link; link = link->outer.get()) {
      if (link->key == this) return static_cast<const T*>(link->value.get());
    }
    return nullptr;
  }
};

}  // namespace Brackenhold::inline Engine
