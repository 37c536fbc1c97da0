/*
 * Tests a value that is made once, either ahead of time on a worker or by the first reader that
 * asks for it. Get returns the value and hands an error to the callback it is given, while
 * MakeOnWorker returns a task whose end arrives only when frames run. The tests stop the workers
 * once they are done.
 */
#include "engine/core/made_ahead.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/workers.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using MadeAheadTest = EngineTest;

// Whoever comes first makes it, once: a reader that meets a worker still making it waits for that worker.
TEST_F(MadeAheadTest, AWorkerOrTheFirstReaderMakesItOnce) {
  Workers::UseThreads(true);
  std::atomic<int> made = 0;
  std::atomic<bool> release = false;
  // The maker counts its calls and then stays inside until released, which keeps the value half
  // made while the main thread asks for it.
  const MadeAhead<std::string> slow([&] {
    ++made;
    while (!release) std::this_thread::yield();
    return std::string("table");
  });
  const Task<> ahead = slow.MakeOnWorker();
  // Needs a thread of its own, since Get below may block the main thread, which then could not
  // release the maker.
  std::thread releaser([&] {
    while (made == 0) std::this_thread::yield();
    release = true;
  });
  while (made == 0) std::this_thread::yield();
  EXPECT_EQ(slow.Get([](const std::string&) { FAIL(); }), "table");
  releaser.join();
  while (ahead.IsRunning()) RunFrames();
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(slow.MakeOnWorker().IsDone()) << "one made already needs no worker";

  int readerMade = 0;
  const MadeAhead<int> plain([&] { return ++readerMade; });
  EXPECT_EQ(plain.Get([](const std::string&) {}), 1);
  const Task<> late = plain.MakeOnWorker();
  while (late.IsRunning()) RunFrames();
  EXPECT_EQ(plain.Get([](const std::string&) {}), 1);
  EXPECT_EQ(readerMade, 1);
  Workers::Stop();
}

// A failure leaves it empty, and its error reaches the main thread once, at the first reading, wherever it failed.
TEST_F(MadeAheadTest, AFailureIsReportedOnceToTheFirstReader) {
  for (const bool onWorker : {true, false}) {
    Workers::UseThreads(true);
    std::vector<std::string> reports;
    const auto report = [&](const std::string& error) { reports.push_back(error); };
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void.
    const MadeAhead<std::vector<int>> broken([]() -> std::vector<int> { throw std::runtime_error("no such file"); });
    if (onWorker) {
      const Task<> ahead = broken.MakeOnWorker();
      while (ahead.IsRunning()) RunFrames();
      // The task succeeds though the maker threw: the error is kept for the reader.
      EXPECT_TRUE(ahead.Succeeded());
      EXPECT_TRUE(reports.empty()) << "nothing is reported before a reader comes";
    }
    EXPECT_TRUE(broken.Get(report).empty());
    EXPECT_TRUE(broken.Get(report).empty());
    EXPECT_THAT(reports, ElementsAre("no such file")) << (onWorker ? "on a worker" : "by its reader");
    Workers::Stop();
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
