// A script that runs over several frames for a component, and stops where it stands when its node is deactivated.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/waits.h"

namespace Brackenhold::inline Engine {

class RunningRoutine;

/// Does nothing until it is given to `Component::StartRoutine` or awaited by another routine. It can await any
/// task, so also the waits of waits.h.
///
///   Routine Blink() { Show(); co_await Delay(0.5); Hide(); }
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
  }
  ~Routine() {
    if (_frame) _frame.destroy();
  }

 private:
  friend class RunningRoutine;

  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

/// A started routine. Its handle reads as empty once it has ended or was stopped.
class RunningRoutine final : public Object, public std::enable_shared_from_this<RunningRoutine> {
 public:
  explicit RunningRoutine(Routine routine) : _routine(std::move(routine)) {}

  void Start();
  /// From inside the routine itself, it takes effect at the next wait.
  void Stop();
  void ResumeAfter(const AnyTask& task, std::coroutine_handle<> frame);

 private:
  void Resume(std::coroutine_handle<> frame);

  Routine _routine;
  bool _isExecuting = false;
};

using RoutineHandle = Handle<RunningRoutine>;

class Routine::promise_type {
 public:
  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() { _error = std::current_exception(); }

  struct ReturnToCaller : std::suspend_always {
    std::coroutine_handle<> await_suspend(Frame frame) const noexcept {
      return frame.promise().UnlessStopped(frame.promise()._caller);
    }
  };
  ReturnToCaller final_suspend() const noexcept { return {}; }

  template <class T>
  struct TaskAwaiter {
    RunningRoutine* running;
    Task<T> task;

    bool await_ready() const { return running->IsAlive() && task.IsDone(); }
    void await_suspend(Frame frame) const { running->ResumeAfter(task, frame); }
    T await_resume() const { return task.Result(); }
  };

  template <class T>
  TaskAwaiter<T> await_transform(Task<T> task) {
    return {_running, std::move(task)};
  }

  struct NestedAwaiter {
    Routine nested;

    bool await_ready() const { return !nested._frame; }
    std::coroutine_handle<> await_suspend(Frame caller) const;
    void await_resume() const;
  };

  NestedAwaiter await_transform(Routine nested) { return {std::move(nested)}; }

 private:
  friend class RunningRoutine;

  std::coroutine_handle<> UnlessStopped(std::coroutine_handle<> next) const {
    return next && _running->IsAlive() ? next : std::noop_coroutine();
  }

  RunningRoutine* _running = nullptr;
  std::coroutine_handle<> _caller;
  std::exception_ptr _error;
};

}  // namespace Brackenhold::inline Engine
