#include "engine/storage/preference_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {
namespace {

namespace fs = std::filesystem;

Prefs::Value ValueOf(const SQLite::Column& column) {
  if (column.isInteger()) return column.getInt();
  if (column.isFloat()) return static_cast<float>(column.getDouble());
  if (column.isNull()) return std::numeric_limits<float>::quiet_NaN();  // How SQLite keeps a NaN.
  return column.getString();
}

/// A plain error counts too: our statements are sound, so the file holds some other table or format.
bool MeansDamage(const SQLite::Exception& error) {
  const int code = error.getErrorCode();
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

Path SetAside(const Path& path) {
  Path aside;
  for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
    aside = fmt::format("{}.damaged-{}", path.string(), number);
  }
  const Path log = path.string() + "-wal";
  if (fs::exists(log)) fs::rename(log, aside.string() + "-wal");
  fs::rename(path, aside);
  return aside;
}

}  // namespace

PreferenceFile::PreferenceFile(const Path& path, Entries& entries, bool syncsApart)
    : _path(path), _syncsApart(syncsApart) {
  try {
    entries = Open(path);
  } catch (const SQLite::Exception& error) {
    if (error.getErrorCode() == SQLITE_BUSY) {
      throw std::runtime_error(fmt::format("{} is in use by another copy of the game", path.string()));
    }
    if (!MeansDamage(error)) throw std::runtime_error(fmt::format("Cannot open {}: {}", path.string(), error.what()));

    if (_database) sqlite3_db_config(_database->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    _database.reset();
    Log::Error("The preference store is damaged ({}); it is kept as {}", error.what(),
               SetAside(path).filename().string());
    entries = Open(path);
  }
}

// The thread's sync ends before the database closes its log.
PreferenceFile::~PreferenceFile() { _syncer.reset(); }

PreferenceFile::Entries PreferenceFile::Open(const Path& path) {
  // Made here so that it is private from the start; SQLite gives its log the same mode.
  if (!fs::exists(path)) Files::Append(path, {});
  _database = std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE);
  _database->exec("PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = NORMAL");
  if (const std::string verdict = _database->execAndGet("PRAGMA quick_check(1)").getString(); verdict != "ok") {
    throw SQLite::Exception(verdict, SQLITE_CORRUPT);
  }
  // The store is small, so its log is folded back often and cut to a small size each time; otherwise the log keeps
  // the largest size it ever had, and the runs of a game that is killed each add to it.
  _database->exec(
      "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 128; PRAGMA journal_size_limit = 524288;"
      "BEGIN EXCLUSIVE; CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID; COMMIT;"
      "PRAGMA wal_checkpoint(TRUNCATE)");

  Entries entries;
  SQLite::Statement rows(*_database, "SELECT key, value FROM prefs");
  while (rows.executeStep()) entries.emplace(rows.getColumn(0).getString(), ValueOf(rows.getColumn(1)));
  return entries;
}

void PreferenceFile::Write(const Changes& changes) {
  SQLite::Transaction transaction(*_database);
  SQLite::Statement put(*_database, "INSERT OR REPLACE INTO prefs VALUES (?, ?)");
  SQLite::Statement erase(*_database, "DELETE FROM prefs WHERE key = ?");
  for (const auto& [key, value] : changes) {
    SQLite::Statement& statement = value ? put : erase;
    statement.bind(1, key);
    if (value) std::visit([&](const auto& held) { put.bind(2, held); }, *value);
    statement.exec();
    statement.reset();
  }
  transaction.commit();
  _synced = false;
}

// The commits since the last synced one are all in the log: syncing it makes them as safe as a synced commit does,
// without folding the log back into the file.
void PreferenceFile::Sync() {
  if (std::exchange(_synced, true)) return;
  if (!_syncsApart) return _inlineSyncRunner ? _inlineSyncRunner([this] { SyncHere(); }) : SyncHere();
  try {
    if (!_syncer) _syncer = std::make_unique<LogSyncer>(_path.string() + "-wal");
  } catch (const std::system_error&) {
    return SyncHere();
  }
  _syncer->Ask();
}

bool PreferenceFile::IsSyncing() const { return _syncer && _syncer->IsBusy(); }

void PreferenceFile::WaitForSync() {
  if (_syncer) _syncer->Wait();
}

bool PreferenceFile::TakeSyncFailure() {
  if (!_syncer || !_syncer->TakeFailure()) return false;
  _synced = false;
  return true;
}

void PreferenceFile::SyncHere() {
  sqlite3_file* log = nullptr;
  sqlite3_file_control(_database->getHandle(), "main", SQLITE_FCNTL_JOURNAL_POINTER, static_cast<void*>(&log));
  if (log && log->pMethods) {
    if (const int result = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL); result != SQLITE_OK) {
      _synced = false;
      throw SQLite::Exception("The preference store's log could not be synced", result);
    }
  }
}

// A descriptor of its own: a sync of any descriptor of a file syncs the file, and SQLite's own is not for this thread.
PreferenceFile::LogSyncer::LogSyncer(const Path& log) : _descriptor(open(log.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (_descriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot open " + log.string());
  _thread = std::thread([this] { Run(); });
}

PreferenceFile::LogSyncer::~LogSyncer() {
  {
    const std::scoped_lock lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  _thread.join();
  close(_descriptor);
}

void PreferenceFile::LogSyncer::Ask() {
  {
    const std::scoped_lock lock(_mutex);
    ++_asked;
  }
  _changed.notify_all();
}

void PreferenceFile::LogSyncer::Wait() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return _done.load() == _asked; });
}

// One sync covers every ask before it.
void PreferenceFile::LogSyncer::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return _stopping || _done.load() != _asked; });
    if (_done.load() == _asked) return;
    const std::uint64_t asked = _asked;
    lock.unlock();
    if (fdatasync(_descriptor) != 0) _failed = true;
    lock.lock();
    _done = asked;
    _changed.notify_all();
  }
}

}  // namespace Brackenhold::inline Engine
