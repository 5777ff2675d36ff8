// How the players' action states play out, in real matches whose situations the tests set up.

#include <set>

#include "actionstates/anim_param_key.h"
#include "actors/actor_dummy_points.h"
#include "actors/player_behaviour_manager.h"
#include "engine/animation/animator.h"
#include "foundation/tools/vectors.h"
#include "game/staged_match.h"
#include "gamedata/shop_datas.h"
#include "match/props/trigger_delegate.h"
#include "net/protobuf/wire_vector.h"
#include "proto/ball_play.pb.h"
#include "proto/contact.pb.h"

namespace soccer::test {
namespace {

namespace Key = ZOR_AnimParamKey;

class ActionStates : public StagedMatch {
 protected:
  // Starts the trap of a ball that is on its way, to be met `seconds` from now at `contact`.
  void Trap(const Player& receiver, Vec3 contact, float seconds, float face_yaw, Vec3 then) {
    const auto stop = MakeShared<protobuf::StopOrStealBallInfo>();
    stop->set_actionid(ShopDatas::DicStopBall().begin()->first);
    *stop->mutable_vec3_postouchball() = CommonTool::ToVector3EX(contact);
    *stop->mutable_vec3_forwardafteranim() = CommonTool::ToVector3EX(then);
    stop->set_f_facestopeuler(face_yaw);
    stop->set_f_touchballtime(Match().Now() + seconds);
    receiver->currentStopOrStealBallInfo = stop;
    receiver->SetGetBallPoint(contact);
    receiver->SetStopBallType(stop->actionid());
    receiver->animator->SetTrigger(Key::StopBall);
  }

  Game game{{.start = Start::kEmpty}};
};

// A player's very first order can be a trap; once it is over he dribbles off the way it said.
TEST_F(ActionStates, ATrapThatIsAPlayersFirstOrderLeavesHimFacingWhereItSaid) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const Player receiver = Red(3);
  Place(receiver, {0, 0, 0});
  Kick(Red(1), {3, 0.15f, 0}, {-4, 0, 0});
  receiver->currentMoveData = nullptr;
  receiver->lastMoveDada = nullptr;

  const Vec3 then = Normalized(Vec3(1, 0, 1));
  Trap(receiver, {0.5f, 0.15f, 0}, 0.6f, 90, then);
  const auto trapping = [&] { return receiver->currentActionName == ENUM_ANIM::stopBall; };
  game.RunUntil(trapping, 1s);
  ASSERT_TRUE(receiver->lastMoveDada);
  EXPECT_EQ(receiver->lastMoveDada, receiver->currentMoveData);
  EXPECT_LT(Distance(CommonTool::ToVector3(receiver->currentMoveData->forward()), then), 0.01f);

  game.RunUntil([&] { return !trapping(); }, 3s);
  const Vec3 facing = receiver->ts_target->Forward();
  EXPECT_LT(Distance(facing, then), 0.01f) << facing.x << " " << facing.y << " " << facing.z;
}

// A shot's line may name nobody as its shooter, as the other device is free to send it. Then there
// is no side to block it for: the defenders in its path let it by, and go on playing.
TEST_F(ActionStates, OnlyAShotFromANamedOpponentIsBlocked) {
  KickOff(game, kBetweenAIs);
  for (const bool is_named : {true, false}) {
    ClearThePitch();
    const Player shooter = Red(1), defender = Blue(3);
    Place(defender, {0, 0, 0});
    const Vec3 from{2.5f, 1, 0.2f};  // not to bounce before it is past him
    const Vec3 velocity{-8, 0, 0};
    Kick(shooter, from, velocity);
    Ball().SetBallState(protobuf::shootAir);
    Ball().GenerateBallJumpInfo(velocity, from, protobuf::shootAir);
    const auto line = MakeShared<protobuf::ShootLineData>();
    line->set_l_shootplayerid(is_named ? shooter->playerID : 0);
    *line->mutable_launchpos() = CommonTool::ToVector3EX(from);
    Ball().SetShootData(line);

    bool blocks = false;
    const float end = Match().Now() + 0.3f;
    game.RunUntil(
        [&] {
          blocks = IsOneOf(defender->actionAfterGetBall, EENUM_AFTER_GET_BALL::canSendBlock,
                           EENUM_AFTER_GET_BALL::block);
          return blocks || Match().Now() > end;
        },
        1s);
    EXPECT_EQ(blocks, is_named) << (is_named ? "named" : "nameless");
  }
}

// The collider that a tackle shows forgets the tackle's handlers when it is hidden, so a body check
// that follows, which answers only a player's body, never takes the ball by the tackle's rules.
TEST_F(ActionStates, ABodyCheckAfterATackleAnswersOnlyABody) {
  KickOff(game, kBetweenAIs);
  ClearThePitch();
  const Player player = Red(3);
  const TriggerDelegate& collider = *player->actorDummyPoints->propCollider2->triggerDelegate;
  const auto tags = [&] {
    std::set<std::string> listed;
    for (const auto& [tag, handler] : collider.dic_EnterEvent) listed.insert(tag);
    return listed;
  };
  const auto state = [&] { return player->animator->CurrentState().name; };
  protobuf::AttackParam move;
  move.mutable_moveinfo()->mutable_turnangle()->set_z(1);

  PlayerBehaviourManager::SendCommondTackle(player, 0, move, 0);
  game.RunUntil([&] { return state() == "Tackle"; }, 1s);
  EXPECT_EQ(tags(), (std::set<std::string>{"Ball", "Player"}));
  game.RunUntil([&] { return state() != "Tackle"; }, 5s);
  EXPECT_TRUE(tags().empty());

  PlayerBehaviourManager::SendCommondAttack(player, 0, move);
  game.RunUntil([&] { return state() == "Attack"; }, 1s);
  EXPECT_EQ(tags(), (std::set<std::string>{"Player"}));
}

}  // namespace
}  // namespace soccer::test
