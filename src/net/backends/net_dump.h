#pragma once

#include <string>
#include <string_view>

#include "net/protobuf/net_object.h"

namespace soccer {

// For the log: {cmd: "call", port: 8888}. Passwords are left out.
std::string Dump(const NetObject& object);
// The first few hundred bytes.
std::string HexDump(std::string_view bytes);

}  // namespace soccer
