// A small file that a frame changes, written on a worker so that the frame does not wait for the disk.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {

/// Writes a file on a worker (beside it, synced, renamed), one write at a time, so that the writes land in order and
/// the last text given wins; its text is made on the worker too. A writer that goes waits for the write under way and
/// writes the one still waiting in its own thread, so that the last text lands even when the run's end dropped the
/// worker that was to write it. Main thread only.
class FileOnWorker {
 public:
  /// Makes the file's text, on the worker or where the writer goes: it owns what it reads.
  using Text = std::function<std::string()>;

  /// `what` names the file in the warning of a failed write, such as "The word packs' check time".
  explicit FileOnWorker(std::string what);
  FileOnWorker(const FileOnWorker&) = delete;
  FileOnWorker& operator=(const FileOnWorker&) = delete;
  ~FileOnWorker();

  /// After the write under way, if there is one; a text given meanwhile takes the place of the one waiting.
  void Write(Path path, Text text);
  /// Writes at once, in this thread, after the write under way and in place of the one waiting: for a text newer than
  /// any given, such as an owner's change that had no time to be given when the run ends.
  void WriteHere(const Path& path, const std::string& text);

  /// What the writes share with the workers that make them, which outlives the writer if it must.
  struct Writes;

 private:
  std::shared_ptr<Writes> _writes;
};

}  // namespace Brackenhold::inline Engine
