#pragma once

#include <any>
#include <concepts>
#include <string>

#include "actors/commands/command_record.h"
#include "actors/commands/commands.h"
#include "actors/commands/handler_table.h"
#include "engine/core/shared.h"
#include "net/protobuf/codec.h"

// How a payload gets from its sender to its handler: as bytes online and in replays, as the object
// itself offline.
namespace soccer {

template <class Payload>
concept RecordPayload = std::derived_from<Payload, google::protobuf::Message>;

// What a handler is given: a record that it may keep, or a plain value.
template <class Payload>
using Carried = std::conditional_t<RecordPayload<Payload>, engine::Shared<Payload>, Payload>;

template <class Payload>
const Payload& Contents(const engine::Shared<Payload>& record) {
  return *record;
}
template <class Payload>
const Payload& Contents(const Payload& value) {
  return value;
}

template <class Payload>
std::string EncodePayload(const Payload& payload) {
  if constexpr (std::same_as<Payload, NoPayload>) {
    return {};
  } else if constexpr (std::same_as<Payload, std::string>) {
    return payload;
  } else {
    return CommonTool::GetBytesFromObj(payload);
  }
}

// No bytes give the payload's defaults. Throws DecodeError.
template <class Payload>
Carried<Payload> DecodePayload(const std::string& data) {
  if constexpr (std::same_as<Payload, NoPayload>) {
    return {};
  } else if constexpr (std::same_as<Payload, std::string>) {
    return data;
  } else if constexpr (RecordPayload<Payload>) {
    return engine::MakeShared<Payload>(CommonTool::GetLocalObjFromBytes<Payload>(data));
  } else {
    return CommonTool::GetLocalObjFromBytes<Payload>(data);
  }
}

// The two forms of one handler, which takes the action type and the carried payload.
template <class Payload, class Handler>
BytesHandler BytesForm(Command<Payload>, Handler handler) {
  return [handler](int action, const std::string& data) {
    handler(action, DecodePayload<Payload>(data));
  };
}
template <class Payload, class Handler>
ObjectHandler ObjectForm(Command<Payload>, Handler handler) {
  return [handler](int action, const std::any& objData) {
    handler(action, std::any_cast<Carried<Payload>>(objData));
  };
}

namespace GameCommonTool {

// Whether the match is online or being recorded.
bool IsPayloadEncoded();

// The payload's bytes, or none when nothing would read them.
template <class Payload>
std::string GetGameBytesFromObj(const Payload& payload) {
  return IsPayloadEncoded() ? EncodePayload(payload) : std::string();
}

// Numbers and fills a record; only an offline one keeps the object. In a replay it stays blank.
ActorBehaviourCommondEX GetActorBehaviourCommond(Enum_CommondID commondID, uint64_t playerID,
                                                 float sendTime, float fireTime, std::string data,
                                                 int actionType, std::any objDatas);

}  // namespace GameCommonTool
}  // namespace soccer
