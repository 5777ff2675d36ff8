#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "actors/commands/payload.h"

// Peers and downloaded replays can send anything, so a payload is checked before its handler
// changes a thing: its numbers must be sane, its players and table rows must exist, the vectors
// that will be read must be there, and it must suit the kind of match.
namespace soccer {

class BadCommand : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandHeader {
  Enum_CommondID id;
  uint64_t playerID;  // 0 for a system command
  int actionType;
};

// Each throws BadCommand.
void CheckPayload(const CommandHeader& header, const google::protobuf::Message& payload);
void CheckPayload(const CommandHeader& header, uint64_t playerID);
void CheckPayload(const CommandHeader& header, float wallSlider);
inline void CheckPayload(const CommandHeader&, const std::string&) {}
inline void CheckPayload(const CommandHeader&, NoPayload) {}

}  // namespace soccer
