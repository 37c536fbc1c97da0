/*
 * Runs trims on a thread that sleeps until a flag is set; requests made before it wakes share one
 * trim.
 */
#include "platform/desktop/heap_trimmer.h"

#include <malloc.h>

#include <utility>

namespace Brackenhold::Platform::Desktop {

HeapTrimmer::HeapTrimmer(std::function<void()> trim)
    : _trim(trim ? std::move(trim) : [] { malloc_trim(0); }),
      _thread([this](const std::stop_token& stop) { Serve(stop); }) {}

void HeapTrimmer::Request() {
  {
    const std::scoped_lock lock(_mutex);
    _requested = true;
  }
  _asked.notify_one();
}

void HeapTrimmer::Serve(const std::stop_token& stop) {
  while (true) {
    {
      std::unique_lock lock(_mutex);
      if (!_asked.wait(lock, stop, [this] { return _requested; })) return;
      // Cleared before the trim, so that a request during it sets the flag again.
      _requested = false;
    }
    _trim();
  }
}

}  // namespace Brackenhold::Platform::Desktop
