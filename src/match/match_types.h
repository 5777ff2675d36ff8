#pragma once

#include <vector>

#include "foundation/vocabulary.h"

namespace protobuf {
class PropAttackAbility;
}

namespace soccer {

class ZOR_ActorControllerEX;

using ActorList = std::vector<Ref<ZOR_ActorControllerEX>>;

// A side's attack props, one record a type. The launchers, the team AI and the prop buttons all
// hold the same records.
using PropStock = std::vector<Shared<protobuf::PropAttackAbility>>;

// clang-format off
ENGINE_ENUM(ENUM_MATCH_STATE,
  match_not_start = 0,
  matching = 1,          // in play, throw-ins, corners and goal kicks included
  celebrate_goal = 2,
  waitting_kickOff = 3,  // lined up, before the whistle
  kickOff = 4,           // after the whistle, before the first pass or shot
  restAfterTimeOut = 5,  // half time, or the break before extra time
  finishMatch = 6,       // final: no other state follows
  getCup = 7,
  freeKicking = 8
);
// clang-format on

// The strength of an online robot, and the nominal level of a team AI.
ENGINE_ENUM(ENUM_GAMEDIFICULT, easy = 0, normal = 1, hard = 2, rookie = 4);

// Marks on the game clock, in game seconds.
inline constexpr float kHalfTime = 2700;
inline constexpr float kFullTime = 5400;

}  // namespace soccer
