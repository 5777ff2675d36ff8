#pragma once

#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace protobuf {
class PrePassData;
}

namespace soccer {

class ZOR_ActorControllerEX;

namespace GameCommonTool {

// Where a shot really goes, given the shooter's skill, the range and the difficulty.
Vec3 GetShootTargetEX(Ref<ZOR_ActorControllerEX> shootPlayer, Ref<ZOR_ActorControllerEX> opponentGK,
                      float distanceToGoal, Vec3 origTarget, int shootActionID);
// Scatters an aim by up to `distanceMax`, the less the greater `exponent`. The player may be empty.
Vec3 GetShootTarget(Ref<ZOR_ActorControllerEX> shootPlayer, Vec3 origTarget, float exponent,
                    float distanceMax);

// The pass types that are played through the air.
bool IsLoftedPass(protobuf::Enum_PassType passType);
// A pass towards `target` that would run out after `ballStopTime`.
Vec3 GetLaunchPassVelocity(Vec3 current, Vec3 target, float ballStopTime, float catchBallTime,
                           protobuf::Enum_PassType passType);

// The animation for the turn the player must make, standing or on the run.
int GetShootActionID(Ref<ZOR_ActorControllerEX> actorController);
int GetPassActionID(Ref<ZOR_ActorControllerEX> passPlayer, Ref<ZOR_ActorControllerEX> catchPlayer,
                    const protobuf::PrePassData& prePass);
// 100 for straight on, then 200 to 800 clockwise, for a turn in (-180, 180] degrees.
int GetTurnSector(float turn);

}  // namespace GameCommonTool
}  // namespace soccer
