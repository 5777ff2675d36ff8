#pragma once

#include <string>

#include "actors/commands/handler_table.h"
#include "actors/records_fwd.h"
#include "foundation/vocabulary.h"

namespace soccer {

class MatchManager;

// The handlers of the system commands: the referee's decisions and the handshake of an online
// start. Each runs on every device; what only the master may decide goes out as a new command.
class GameSystemMessage {
 public:
  GameSystemMessage();
  static GameSystemMessage& Instance() { return engine::Single<GameSystemMessage>(); }

  // On the master: sends the next kick of a free-kick duel.
  static void SendMessageNextTurn(bool isRedTeamKick);

  BytesHandlers dicCommondAction;
  ObjectHandlers dicCommondActionEX;

 private:
  // Throws BadCommand when this match has started already. A second start would move the clock's
  // origin and, in a duel, take the entry fee again.
  void ClaimMatchStart();
  void OnResponsMatchStart(const protobuf::KICK_OFF_PARAM& kickOff);
  void OnResponsFreeKickStart(const protobuf::FreeKickParam& kick);

  Ref<MatchManager> startedMatch_;
};

}  // namespace soccer
