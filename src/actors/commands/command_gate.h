#pragma once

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
  Verdict Judge(const protobuf::ActorBehaviourCommond& record, int senderUserID);

  // The bus reports every record that it sends, and every system command that it runs.
  void NoteIssued(const ActorBehaviourCommondEX& commond);
  void NoteExecuted(const ActorBehaviourCommondEX& commond);

 private:
  using Score = std::pair<int, int>;  // red, blue
  enum class Request { kNone, kOpen, kAnswered };

  Verdict JudgeSystemCommand(const protobuf::ActorBehaviourCommond& record, int sender);
  Verdict JudgeGoal(const std::string& data, int sender);
  Verdict JudgeServe(const std::string& data, int sender);
  Verdict JudgeServeConfirmation(const std::string& data, int sender);

  std::optional<Score> goalSinceKickOff_;  // the score that it made
  Request serveRequest_ = Request::kNone;  // our own request for a new serve
  std::optional<int> serveRequester_;      // the other user who last asked for one
  std::optional<int> serveAgreedFor_;      // and who may now send it
};

}  // namespace soccer
