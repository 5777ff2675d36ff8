/*
 * Moves an AI entity between its registered states and gives player and team states their common
 * entry and exit work. TranslateState finds a state by key, lets the old one exit and the new one
 * enter, and OnLateUpdate then serves whichever is current. The base Enter methods fill the
 * references that the Exit methods use, so a state must be entered before it is left.
 */
#include "ai/ai_entity.h"

#include "ai/ai_support.h"

namespace soccer {
namespace {

const char* SideName(const AITeamBase& team) { return team.isRedTeam ? "redTeam:" : "blueTeam:"; }

}  // namespace

// When the key is already taken, the state passed in is destroyed as the call ends.
void AIEntity::AddStateMachine(AIStateKey key, std::unique_ptr<AIStateMachineBase> state) {
  dicStateMachine.try_emplace(key, std::move(state));
}

void AIEntity::TranslateState(AIStateKey newStateKey, const std::any& enterStateDatas,
                              const std::any& exitStateDatas) {
  const auto found = dicStateMachine.find(newStateKey);
  // Tested before Exit, so an unknown key leaves the current state running.
  if (found == dicStateMachine.end()) return;
  if (newStateKey == currentStateKey) return currentStateMachine->ReEnter(this, enterStateDatas);

  if (currentStateMachine) currentStateMachine->Exit(this, exitStateDatas);
  // Switched before Enter, so that a transition made from inside Enter leaves the new state and
  // not the old one.
  currentStateMachine = found->second.get();
  currentStateKey = newStateKey;
  currentStateMachine->Enter(newStateKey, this, enterStateDatas);
}

void AIEntity::TranslateStateDelay(AIStateKey newStateKey, float delayTime,
                                   std::any enterStateDatas, std::any exitStateDatas) {
  // The key and data are captured by value, because the parameters are gone by the time the delay
  // ends.
  CallAfter(delayTime, [=, this] { TranslateState(newStateKey, enterStateDatas, exitStateDatas); });
}

void AIEntity::OnLateUpdate() {
  if (currentStateMachine) currentStateMachine->LateUpdate();
}

void AIP_Base::Enter(AIStateKey machineKey, Ref<AIEntity> aiEntity, const std::any&) {
  stateMachineKey = machineKey;
  // The entity has to be an AIPlayerBase: the team look-up and the log below go through it.
  playerBase = aiEntity.As<AIPlayerBase>();
  ourTeam = ai::Match().GetOurAIT_(playerBase->playerAnimBase->isRedTeam);
  playerBase->isForceControlByAI = false;
  // Holds the moment of entry on the game clock, not a time span.
  f_updateDeltaTime = Time().Now();
  VormDebug::Log(DebugFilterType::AI, "playerID:{}进入状态：{}",
                 playerBase->playerAnimBase->playerID, EnumName(machineKey));
}

void AIP_Base::Exit(Ref<AIEntity>, const std::any&) {
  VormDebug::Log(DebugFilterType::AI, "playerID:{}退出状态：{}",
                 playerBase->playerAnimBase->playerID, EnumName(stateMachineKey));
}

void AIT_Base::Enter(AIStateKey machineKey, Ref<AIEntity> aiEntity, const std::any&) {
  stateMachineKey = machineKey;
  AIT_ = aiEntity.As<AITeamBase>();
  lastUpdateTime = Time().Now();
  VormDebug::Log(DebugFilterType::AI, "{}进入状态：{}", SideName(*AIT_), EnumName(machineKey));
}

void AIT_Base::Exit(Ref<AIEntity>, const std::any&) {
  VormDebug::Log(DebugFilterType::AI, "{}退出状态：{}", SideName(*AIT_), EnumName(stateMachineKey));
}

// The player id goes only into the log; the action is stored for this object as a whole and
// replaces the previous one.
void AIActionAfterStopBall::SetActionOneTouchBall(std::uint64_t playerID,
                                                  EnumActionAfterStopBall action) {
  VormDebug::Log("{}SetActionOneTouchBall: {} {}", playerID, EnumName(action), ai::Now());
  ActionAfterStopBall = action;
}

}  // namespace soccer
