#include "engine/storage/file_on_worker.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/workers.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;

/// A writer of one file, and the texts it made, in the order it made them: each write makes its text once.
class FileOnWorkerTest : public EngineTest {
 protected:
  FileOnWorker::Text Text(std::string text) {
    return [this, text] {
      const std::scoped_lock hold(_madeLock);
      made.push_back(text);
      return text;
    };
  }

  /// A text that tells it has begun and is not done before the test says so.
  FileOnWorker::Text HeldText(std::string text, std::promise<void>& begun, const std::atomic<bool>& release) {
    return [&begun, &release, inner = Text(std::move(text))] {
      begun.set_value();
      while (!release) std::this_thread::yield();
      return inner();
    };
  }

  std::string OnDisk() const { return Files::TryRead(file).value_or(""); }

  std::vector<std::string> Made() {
    const std::scoped_lock hold(_madeLock);
    return made;
  }

  const Path file = DataFolder() / "state/last.json";
  std::optional<FileOnWorker> writer{std::in_place, "The test's file"};
  std::vector<std::string> made;

 private:
  std::mutex _madeLock;
};

// A text given while one waits takes its place; a writer that goes with a write waiting writes it itself, and the
// worker that comes to it later finds nothing left to write.
TEST_F(FileOnWorkerTest, TheLastTextLandsOnceWhenTheWriterGoesWithAWriteWaiting) {
  writer->Write(file, Text("first"));
  writer->Write(file, Text("second"));
  EXPECT_EQ(OnDisk(), "") << "not inside the frame";
  RunFrames(2);
  EXPECT_EQ(OnDisk(), "second");

  writer->Write(file, Text("third"));
  writer.reset();
  EXPECT_EQ(OnDisk(), "third");
  RunFrames(2);
  EXPECT_EQ(OnDisk(), "third");
  EXPECT_THAT(made, ElementsAre("second", "third"));
}

// On threads, a writer that goes while its worker is writing waits for that write to land before it writes the one
// waiting, so that the older text never lands last; with nothing waiting it writes nothing again. A text written here
// takes the place of the one waiting, after the one under way.
TEST_F(FileOnWorkerTest, AWriteUnderWayLandsBeforeTheLastAndOnlyOnce) {
  struct Case {
    const char* name;
    bool oneWaiting;
    bool writeHere;
    std::string last;
    std::vector<std::string> made;
  };
  const Case cases[] = {
      {"going with one waiting", true, false, "waiting", {"under way", "waiting"}},
      {"going with none waiting", false, false, "under way", {"under way"}},
      {"a text written here, then going", true, true, "here", {"under way"}},
  };
  for (const Case& test : cases) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(testing::Message() << test.name << ", round " << round);
      Workers::UseThreads(true);
      writer.emplace("The test's file");
      made.clear();
      std::promise<void> begun;
      std::atomic<bool> release = false;
      writer->Write(file, HeldText("under way", begun, release));
      begun.get_future().wait();
      if (test.oneWaiting) writer->Write(file, Text("waiting"));
      release = true;
      if (test.writeHere) writer->WriteHere(file, "here");
      writer.reset();
      EXPECT_EQ(OnDisk(), test.last) << "when the writer has gone";
      Restart();  // the run's end waits for its workers
      EXPECT_EQ(OnDisk(), test.last) << "once every worker is done";
      EXPECT_EQ(Made(), test.made);
    }
  }
}

// A writer that outlives the run's workers writes, when it goes, the text they were handed and never began, once: the
// run's end drops the hand-off, without threads as with them. A text given after the workers stopped, as an owner's
// last change while the run ends, lands the same way, and nothing of either is written again in the next run.
TEST_F(FileOnWorkerTest, AWriterThatOutlivesTheRunsWorkersWritesItsLastTextOnce) {
  struct Case {
    const char* name;
    bool threads;
    bool before;
    bool after;
  };
  const Case cases[] = {
      {"without threads, handed over before the stop", false, true, false},
      {"on threads, handed over before the stop", true, true, false},
      {"without threads, before and after the stop", false, true, true},
      {"on threads, before and after the stop", true, true, true},
      {"without threads, handed over after the stop", false, false, true},
      {"on threads, handed over after the stop", true, false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Workers::UseThreads(test.threads);
    writer.emplace("The test's file");
    made.clear();
    Files::Write(file, "");
    if (test.before) writer->Write(file, Text("before"));
    Workers::Stop();
    if (test.after) writer->Write(file, Text("after"));
    writer.reset();
    const std::string last = test.after ? "after" : "before";
    EXPECT_EQ(OnDisk(), last) << "when the writer has gone";
    Restart();
    RunFrames(3);
    EXPECT_EQ(OnDisk(), last) << "in the next run";
    const std::vector<std::string> all = Made();
    EXPECT_EQ(std::count(all.begin(), all.end(), last), 1) << "made once";
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
