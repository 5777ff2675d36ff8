#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "net/protobuf/codec.h"

namespace soccer {

class NetValue;
using NetArray = std::vector<NetValue>;
using NetTexts = std::vector<std::string>;

// Binary data, as opposed to text.
struct NetBytes {
  std::string data;

  bool operator==(const NetBytes&) const = default;
};

// The typed key/value payload of every realtime and peer message. Keys keep their order.
//
//   NetObject request{{"num", 2}, {"v", "1.0"}};
//   int users = request.Get<int>("num");
class NetObject {
 public:
  using Entry = std::pair<std::string, NetValue>;

  // Bounds on the binary form, which comes from strangers.
  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr int kMaxDepth = 16;

  NetObject();
  NetObject(std::initializer_list<Entry> entries);

  // Adds the key or replaces its value.
  NetObject& Put(std::string key, NetValue value);
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  const NetValue* Find(std::string_view key) const;
  const std::vector<Entry>& Entries() const { return entries_; }

  // Throws DecodeError when the key is missing or holds another type.
  template <class T>
  const T& Get(std::string_view key) const;
  // `fallback` when the key is missing; still throws for another type.
  template <class T>
  T GetOr(std::string_view key, T fallback) const;

  std::string ToBinary() const;
  // Throws DecodeError.
  static NetObject FromBinary(std::string_view bytes);

  bool operator==(const NetObject& other) const;

 private:
  const NetValue& At(std::string_view key) const;

  std::vector<Entry> entries_;
};

// One value of a NetObject or NetArray.
class NetValue {
 public:
  using Variant = std::variant<bool, int32_t, int64_t, float, std::string, NetBytes, NetTexts,
                               NetObject, NetArray>;

  NetValue(bool value) : value_(value) {}
  NetValue(int32_t value) : value_(value) {}
  NetValue(int64_t value) : value_(value) {}
  NetValue(float value) : value_(value) {}
  NetValue(const char* value) : value_(std::string(value)) {}
  NetValue(std::string value) : value_(std::move(value)) {}
  NetValue(NetBytes value) : value_(std::move(value)) {}
  NetValue(NetTexts value) : value_(std::move(value)) {}
  NetValue(NetObject value) : value_(std::move(value)) {}
  NetValue(NetArray value) : value_(std::move(value)) {}

  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }

  // Throws DecodeError when the value has another type.
  template <class T>
  const T& As() const {
    if (const T* value = std::get_if<T>(&value_)) return *value;
    throw DecodeError("A message value has the wrong type");
  }

  const Variant& Value() const { return value_; }
  bool operator==(const NetValue& other) const;

 private:
  Variant value_;
};

template <class T>
const T& NetObject::Get(std::string_view key) const {
  return At(key).As<T>();
}

template <class T>
T NetObject::GetOr(std::string_view key, T fallback) const {
  const NetValue* value = Find(key);
  return value ? value->As<T>() : fallback;
}

namespace CommonTool {

inline constexpr char kRecordKey[] = "protobuf";

// A new object that carries the record's bytes.
NetObject GetNetObjectFromLocalObject(const google::protobuf::Message& record);

// The record that the object carries. Throws DecodeError.
template <class T>
T GetLocalObjectFromNetObject(const NetObject& object) {
  return GetLocalObjFromBytes<T>(object.Get<NetBytes>(kRecordKey).data);
}

}  // namespace CommonTool
}  // namespace soccer
