#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A map that iterates in insertion order and never inserts on a look-up. Any change may move its
// entries: iterate over a copy (or `Keys()`) when the loop's body can change the map.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  // Null when the key is absent.
  const V* Find(const K& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  bool contains(const K& key) const { return index_.contains(key); }
  const V& at(const K& key) const {
    if (const V* value = Find(key)) return *value;
    throw std::out_of_range(__PRETTY_FUNCTION__);
  }
  V& at(const K& key) { return const_cast<V&>(std::as_const(*this).at(key)); }
  V ValueOr(const K& key, V fallback = V()) const {
    const V* value = Find(key);
    return value ? *value : fallback;
  }

  // Adds the entry or replaces its value; a replaced entry keeps its place.
  V& Set(const K& key, V value) {
    if (V* old = Find(key)) return *old = std::move(value);
    index_.emplace(key, entries_.size());
    return entries_.emplace_back(key, std::move(value)).second;
  }
  // Adds the entry unless the key is taken; returns whether it did.
  bool TryAdd(const K& key, V value) {
    if (contains(key)) return false;
    Set(key, std::move(value));
    return true;
  }
  V& FindOrAdd(const K& key) {
    V* value = Find(key);
    return value ? *value : Set(key, V());
  }
  bool erase(const K& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const size_t place = found->second;
    index_.erase(found);
    for (auto& entry : index_) entry.second -= entry.second > place;
    entries_.erase(entries_.begin() + place);
    return true;
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    for (const auto& entry : entries_) values.push_back(entry.second);
    return values;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace engine
