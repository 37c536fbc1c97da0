#include "platform/desktop/heap_trimmer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Brackenhold::Platform::Desktop {
namespace {

/// A trim that holds until it is let go, and notes the thread of each.
class HeldTrims {
 public:
  void Trim() {
    std::unique_lock lock(_mutex);
    _threads.push_back(std::this_thread::get_id());
    _changed.notify_all();
    _changed.wait(lock, [this] { return _letGo >= std::ssize(_threads); });
  }

  void WaitForTrims(int count) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return std::ssize(_threads) >= count; });
  }

  void LetOneGo() {
    const std::scoped_lock lock(_mutex);
    ++_letGo;
    _changed.notify_all();
  }

  std::vector<std::thread::id> Threads() {
    const std::scoped_lock lock(_mutex);
    return _threads;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<std::thread::id> _threads;
  int _letGo = 0;
};

TEST(HeapTrimmerTest, TrimsRunOnItsOwnThreadOneAtATimeAndARequestDuringOneBringsOneMore) {
  HeldTrims trims;
  {
    HeapTrimmer trimmer([&trims] { trims.Trim(); });
    trimmer.Request();
    trims.WaitForTrims(1);
    // The first trim holds: these return, and come to one more trim after it.
    trimmer.Request();
    trimmer.Request();
    EXPECT_EQ(trims.Threads().size(), 1);
    trims.LetOneGo();
    trims.WaitForTrims(2);
    trims.LetOneGo();
  }
  const std::vector<std::thread::id> threads = trims.Threads();
  ASSERT_EQ(threads.size(), 2);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[1], threads[0]);
}

}  // namespace
}  // namespace Brackenhold::Platform::Desktop
