/*
 * Files claims to a high ball with the match and reads back how they are settled: who is recorded
 * as the ball's getter, and which commands wait on the bus. A claim carries a touch time and a
 * height. One claim needs time to run before it is answered, while two rival claims are answered
 * as soon as the second arrives.
 */
#include "actors/player_behaviour_manager.h"
#include "match/pitch_fixture.h"
#include "net/protobuf/codec.h"

namespace soccer::test {
namespace {

using enum Enum_CommondID;
using Ids = std::vector<Enum_CommondID>;

class HighBall : public OnPitch {
 protected:
  static void Head(Ref<ZOR_ActorControllerEX> player, float time, float height) {
    protobuf::ShootLineData shot;
    shot.set_f_onetouchgetballtime(time);
    shot.mutable_vec3_onetouchgetballpos()->set_y(height);
    Match().AddHightBallPlayerToList(player, EENUM_AFTER_GET_BALL::shoot,
                                     CommonTool::GetBytesFromObj(shot));
  }
  static uint64_t Winner() { return Match().ballBase->uPreGetBallPlayerID; }

  Ref<ZOR_ActorControllerEX> first = AddPlayer(1, false, {5, 0, 0});
  Ref<ZOR_ActorControllerEX> second = AddPlayer(2, true, {9, 0, 0});
};

TEST_F(HighBall, ALoneClaimWaitsForARival) {
  Head(first, 1, 1);
  // Nothing is queued 0.15 seconds after the claim, but it has been granted by 0.25.
  runtime.Run(0.15);
  EXPECT_EQ(Queued(), Ids{});
  runtime.Run(0.1);
  EXPECT_EQ(Queued(), Ids{GetShootBall});
  EXPECT_EQ(Winner(), 1u);
}

TEST_F(HighBall, TheEarlierTouchWinsAndALowLoserIsRefused) {
  Head(first, 1.1f, 1);
  Head(second, 1, 1);
  EXPECT_EQ(Winner(), 2u);
  EXPECT_EQ(Queued(), (Ids{GetShootBall, GetBallFailed}));
}

TEST_F(HighBall, ALoserInTheAirPlaysHisHeaderAsAMiss) {
  Match().recordReplayManager.IsRecordGame = true;
  Head(first, 1, 2.2f);
  Head(second, 1.1f, 2.2f);
  ASSERT_EQ(Queued(), Ids(2, GetShootBall));
  // The newest command is at the front of this list, here the loser's.
  const auto& answer = PlayerBehaviourManager::Instance().list_behaviourCommonds.front().record;
  EXPECT_EQ(answer.playerid(), 2u);
  EXPECT_TRUE(CommonTool::GetLocalObjFromBytes<protobuf::ShootLineData>(answer.data()).ismiss());
}

TEST_F(HighBall, AClaimantWhoHasBeenKnockedDownDropsOut) {
  Head(first, 1.1f, 1);
  second->currentActionName = ENUM_ANIM::BeHiting;
  Head(second, 1, 1);
  EXPECT_EQ(Winner(), 1u);
  // Oldest first: the fallen claimant is refused before the other is granted.
  EXPECT_EQ(Queued(), (Ids{GetBallFailed, GetShootBall}));
}

}  // namespace
}  // namespace soccer::test
