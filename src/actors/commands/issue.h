#pragma once

#include <type_traits>

#include "actors/commands/payload.h"

// The one road from a sender to the bus.
namespace soccer {

struct IssueOptions {
  int action = 0;
  float delay = 0;  // seconds until it fires
  bool isMasterVerify = false;
  // For system commands that must not run on this device.
  bool isForOthersOnly = false;
  // For the clock exchange, which runs before there is a clock to date it by.
  bool isUndated = false;
};

// Does nothing in a replay, which the recorded commands alone drive.
void IssueEncoded(Enum_CommondID id, uint64_t playerID, std::string data, std::any objData,
                  const IssueOptions& options);

// Offline the handler gets this very record.
template <RecordPayload Payload>
void IssueShared(Command<Payload> command, uint64_t playerID, engine::Shared<Payload> payload,
                 const IssueOptions& options = {}) {
  IssueEncoded(command.id, playerID, GameCommonTool::GetGameBytesFromObj(*payload), payload,
               options);
}

template <class Payload>
void Issue(Command<Payload> command, uint64_t playerID, std::type_identity_t<Payload> payload = {},
           const IssueOptions& options = {}) {
  if constexpr (RecordPayload<Payload>) {
    IssueShared(command, playerID, engine::MakeShared<Payload>(std::move(payload)), options);
  } else {
    IssueEncoded(command.id, playerID, GameCommonTool::GetGameBytesFromObj(payload), payload,
                 options);
  }
}

template <class Payload>
void IssueSystem(Command<Payload> command, std::type_identity_t<Payload> payload = {},
                 const IssueOptions& options = {}) {
  Issue(command, 0, std::move(payload), options);
}

}  // namespace soccer
