// Hands the heap's free pages back to the system on a thread of its own, so that the frame before it never waits.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace Brackenhold::Platform::Desktop {

class HeapTrimmer {
 public:
  /// `trim` does the work: by default the heap's own trim.
  explicit HeapTrimmer(std::function<void()> trim = {});
  HeapTrimmer(const HeapTrimmer&) = delete;
  HeapTrimmer& operator=(const HeapTrimmer&) = delete;

  /// Returns at once. Trims run one at a time; asked for during one, another follows it.
  void Request();

 private:
  void Serve(const std::stop_token& stop);

  std::function<void()> _trim;
  std::mutex _mutex;
  std::condition_variable_any _asked;
  bool _requested = false;
  // Last, so that it starts once the rest exists, and goes first: it waits then for a trim under way.
  std::jthread _thread;
};

}  // namespace Brackenhold::Platform::Desktop
