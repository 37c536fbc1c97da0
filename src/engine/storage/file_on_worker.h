// A small file that a frame changes, written on a worker so that the frame does not wait for the disk.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/task.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {

/// Writes a file on a worker (beside it, synced, renamed), one write at a time, so that the writes land in order and
/// the last text given wins; its text is made on the worker too. The run's end drops a write that has not begun: the
/// owner, which knows the file's last state, writes it then with `WriteHere`, while `IsBusy`. Main thread only.
class FileOnWorker {
 public:
  /// Makes the file's text; it runs on the worker, so it owns what it reads.
  using Text = std::function<std::string()>;

  /// `what` names the file in the warning of a failed write, such as "The word packs' check time".
  explicit FileOnWorker(std::string what) : _writes(std::make_shared<Writes>(Writes{.what = std::move(what)})) {}
  FileOnWorker(const FileOnWorker&) = delete;
  FileOnWorker& operator=(const FileOnWorker&) = delete;

  /// After the write under way, if there is one; a text given meanwhile takes the place of the one waiting.
  void Write(Path path, Text text);
  /// A write under way or waiting.
  bool IsBusy() const { return _writes->writing; }
  /// Writes at once, in this thread, such as when the run ends.
  void WriteHere(const Path& path, const std::string& text) const;

  /// What the writes share with the routine that makes them, which outlives the owner if it must.
  struct Writes {
    std::string what;
    std::optional<std::pair<Path, Text>> waiting;
    bool writing = false;
  };

 private:
  std::shared_ptr<Writes> _writes;
};

}  // namespace Brackenhold::inline Engine
