/*
 * Keeps one sorted list set per ranking kind in memory and answers places and leaders from it.
 * `Refresh` fills the lists from the users table, and `Change` then patches them one user at a
 * time through `Move`, `Erase` and `Insert`. They share `known_`: a patch that finds no matching
 * entry clears it, and the next `Refresh` starts over. The binary searches rely on the lists
 * staying sorted.
 */
#include "server/store/rankings.h"

#include <algorithm>

#include "server/store/database.h"

namespace soccer::server {
namespace {

constexpr uint32_t kSignBit = 0x80000000u;

}  // namespace

// Value 5 with id 3 gives the high bits 0x7FFFFFFA, while value 6 gives 0x7FFFFFF9 and so sorts
// first. The id is not inverted, so equal values fall by ascending id.
Rankings::Key Rankings::KeyOf(int32_t value, int id) {
  // Flipping the sign bit orders signed numbers as unsigned ones; inverting puts the greatest
  // value first.
  const uint32_t descending = ~(static_cast<uint32_t>(value) ^ kSignBit);
  const uint32_t ascending = static_cast<uint32_t>(id) ^ kSignBit;
  return (Key{descending} << 32) | ascending;
}

Rankings::Entry Rankings::EntryOf(Key key) {
  const auto value = static_cast<int32_t>(~static_cast<uint32_t>(key >> 32) ^ kSignBit);
  const auto id = static_cast<int>(static_cast<uint32_t>(key) ^ kSignBit);
  return {id, value};
}

void Rankings::Refresh(Database& database) {
  // Changes only when another connection commits.
  const int64_t version = database.One("PRAGMA data_version")->Number(0);
  if (known_ && version == data_version_) return;
  const size_t users = database.One("SELECT count(*) FROM users")->Number(0);
  for (Order& order : orders_) {
    order = {};
    order.valued.reserve(users);
  }
  database.Each(
      "SELECT id, ability, champions_titles, league_titles, cup_titles, matches, goals, points "
      "FROM users",
      [this](const Database::Row& row) {
        // Column 0 is the id, so the columns selected after it must keep the order of `Figures`.
        for (int kind = 0; kind < kKinds; ++kind) {
          Order& order = orders_[kind];
          if (row.IsNull(1 + kind)) {
            order.unvalued.push_back(row.Int(0));
          } else {
            order.valued.push_back(KeyOf(row.Int(1 + kind), row.Int(0)));
          }
        }
      });
  for (Order& order : orders_) {
    std::ranges::sort(order.valued);
    std::ranges::sort(order.unvalued);
  }
  // Set last: if the read throws, the old version number or an unset `known_` makes the next call
  // read again.
  known_ = true;
  data_version_ = version;
}

void Rankings::Insert(Order& order, int id, std::optional<int32_t> value) {
  if (value) {
    const Key key = KeyOf(*value, id);
    order.valued.insert(std::ranges::lower_bound(order.valued, key), key);
  } else {
    order.unvalued.insert(std::ranges::lower_bound(order.unvalued, id), id);
  }
}

bool Rankings::Erase(Order& order, int id, std::optional<int32_t> value) {
  const auto erase = [](auto& sorted, auto wanted) {
    const auto found = std::ranges::lower_bound(sorted, wanted);
    if (found == sorted.end() || *found != wanted) return false;
    sorted.erase(found);
    return true;
  };
  return value ? erase(order.valued, KeyOf(*value, id)) : erase(order.unvalued, id);
}

// With values 9, 7, 4, 2, a change of 9 to 3 finds `from` at 0 and `to` at 3, rotates to 7, 4, 9,
// 2 and overwrites the 9, giving 7, 4, 3, 2.
bool Rankings::Move(Order& order, int id, int32_t before, int32_t after) {
  std::vector<Key>& keys = order.valued;
  const auto from = std::ranges::lower_bound(keys, KeyOf(before, id));
  if (from == keys.end() || *from != KeyOf(before, id)) return false;
  // Only the users between the two places shift, so a small change costs little however many
  // users there are.
  const Key key = KeyOf(after, id);
  const auto to = std::ranges::lower_bound(keys, key);
  if (to > from) {
    *std::rotate(from, from + 1, to) = key;
  } else {
    std::rotate(to, from, from + 1);
    *to = key;
  }
  return true;
}

void Rankings::Change(int id, const std::optional<Figures>& before, const Figures& after) {
  if (!known_) return;
  for (int kind = 0; kind < kKinds; ++kind) {
    Order& order = orders_[kind];
    const std::optional<int32_t> now = after[kind];
    if (!before) {
      Insert(order, id, now);
      continue;
    }
    const std::optional<int32_t> was = (*before)[kind];
    if (was == now) continue;
    // A figure that gains or loses its value changes lists: erased from one here, inserted into
    // the other below.
    const bool moved = was && now ? Move(order, id, *was, *now) : Erase(order, id, was);
    if (!moved) {
      // Earlier kinds are already patched by now, but the full read replaces every list.
      known_ = false;
      return;
    }
    if (!was || !now) Insert(order, id, now);
  }
}

// Counts the entries ahead and adds one, so equal values still get different places: with values
// 9, 7, 7, the larger id of the two sevens is third.
int Rankings::PlaceOf(int kind, int id, const Figures& figures) const {
  const Order& order = orders_.at(kind);
  const std::optional<int32_t> value = figures.at(kind);
  if (value) {
    return static_cast<int>(std::ranges::lower_bound(order.valued, KeyOf(*value, id)) -
                            order.valued.begin()) +
           1;
  }
  return static_cast<int>(order.valued.size() +
                          (std::ranges::lower_bound(order.unvalued, id) - order.unvalued.begin())) +
         1;
}

std::vector<Rankings::Entry> Rankings::Leaders(int kind, int count) const {
  const Order& order = orders_.at(kind);
  std::vector<Entry> leaders;
  for (size_t i = 0; i < order.valued.size() && leaders.size() < size_t(count); ++i) {
    leaders.push_back(EntryOf(order.valued[i]));
  }
  for (size_t i = 0; i < order.unvalued.size() && leaders.size() < size_t(count); ++i) {
    leaders.push_back({order.unvalued[i], std::nullopt});
  }
  return leaders;
}

}  // namespace soccer::server
