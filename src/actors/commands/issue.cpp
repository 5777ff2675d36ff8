/*
 * Dates a command, wraps it in a record and hands that to the bus, queueing a system command for
 * this device as well.
 */
#include "actors/commands/issue.h"

#include "actors/actor_tools.h"
#include "actors/player_behaviour_manager.h"

namespace soccer {

void IssueEncoded(Enum_CommondID id, uint64_t playerID, std::string data, std::any objData,
                  const IssueOptions& options) {
  using Bus = PlayerBehaviourManager;
  if (IsReplaying()) return;

  const float sendTime = options.isUndated ? 0 : Bus::GetCurrentTime();
  const float fireTime = options.isUndated ? 0 : Bus::GetFireTime(options.delay);
  ActorBehaviourCommondEX commond = GameCommonTool::GetActorBehaviourCommond(
      id, playerID, sendTime, fireTime, std::move(data), options.action, std::move(objData));
  // The flag is set before either handover, so the queue and the bus both get it.
  if (options.isMasterVerify) commond.record.set_ismasterverify(true);
  if (commond.IsSystemCommand() && !options.isForOthersOnly) Bus::EnqueueActorCommand(commond);
  Bus::AddCommond(commond);
}

}  // namespace soccer
