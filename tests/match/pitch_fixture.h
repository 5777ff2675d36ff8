#pragma once

#include <gtest/gtest.h>

#include "actors/actor_controller_ex.h"
#include "ball/match_ball.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "support/test_runtime.h"

namespace soccer::test {

// An offline match's director, tables and pitch, without team AIs or screens.
class OnPitch : public testing::Test {
 protected:
  OnPitch();

  static MatchManager& Match() { return MatchManager::Instance(); }
  static SoccerField& Field() { return SoccerField::Instance(); }

  // Brings the ball along with the first player. Blue attacks +x.
  Ref<ZOR_ActorControllerEX> AddPlayer(uint64_t id, bool isRed, Vec3 position);
  // The ids of the commands that wait in the bus, oldest first.
  static std::vector<Enum_CommondID> Queued();

  TestRuntime runtime;
};

}  // namespace soccer::test
