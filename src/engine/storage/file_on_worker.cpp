#include "engine/storage/file_on_worker.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/workers.h"

namespace Brackenhold::inline Engine {

struct FileOnWorker::Writes {
  using Write = std::pair<Path, Text>;

  explicit Writes(std::string what) : what(std::move(what)) {}

  const std::string what;
  /// Guards what a worker and the main thread both reach: the write waiting and whether one is under way.
  std::mutex lock;
  std::condition_variable landed;
  /// The newest write given and not yet begun. A worker takes it only as it begins, so a worker that the run's end
  /// dropped leaves it here for the writer's end.
  std::optional<Write> waiting;
  bool writing = false;
  /// Main thread only: a task is handing the waiting writes to workers.
  bool handing = false;

  bool HasWaiting() {
    const std::scoped_lock hold(lock);
    return waiting.has_value();
  }

  /// Waits for the write under way to land and takes the one waiting, which no worker then begins.
  std::optional<Write> TakeWaitingOnceLanded() {
    std::unique_lock hold(lock);
    landed.wait(hold, [this] { return !writing; });
    return std::exchange(waiting, std::nullopt);
  }
};

namespace {

void Warn(const FileOnWorker::Writes& writes, const std::exception& error) {
  Log::Warning("{} could not be written: {}", writes.what, error.what());
}

/// On a worker. Throws what the write threw, once it is no longer under way.
void WriteTheWaitingOne(FileOnWorker::Writes& writes) {
  std::unique_lock hold(writes.lock);
  if (!writes.waiting) return;
  const FileOnWorker::Writes::Write write = std::move(*std::exchange(writes.waiting, std::nullopt));
  writes.writing = true;
  hold.unlock();
  std::exception_ptr failure;
  try {
    Files::Write(write.first, write.second());
  } catch (...) {
    failure = std::current_exception();
  }
  hold.lock();
  writes.writing = false;
  writes.landed.notify_all();
  if (failure) std::rethrow_exception(failure);
}

Task<> HandToWorkers(std::shared_ptr<FileOnWorker::Writes> writes) {
  while (writes->HasWaiting()) {
    try {
      co_await RunOnWorker([writes] { WriteTheWaitingOne(*writes); });
    } catch (const std::exception& error) {
      Warn(*writes, error);
    }
  }
  writes->handing = false;
}

}  // namespace

FileOnWorker::FileOnWorker(std::string what) : _writes(std::make_shared<Writes>(std::move(what))) {}

FileOnWorker::~FileOnWorker() {
  try {
    if (const auto last = _writes->TakeWaitingOnceLanded()) Files::Write(last->first, last->second());
  } catch (const std::exception& error) {
    Warn(*_writes, error);
  }
}

void FileOnWorker::Write(Path path, Text text) {
  {
    const std::scoped_lock hold(_writes->lock);
    _writes->waiting.emplace(std::move(path), std::move(text));
  }
  if (!std::exchange(_writes->handing, true)) HandToWorkers(_writes).Forget();
}

void FileOnWorker::WriteHere(const Path& path, const std::string& text) {
  try {
    _writes->TakeWaitingOnceLanded();
    Files::Write(path, text);
  } catch (const std::exception& error) {
    Warn(*_writes, error);
  }
}

}  // namespace Brackenhold::inline Engine
