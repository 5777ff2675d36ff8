/*
 * Converts NetObject to and from its protobuf form, and keeps its entries as an ordered list with
 * unique keys. Writing and reading are each a pair of functions, one for objects and one for
 * values, that call each other to follow the nesting. The limits on size, depth and keys are
 * enforced on reading, so an object that exceeds them can be written but will not be read back.
 */
#include "net/protobuf/net_object.h"

#include <algorithm>

#include "proto/key_value.pb.h"

namespace soccer {
namespace {

using protobuf::WireObject;
using protobuf::WireValue;

// Look-ups are linear, so a peer must not be able to send a huge object.
constexpr int kMaxKeys = 256;

void Write(const NetObject& object, WireObject& wire);

void Write(const NetValue& value, WireValue& wire) {
  // The overload picks the kind on the wire, and the reader restores exactly that type. An int32_t
  // 2 therefore does not answer to `Get<int64_t>` at the other end.
  struct Writer {
    WireValue& wire;

    void operator()(bool flag) const { wire.set_flag(flag); }
    void operator()(int32_t number) const { wire.set_int_value(number); }
    void operator()(int64_t number) const { wire.set_long_value(number); }
    void operator()(float number) const { wire.set_float_value(number); }
    void operator()(const std::string& text) const { wire.set_text(text); }
    void operator()(const NetBytes& bytes) const { wire.set_data(bytes.data); }
    // Asking for the mutable member already selects the kind, so an empty object arrives as an
    // empty object and not as a value without a type. The same holds for texts and arrays.
    void operator()(const NetObject& object) const { Write(object, *wire.mutable_object()); }
    void operator()(const NetTexts& texts) const {
      wire.mutable_texts()->mutable_texts()->Add(texts.begin(), texts.end());
    }
    void operator()(const NetArray& values) const {
      auto& array = *wire.mutable_array();
      for (const NetValue& element : values) Write(element, *array.add_values());
    }
  };
  std::visit(Writer{wire}, value.Value());
}

void Write(const NetObject& object, WireObject& wire) {
  for (const auto& [key, value] : object.Entries()) {
    auto& entry = *wire.add_entries();
    entry.set_key(key);
    Write(value, *entry.mutable_value());
  }
}

NetObject Read(const WireObject& wire, int depth);

NetValue Read(const WireValue& wire, int depth) {
  // The outermost object is at depth 0 and its values at 1. In {"a": {"b": 1}} the value of "a" is
  // at 1 and that of "b" at 2; a value at 16 is read, one at 17 refused.
  if (depth > NetObject::kMaxDepth) throw DecodeError("A message is nested too deeply");
  switch (wire.kind_case()) {
    case WireValue::kFlag:
      return wire.flag();
    case WireValue::kIntValue:
      return wire.int_value();
    case WireValue::kLongValue:
      return wire.long_value();
    case WireValue::kFloatValue:
      return wire.float_value();
    case WireValue::kText:
      return wire.text();
    case WireValue::kData:
      return NetBytes{wire.data()};
    case WireValue::kTexts:
      return NetTexts(wire.texts().texts().begin(), wire.texts().texts().end());
    case WireValue::kObject:
      // The depth is passed on unchanged, because the object adds the step for its own values.
      return Read(wire.object(), depth);
    case WireValue::kArray: {
      NetArray array;
      for (const WireValue& element : wire.array().values()) {
        array.push_back(Read(element, depth + 1));
      }
      return array;
    }
    case WireValue::KIND_NOT_SET:
      break;
  }
  // An entry that came without its value ends here too, since protobuf then hands out an empty
  // one.
  throw DecodeError("A message value has no type");
}

NetObject Read(const WireObject& wire, int depth) {
  // Checked before the loop, as each Put searches the keys so far: 256 keys cost at most 32640
  // comparisons. The limit holds for each object, not for the whole message.
  if (wire.entries_size() > kMaxKeys) throw DecodeError("A message has too many keys");
  NetObject object;
  // When a key repeats, the last value wins at the first one's place: a=1, b=2, a=3 becomes a=3,
  // b=2.
  for (const auto& entry : wire.entries()) object.Put(entry.key(), Read(entry.value(), depth + 1));
  return object;
}

}  // namespace

NetObject::NetObject() = default;

NetObject::NetObject(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) Put(key, value);
}

NetObject& NetObject::Put(std::string key, NetValue value) {
  const auto entry = std::ranges::find(entries_, key, &Entry::first);
  if (entry == entries_.end()) {
    entries_.emplace_back(std::move(key), std::move(value));
  } else {
    entry->second = std::move(value);
  }
  return *this;
}

// The pointer goes stale when a later Put adds a key, as the list may move.
const NetValue* NetObject::Find(std::string_view key) const {
  const auto entry = std::ranges::find(entries_, key, &Entry::first);
  return entry == entries_.end() ? nullptr : &entry->second;
}

const NetValue& NetObject::At(std::string_view key) const {
  if (const NetValue* value = Find(key)) return *value;
  throw DecodeError("A message lacks the key " + std::string(key));
}

// Entries are written in their order; SealWithin and NumberIfSealedWithin rely on that when they
// tag this form.
std::string NetObject::ToBinary() const {
  WireObject wire;
  Write(*this, wire);
  return wire.SerializeAsString();
}

NetObject NetObject::FromBinary(std::string_view bytes) {
  if (bytes.size() > kMaxBytes) throw DecodeError("A message is too long");
  return Read(CommonTool::GetLocalObjFromBytes<WireObject>(bytes), 0);
}

// Order counts: the same keys and values in another order are not equal. Types count as well, so
// int32_t 1 differs from int64_t 1.
bool NetObject::operator==(const NetObject& other) const { return entries_ == other.entries_; }

bool NetValue::operator==(const NetValue& other) const { return value_ == other.value_; }

NetObject CommonTool::GetNetObjectFromLocalObject(const google::protobuf::Message& record) {
  return {{kRecordKey, NetBytes{GetBytesFromObj(record)}}};
}

}  // namespace soccer
