#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "actors/commands/command_record.h"

namespace soccer {

// Decides whether another user may issue a command that arrived from him. Only the master referees,
// only the side that conceded reports a goal, and only a player's owner moves him. Records made on
// this device or read from a replay never pass through here.
class CommandGate {
 public:
  struct Verdict {
    enum Kind {
      kAccept,
      kRepeat,  // honest but already known, as when two team mates report one goal
      kRefuse,
    };
    Kind kind = kAccept;
    const char* reason = "";
  };

  // Throws DecodeError for a payload that it must read and cannot.
  Verdict Judge(const protobuf::ActorBehaviourCommond& record, uint64_t senderUserID);

  // The bus reports every record this device issues, and every record it runs.
  void NoteIssued(const ActorBehaviourCommondEX& commond);
  void NoteExecuted(const ActorBehaviourCommondEX& commond);

 private:
  using Score = std::pair<int, int>;  // red, blue

  Verdict JudgeSystemCommand(const protobuf::ActorBehaviourCommond& record, uint64_t sender);
  Verdict JudgeGoal(const std::string& data, uint64_t sender);
  Verdict JudgeServe(const std::string& data, uint64_t sender);
  Verdict JudgeServeConfirmation(const std::string& data);

  std::optional<Score> goalSinceKickOff_;   // the score that it made
  bool serveRequested_ = false;             // we have asked for a new serve
  std::optional<uint64_t> serveRequester_;  // the user who has asked us
  bool serveConfirmed_ = false;             // and we have agreed
};

}  // namespace soccer
