#include "server/store/database.h"

#include <sqlite3.h>

#include <memory>

namespace soccer::server {
namespace {

// Times the pages of the log past which checkpoints are due that the connection for writing
// copies the log itself.
constexpr int kLogMost = 16;

}  // namespace

Database::Database(const std::filesystem::path& file, Access access) {
  constexpr int kBusyWait = 5000;  // milliseconds, for a second game on the same data folder
  try {
    if (std::filesystem::is_directory(file)) throw UnusableDatabase("a folder stands in its place");
    if (access != Access::kReadWrite) {
      const int flags = access == Access::kReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
      Check(sqlite3_open_v2(file.c_str(), &connection_, flags, nullptr));
      Check(sqlite3_busy_timeout(connection_, kBusyWait));
      // Until it has read something, a connection does not know that the file keeps a log, and
      // its checkpoints do nothing.
      if (access == Access::kCheckpoints) RunScript("PRAGMA schema_version");
      return;
    }
    Check(sqlite3_open(file.c_str(), &connection_));
    Check(sqlite3_busy_timeout(connection_, kBusyWait));
    RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    // Damage shows only where it is read, which might be in the middle of some user's call.
    const std::optional<Row> verdict = One("PRAGMA quick_check(1)");
    if (!verdict || verdict->Bytes(0) != "ok") {
      throw UnusableDatabase(verdict ? verdict->Bytes(0) : "it cannot be checked");
    }
  } catch (const UnusableDatabase& error) {
    sqlite3_close(connection_);
    throw UnusableDatabase(file.string() + ": " + error.what());
  } catch (const DatabaseError& error) {
    sqlite3_close(connection_);
    throw DatabaseError(file.string() + ": " + error.what());
  }
}

Database::~Database() {
  for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(connection_);
}

void Database::Check(int result) const {
  if (result == SQLITE_OK) return;
  const int kind = result & 0xff;
  if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB) {
    throw UnusableDatabase(sqlite3_errmsg(connection_));
  }
  throw DatabaseError(sqlite3_errmsg(connection_));
}

void Database::RunScript(Sql script) {
  Check(sqlite3_exec(connection_, script.text, nullptr, nullptr, nullptr));
}

void Database::LeaveCheckpoints(int pages, std::function<void()> due) {
  RunScript("PRAGMA wal_autocheckpoint = 0");
  checkpoint_pages_ = pages;
  checkpoint_due_ = std::move(due);
  sqlite3_wal_hook(
      connection_,
      [](void* self, sqlite3* connection, const char*, int logged) {
        const auto& database = *static_cast<Database*>(self);
        // Copies made while commits go on cannot always finish before the next, and only a log
        // copied to its end is written over again: past many times its size, this connection
        // copies it itself, as it would have without the other.
        if (logged >= kLogMost * database.checkpoint_pages_) {
          sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                    nullptr);
        } else if (logged >= database.checkpoint_pages_) {
          database.checkpoint_due_();
        }
        return SQLITE_OK;
      },
      this);
}

void Database::Checkpoint() {
  const int result =
      sqlite3_wal_checkpoint_v2(connection_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Another connection's checkpoint is under way, which does the same.
  if (result != SQLITE_BUSY) Check(result);
}

sqlite3_stmt* Database::Prepare(Sql sql) {
  sqlite3_stmt*& statement = statements_[sql.text];
  if (!statement) Check(sqlite3_prepare_v2(connection_, sql.text, -1, &statement, nullptr));
  return statement;
}

void Database::Bind(sqlite3_stmt* statement, int index, int64_t number) {
  Check(sqlite3_bind_int64(statement, index, number));
}

void Database::Bind(sqlite3_stmt* statement, int index, std::string_view text) {
  Check(sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Database::Bind(sqlite3_stmt* statement, int index, Blob blob) {
  Check(sqlite3_bind_blob64(statement, index, blob.bytes.empty() ? "" : blob.bytes.data(),
                            blob.bytes.size(), SQLITE_TRANSIENT));
}

std::vector<Database::Row> Database::Fetch(sqlite3_stmt* statement) {
  std::vector<Row> rows;
  Step(statement, [&rows](Row& row) { rows.push_back(std::move(row)); });
  return rows;
}

void Database::Step(sqlite3_stmt* statement, const std::function<void(Row&)>& visit) {
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> reset(statement, sqlite3_reset);
  Row row;
  for (int result; (result = sqlite3_step(statement)) != SQLITE_DONE;) {
    if (result != SQLITE_ROW) Check(result);
    row.cells_.resize(sqlite3_column_count(statement));
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      Row::Cell& cell = row.cells_[column];
      cell = {};
      const int type = sqlite3_column_type(statement, column);
      if (type == SQLITE_INTEGER) {
        cell.number = sqlite3_column_int64(statement, column);
      } else if (type == SQLITE_NULL) {
        cell.is_null = true;
      } else if (const void* bytes = sqlite3_column_blob(statement, column)) {
        cell.bytes.assign(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column));
      }
    }
    visit(row);
  }
}

Database::Transaction::Transaction(Database& database) : database_(database) {
  database_.Run("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
  if (sqlite3_get_autocommit(database_.connection_)) return;
  sqlite3_exec(database_.connection_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() { database_.Run("COMMIT"); }

}  // namespace soccer::server
