// Asking running work to stop.
#pragma once

#include <memory>
#include <stdexcept>

#include "engine/core/event.h"

namespace Brackenhold::inline Engine {

/// How cancelled work ends. A forgotten task that ends with it logs nothing.
class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

/// What the work holds. A default token is never cancelled.
class CancellationToken {
 public:
  bool IsCanceled() const { return _state && _state->canceled; }
  void ThrowIfCanceled() const {
    if (IsCanceled()) throw OperationCanceled();
  }

  /// Calls `callback` on cancellation, or at once when that has happened.
  void OnCanceled(Callback callback) const;

 private:
  friend class CancellationSource;

  struct State {
    bool canceled = false;
    Event<> onCanceled;
  };

  std::shared_ptr<State> _state;
};

/// What the one who may cancel holds. Copies share their state; assign a new source to start afresh.
class CancellationSource {
 public:
  CancellationSource();
  /// A source that is also cancelled by `parent`.
  explicit CancellationSource(const CancellationToken& parent);

  const CancellationToken& Token() const { return _token; }
  bool IsCanceled() const { return _token.IsCanceled(); }
  void Cancel() const { Cancel(_token._state); }

 private:
  static void Cancel(const std::shared_ptr<CancellationToken::State>& state);

  CancellationToken _token;
};

}  // namespace Brackenhold::inline Engine
