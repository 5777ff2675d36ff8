/*
 * Times the pitch's hazards and plays them. UpdateCheckGenerateProp asks whether one is due,
 * GenerateStorm picks and sends it, and launchProp carries out the command when it comes back. The
 * flag is_sendPropMessage spans the gap between sending and launching, so InitPropItems must have
 * run before either end is used.
 */
#include "match/hazards/scene_prop_item_manager.h"

#include "actors/player_behaviour_manager.h"
#include "ball/match_ball.h"
#include "gamedata/const_value.h"
#include "match/hazards/land_mine.h"
#include "match/hazards/storm.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "net/protobuf/wire_vector.h"
#include "proto/props.pb.h"

namespace soccer {
namespace {

constexpr float kWarning = 0.2f;  // seconds for the command to reach everyone

}  // namespace

void ScenePropItemManager::InitPropItems() {
  GetNextPropTime();
  storm = SpawnInMatch("NotToBundle/Prefabs/Storm")->GetComponent<Storm>();
  landMine = SpawnInMatch("NotToBundle/Prefabs/Landmine")->GetComponent<LandMine>();
}

void ScenePropItemManager::GetNextPropTime() {
  const ConstValue& constants = ConstValue::Instance();
  f_lastGeneratePropTime =
      MatchManager::Instance().Now() +
      GameRandom().Range(constants.f_minRandGeneratePropTime, constants.f_maxRandGeneratePropTime);
}

bool ScenePropItemManager::CheckCanGenerateNextProp() const {
  const MatchManager& match = MatchManager::Instance();
  // The flag is needed besides the time, since a short random interval could run out while a
  // command is still under way.
  return match.isCurrentLottoryMode && !is_sendPropMessage &&
         match.matchState == ENUM_MATCH_STATE::matching && match.Now() > f_lastGeneratePropTime &&
         MatchManager::IsMasterClientMe() && !match.recordReplayManager.IsReplayGame;
}

void ScenePropItemManager::UpdateCheckGenerateProp() {
  if (!CheckCanGenerateNextProp()) return;
  is_sendPropMessage = true;
  GenerateStorm();
}

void ScenePropItemManager::GenerateStorm() {
  const MatchManager& match = MatchManager::Instance();
  protobuf::START_SCENE_PROP_PARAM hazard;
  hazard.set_f_starttime(match.Now() + kWarning);
  // There is a single mine object, so while it is armed the choice is a storm; laying another
  // would move the one in place.
  if (landMine->isCanExplosion || GameRandom().Range(0, 2) == 0) {
    hazard.set_proptype(protobuf::Storm);
    // The storm goes where the ball is: at x = -10 it takes the left half, at 0 or more the right.
    hazard.set_i_propid(match.ballBase->GetObject().Position().x < 0 ? Storm::kLeftHalf
                                                                     : Storm::kRightHalf);
  } else {
    hazard.set_proptype(protobuf::Bomb);
    // Counts on from the last mine laid on this device, which gives each new one a different ID
    // from its predecessor.
    hazard.set_i_propid(landMine->landMineID + 1);
    *hazard.mutable_vec3pos() = CommonTool::ToVector3EX(landMine->GetRandomPos());
  }
  GetNextPropTime();
  PlayerBehaviourManager::SendToClientGenerateSceneProp(hazard);
}

void ScenePropItemManager::launchProp(const protobuf::START_SCENE_PROP_PARAM& param) {
  is_sendPropMessage = false;
  currentPropParam = MakeShared<protobuf::START_SCENE_PROP_PARAM>(param);
  if (param.proptype() == protobuf::Bomb) {
    // A mine is laid on arrival; the start time matters to storms alone.
    return landMine->SetLandMine(param.i_propid(), CommonTool::ToVector3(param.vec3pos()));
  }
  // Waits for what is left of the warning. With a start at 50.2, a command arriving at 50.1 waits
  // 0.1 seconds, and one arriving at 50.5 starts without delay.
  storm->PlayStorm(param.i_propid(),
                   std::max(0.f, param.f_starttime() - MatchManager::Instance().Now()));
}

void ScenePropItemManager::StopProp() {
  if (currentPropParam && currentPropParam->proptype() == protobuf::Storm) storm->StopStorm(true);
}

}  // namespace soccer
