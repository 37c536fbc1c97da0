#include "engine/storage/file_on_worker.h"

#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace Brackenhold::inline Engine {
namespace {

void Warn(const FileOnWorker::Writes& writes, const std::exception& error) {
  Log::Warning("{} could not be written: {}", writes.what, error.what());
}

Task<> WriteWhileWaiting(std::shared_ptr<FileOnWorker::Writes> writes) {
  while (writes->waiting) {
    std::pair<Path, FileOnWorker::Text> next = std::move(*std::exchange(writes->waiting, std::nullopt));
    try {
      co_await RunOnWorker([write = std::move(next)] { Files::Write(write.first, write.second()); });
    } catch (const std::exception& error) {
      Warn(*writes, error);
    }
  }
  writes->writing = false;
}

}  // namespace

void FileOnWorker::Write(Path path, Text text) {
  _writes->waiting.emplace(std::move(path), std::move(text));
  if (!std::exchange(_writes->writing, true)) WriteWhileWaiting(_writes).Forget();
}

void FileOnWorker::WriteHere(const Path& path, const std::string& text) const {
  try {
    Files::Write(path, text);
  } catch (const std::exception& error) {
    Warn(*_writes, error);
  }
}

}  // namespace Brackenhold::inline Engine
