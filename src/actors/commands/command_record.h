#pragma once

#include <any>

#include "net/protobuf/command_id.h"
#include "proto/command.pb.h"

namespace soccer {

// A command as the bus holds it: the record that travels and is recorded and, for one made in
// offline play, the payload object itself, which then reaches the handler without being copied.
struct ActorBehaviourCommondEX {
  enum class Origin { ThisDevice, Link, Recording };

  Enum_CommondID Id() const { return static_cast<Enum_CommondID>(record.commondid()); }
  bool IsSystemCommand() const { return record.playerid() == 0; }

  protobuf::ActorBehaviourCommond record;
  std::any objData;  // empty in the bytes form
  Origin origin = Origin::ThisDevice;
};

}  // namespace soccer
