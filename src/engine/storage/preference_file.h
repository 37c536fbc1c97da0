// The SQLite file behind the preference store.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/prefs.h"

namespace SQLite {
class Database;
}

namespace Brackenhold::inline Engine {

class PreferenceFile {
 public:
  using Entries = std::map<std::string, Prefs::Value>;
  /// A key without a value is deleted.
  using Changes = std::map<std::string, std::optional<Prefs::Value>>;
  using SyncRunner = std::function<void(const std::function<void()>& sync)>;

  /// Opens or makes the file, locks it against other processes and reads it into `entries`. A damaged file is set
  /// aside and an empty one takes its place. Throws when the file is in use or cannot be made. With `syncsApart`,
  /// `Sync` hands its work to a thread of its own.
  PreferenceFile(const std::filesystem::path& path, Entries& entries, bool syncsApart = false);
  ~PreferenceFile();

  /// All or nothing. What is written outlives the process at once, and a power cut once a `Sync` after it has ended,
  /// together with all written before.
  void Write(const Changes& changes);
  /// Syncs what was written, at once or, when the file syncs apart, on its thread until `IsSyncing` is false.
  void Sync();
  bool IsSyncing() const;
  /// Waits for a sync on the thread to end.
  void WaitForSync();
  /// Whether a sync on the thread failed since the last call; the next `Sync` tries again.
  bool TakeSyncFailure();
  /// A file that does not sync apart makes each sync of `Sync` through `run`. Empty syncs plainly.
  void SetInlineSyncRunner(SyncRunner run) { _inlineSyncRunner = std::move(run); }

 private:
  /// Syncs the store's log on a thread of its own: the disk's work of a sync takes a frame's share of a millisecond
  /// or more, which the frame need not wait for.
  class LogSyncer {
   public:
    /// Throws when the log cannot be opened.
    explicit LogSyncer(const std::filesystem::path& log);
    /// Ends the sync asked for, if any.
    ~LogSyncer();
    LogSyncer(const LogSyncer&) = delete;
    LogSyncer& operator=(const LogSyncer&) = delete;

    void Ask();
    bool IsBusy() const { return _done.load() != _asked; }
    void Wait();
    bool TakeFailure() { return _failed.exchange(false); }

   private:
    void Run();

    int _descriptor;
    std::uint64_t _asked = 0;
    std::atomic<std::uint64_t> _done = 0;
    std::atomic<bool> _failed = false;
    bool _stopping = false;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::thread _thread;
  };

  Entries Open(const std::filesystem::path& path);
  void SyncHere();

  std::filesystem::path _path;
  bool _syncsApart;
  std::unique_ptr<SQLite::Database> _database;
  std::unique_ptr<LogSyncer> _syncer;
  SyncRunner _inlineSyncRunner;
  bool _synced = true;
};

}  // namespace Brackenhold::inline Engine
