// The backend's SQLite file. Values are always bound, and rows come back as JSON objects.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/json_tree.h"

namespace SQLite {
class Database;
}

namespace Brackenhold::LocalBackend {

class Database {
 public:
  /// One for each "?". A text is bound byte for byte, an object or array as its JSON text.
  using Values = std::initializer_list<Json>;

  /// Several processes may have the same file open.
  explicit Database(const std::filesystem::path& file);
  ~Database();

  /// Returns how many rows changed.
  int Execute(const char* sql, Values values = {});
  std::vector<Json> Rows(const char* sql, Values values = {});
  /// The first row, or null.
  Json Row(const char* sql, Values values = {});

  void RunScript(const char* statements);
  /// All of `work` happens or, when it throws, none of it.
  void Transact(const std::function<void()>& work);

 private:
  std::unique_ptr<SQLite::Database> _sqlite;
};

}  // namespace Brackenhold::LocalBackend
