/*
 * Wraps one SQLite connection so that callers pass and receive JSON values. Every parameterised
 * statement goes through Rows, which binds, steps to the end and collects; Execute and Row are
 * thin uses of it. Work that must succeed or fail as a whole belongs in Transact.
 */
#include "local_backend/database.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/storage/files.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr int kBusyTimeoutMs = 10'000;

// SQLite has no boolean type, so a flag is stored as 1 or 0 and ValueOf returns it as a number.
void Bind(SQLite::Statement& statement, int index, const Json& value) {
  if (value.IsNull()) return statement.bind(index);
  if (const auto flag = value.AsBool()) return statement.bind(index, *flag ? 1 : 0);
  if (const auto whole = value.AsInt64()) return statement.bind(index, *whole);
  if (const auto number = value.AsDouble()) return statement.bind(index, *number);
  statement.bind(index, value.ToString());
}

Json ValueOf(const SQLite::Column& column) {
  if (column.isNull()) return {};
  if (column.isInteger()) return column.getInt64();
  if (column.isFloat()) return column.getDouble();
  return column.getString();
}

}  // namespace

Database::Database(const Path& file) {
  // OPEN_READWRITE without a create flag fails on a missing file, so the file must exist before
  // the next line.
  if (!std::filesystem::exists(file)) Files::Append(file, {});  // Private from the start: it holds the signing key.
  _sqlite = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE, kBusyTimeoutMs);
  RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
}

// Defined here, where SQLite::Database is a complete type, as the unique_ptr needs for deleting
// it.
Database::~Database() = default;

int Database::Execute(const char* sql, Values values) {
  Rows(sql, values);
  return _sqlite->getChanges();
}

std::vector<Json> Database::Rows(const char* sql, Values values) {
  SQLite::Statement statement(*_sqlite, sql);
  int index = 0;
  // SQLite numbers its parameters from 1, hence the increment before use.
  for (const Json& value : values) Bind(statement, ++index, value);

  std::vector<Json> rows;
  while (statement.executeStep()) {
    Json& row = rows.emplace_back();
    for (int column = 0; column < statement.getColumnCount(); ++column) {
      row.Set(statement.getColumnName(column), ValueOf(statement.getColumn(column)));
    }
  }
  return rows;
}

Json Database::Row(const char* sql, Values values) {
  std::vector<Json> rows = Rows(sql, values);
  return rows.empty() ? Json() : std::move(rows.front());
}

void Database::RunScript(const char* statements) { _sqlite->exec(statements); }

void Database::Transact(const std::function<void()>& work) {
  // IMMEDIATE takes the write lock at the start, so work that reads and then writes cannot find
  // another writer in between. If work throws, the transaction's destructor rolls back.
  SQLite::Transaction transaction(*_sqlite, SQLite::TransactionBehavior::IMMEDIATE);
  work();
  transaction.commit();
}

}  // namespace Brackenhold::LocalBackend
