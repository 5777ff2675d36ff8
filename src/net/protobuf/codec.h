#pragma once

// The one way records become bytes and back, for the server, peers, replays and saved files.
//
// Scalars and strings at their default are left out, so a true 0 arrives absent: ask `has_` only
// of sub-messages and bytes.

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace soccer {

// The bytes are cut off, malformed, or hold a number that their enumeration lacks.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace CommonTool {

std::string GetBytesFromObj(const google::protobuf::Message& record);
// A bare value travels as field 1, and like any field is left out at its default.
std::string GetBytesFromObj(uint64_t value);
std::string GetBytesFromObj(float value);

// Replace `into` with the decoded value, or throw DecodeError. Unknown fields are kept.
void Decode(std::string_view bytes, google::protobuf::Message& into);
void Decode(std::string_view bytes, uint64_t& into);
void Decode(std::string_view bytes, float& into);

// T is a record, float or uint64_t. Empty bytes give its defaults. Throws DecodeError.
template <std::default_initializable T>
T GetLocalObjFromBytes(std::string_view bytes) {
  T value{};
  Decode(bytes, value);
  return value;
}

}  // namespace CommonTool
}  // namespace soccer
