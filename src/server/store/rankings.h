#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace soccer::server {

class Database;

// Every user's place in each ranking, kept in memory beside the database so that a ranking call
// costs the same however many users there are. The order is that of the figures' columns in the
// users table: the greatest value first, ties by the smaller id, users without a value last. The
// rules keep it current as they commit; when anyone else writes the database it is read afresh.
class Rankings {
 public:
  static constexpr int kKinds = 7;
  // One user's figures, in the order of the ranking kinds; empty where the column is NULL.
  using Figures = std::array<std::optional<int32_t>, kKinds>;

  struct Entry {
    int id;
    std::optional<int32_t> value;
  };

  // Reads the whole table when it is not known yet or another connection has changed the file.
  // Cheap otherwise. Call it inside a transaction that has not changed the users table.
  void Refresh(Database& database);

  // After a commit: one user's figures went from `before` (none for a user new in that commit) to
  // `after`. A change that does not fit what is kept makes the next `Refresh` read everything.
  void Change(int id, const std::optional<Figures>& before, const Figures& after);

  // 1 for the first. `figures` are the user's own, as stored.
  int PlaceOf(int kind, int id, const Figures& figures) const;
  // The first `count` in order, fewer when there are fewer users.
  std::vector<Entry> Leaders(int kind, int count) const;

 private:
  // A user with a value, sorting as its ranking wants: high bits the value turned around, low bits
  // the id.
  using Key = uint64_t;
  static Key KeyOf(int32_t value, int id);
  static Entry EntryOf(Key key);

  struct Order {
    std::vector<Key> valued;    // ascending
    std::vector<int> unvalued;  // ids, ascending
  };
  void Insert(Order& order, int id, std::optional<int32_t> value);
  bool Erase(Order& order, int id, std::optional<int32_t> value);
  bool Move(Order& order, int id, int32_t before, int32_t after);

  bool known_ = false;
  int64_t data_version_ = 0;
  std::array<Order, kKinds> orders_;
};

}  // namespace soccer::server
