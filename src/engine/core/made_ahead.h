// A value made once, by a worker ahead of its first reader or else by that reader: a shipped table that the start
// would otherwise read and parse in its first frame.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/task.h"
#include "engine/core/workers.h"

namespace Brackenhold::inline Engine {

/// Whichever comes first makes it: a worker that `MakeOnWorker` starts, or the first reader, which then waits for that
/// worker or makes it itself. `make` may run on either thread, so it owns what it uses and leaves the engine alone; a
/// value that fails to be made is left empty, and its error waits for the main thread, which the engine's log wants.
template <class T>
class MadeAhead {
 public:
  explicit MadeAhead(std::function<T()> make) : _state(std::make_shared<State>(std::move(make))) {}

  /// Ends on the main thread once it is made, or at once when it is.
  Task<> MakeOnWorker() const {
    if (!IsMade()) return RunOnWorker([state = _state] { state->Make(); });
    const TaskSource<> made;
    made.SetResult();
    return made.GetTask();
  }

  /// Hands the error, if making it failed, to `report` the first time it is read: called on the main thread only.
  template <class Report>
  const T& Get(Report report) const {
    _state->Make();
    if (!_state->error.empty()) report(std::exchange(_state->error, {}));
    return *_state->value;
  }

  bool IsMade() const { return _state->isMade; }

 private:
  struct State {
    explicit State(std::function<T()> make) : make(std::move(make)) {}

    void Make() {
      std::call_once(once, [this] {
        try {
          value.emplace(make());
        } catch (const std::exception& failure) {
          value.emplace();
          error = failure.what();
        }
        isMade = true;
      });
    }

    std::function<T()> make;
    std::once_flag once;
    std::optional<T> value;
    std::string error;
    std::atomic<bool> isMade = false;
  };

  std::shared_ptr<State> _state;
};

}  // namespace Brackenhold::inline Engine
