#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace soccer::server {

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file is damaged, is no database, or comes from a newer server: nothing that this server can
// use, though it may be worth keeping.
class UnusableDatabase : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// Binds as a blob, where a plain string binds as text.
struct Blob {
  std::string_view bytes;
};

// One SQLite file, for one thread. The SQL is always a literal and values are always bound.
class Database {
 public:
  class Sql {
   public:
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
  };

  class Row {
   public:
    int64_t Number(size_t column) const { return cells_.at(column).number; }
    int Int(size_t column) const { return static_cast<int>(Number(column)); }
    const std::string& Bytes(size_t column) const { return cells_.at(column).bytes; }
    // Leaves the cell empty, for a value too large to copy.
    std::string TakeBytes(size_t column) { return std::move(cells_.at(column).bytes); }
    bool IsNull(size_t column) const { return cells_.at(column).is_null; }

   private:
    friend class Database;
    struct Cell {
      int64_t number = 0;
      std::string bytes;
      bool is_null = false;
    };
    std::vector<Cell> cells_;
  };

  // Rolls back unless committed.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    ~Transaction();
    void Commit();

   private:
    Database& database_;
  };

  // For checkpoints, it only copies what the one for writing has logged back into the file.
  enum class Access { kReadWrite, kReadOnly, kCheckpoints };

  // Checks the whole file. Throws `UnusableDatabase` for a damaged one. Read only or for
  // checkpoints, it is another connection to a file that one for writing has opened and checked
  // already.
  explicit Database(const std::filesystem::path& file, Access access = Access::kReadWrite);
  Database(const Database&) = delete;
  ~Database();

  // Several statements, without values.
  void RunScript(Sql script);

  // From now on a commit leaves what it logged for another connection to copy into the file,
  // which takes a while and waits for the disk; `due` is called, on this connection's thread, once
  // a commit finds the log grown past `pages` since it was last copied.
  void LeaveCheckpoints(int pages, std::function<void()> due);
  // Copies into the file what the log holds that no reader still needs, without waiting for
  // anybody; for the connection for checkpoints.
  void Checkpoint();

  template <class... Values>
  std::vector<Row> All(Sql sql, const Values&... values) {
    sqlite3_stmt* statement = Prepare(sql);
    [[maybe_unused]] int index = 0;
    (Bind(statement, ++index, values), ...);
    return Fetch(statement);
  }
  // Row by row, for a result too large to hold at once.
  template <class... Values>
  void Each(Sql sql, const std::function<void(Row&)>& visit, const Values&... values) {
    sqlite3_stmt* statement = Prepare(sql);
    [[maybe_unused]] int index = 0;
    (Bind(statement, ++index, values), ...);
    Step(statement, visit);
  }
  template <class... Values>
  std::optional<Row> One(Sql sql, const Values&... values) {
    std::vector<Row> rows = All(sql, values...);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
  }
  template <class... Values>
  void Run(Sql sql, const Values&... values) {
    All(sql, values...);
  }

 private:
  sqlite3_stmt* Prepare(Sql sql);
  std::vector<Row> Fetch(sqlite3_stmt* statement);
  void Step(sqlite3_stmt* statement, const std::function<void(Row&)>& visit);
  void Bind(sqlite3_stmt* statement, int index, int64_t number);
  void Bind(sqlite3_stmt* statement, int index, std::string_view text);
  void Bind(sqlite3_stmt* statement, int index, Blob blob);
  void Check(int result) const;

  sqlite3* connection_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
  int checkpoint_pages_ = 0;
  std::function<void()> checkpoint_due_;
};

}  // namespace soccer::server
