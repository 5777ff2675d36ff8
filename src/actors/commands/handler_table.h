#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "net/protobuf/command_id.h"

namespace soccer {

// The two forms of a handler, each given the command's action type and its payload.
using BytesHandler = std::function<void(int actionType, const std::string& data)>;
using ObjectHandler = std::function<void(int actionType, const std::any& objData)>;

using BytesHandlers = std::map<Enum_CommondID, BytesHandler>;
using ObjectHandlers = std::map<Enum_CommondID, ObjectHandler>;

}  // namespace soccer
