/*
 * A source and its tokens share one flag and its callbacks.
 */
#include "engine/core/cancellation.h"

#include <utility>

namespace Brackenhold::inline Engine {

void CancellationToken::OnCanceled(Callback callback) const {
  if (IsCanceled()) {
    callback();
  } else if (_state) {
    _state->onCanceled.Add(std::move(callback));
  }
}

CancellationSource::CancellationSource() { _token._state = std::make_shared<CancellationToken::State>(); }

CancellationSource::CancellationSource(const CancellationToken& parent) : CancellationSource() {
  // The weak pointer keeps a parent from holding a finished child's state alive.
  parent.OnCanceled(Callback::Unowned([state = std::weak_ptr(_token._state)] { Cancel(state.lock()); }));
}

void CancellationSource::Cancel(const std::shared_ptr<CancellationToken::State>& state) {
  // The flag rises before the callbacks run, so one that cancels again returns here.
  if (!state || std::exchange(state->canceled, true)) return;
  std::exchange(state->onCanceled, {}).Raise();
}

}  // namespace Brackenhold::inline Engine
