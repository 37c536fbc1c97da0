// The SQLite file behind the preference store.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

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

  /// Opens or makes the file, locks it against other processes and reads it into `entries`. A damaged file is set
  /// aside and an empty one takes its place. Throws when the file is in use or cannot be made.
  PreferenceFile(const std::filesystem::path& path, Entries& entries);
  ~PreferenceFile();

  /// All or nothing. What is written outlives the process at once, and a power cut after `Sync`, or at once with
  /// `sync`, together with all written before.
  void Write(const Changes& changes, bool sync = false);
  void Sync();

 private:
  Entries Open(const std::filesystem::path& path);

  std::unique_ptr<SQLite::Database> _database;
  bool _synced = true;
};

}  // namespace Brackenhold::inline Engine
