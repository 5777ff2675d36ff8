#pragma once

#include <string>
#include <vector>

#include "foundation/vocabulary.h"

namespace soccer {

class BallBase;
class ZOR_ActorControllerBase;
class ZOR_ActorControllerEX;

// Distances along the ground. An answer is reused until it is older, in real time, than the
// `f_timeDelta` of whoever asks next: that is the AI's reaction time as much as a saving.
namespace GameCommonTool {

float GetDistance(const std::string& key, Vec3 pos1, Vec3 pos2, float f_timeDelta);
float GetDistanceWithoutY(Ref<ZOR_ActorControllerBase> player1,
                          Ref<ZOR_ActorControllerBase> player2, float f_timeDelta);
float GetDistanceToBallWithoutY(Ref<ZOR_ActorControllerEX> player, float f_timeDelta);
float GetDistanceToGoalWithoutY(Ref<ZOR_ActorControllerEX> player, bool isOffenceGoal,
                                float f_timeDelta);
float GetDistanceBallToGoalWithoutY(Ref<BallBase> ball, Ref<Object> goal, float f_timeDelta);

// The first of equals; empty when nobody qualifies.
Ref<ZOR_ActorControllerEX> GetClostPlayerToBallWithouY(
    const std::vector<Ref<ZOR_ActorControllerEX>>& listPlayer, bool isIgnoreGK,
    Ref<ZOR_ActorControllerEX> ignorePlayer = {});

// In the penalty area of that goal, its lines included.
bool CheckInFobbidenArea(Ref<Object> tsGoal, Vec3 vec3Pos);

}  // namespace GameCommonTool
}  // namespace soccer
