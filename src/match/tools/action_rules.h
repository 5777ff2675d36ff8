#pragma once

#include "foundation/vocabulary.h"

namespace soccer {

class ZOR_ActorControllerBase;
class ZOR_ActorControllerEX;

namespace GameCommonTool {

// Not kicking, tackling, saving or being knocked about, nor about to be.
bool CheckCurrentActionCanOneTouchBall(Ref<ZOR_ActorControllerBase> actorController);
// A charge at a sturdier player bounces off him one time in three.
bool ChechIsAttackPlayerHitSelf(Ref<ZOR_ActorControllerEX> beHitPlayer,
                                Ref<ZOR_ActorControllerEX> attackPlayer, bool isAttackFront);

}  // namespace GameCommonTool
}  // namespace soccer
