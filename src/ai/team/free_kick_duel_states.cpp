// The two sides of one kick in a free-kick duel.

#include "ai/team/team_states.h"
#include "foundation/windows/ui_manager.h"

namespace soccer::ai {
namespace {

// Places in the line-up.
constexpr int kKeeperPlace = 0;
// Indices into the line-up, read with at(), so the side needs at least five players for place 4 to
// exist. The state that sets the wall and the one that makes it jump share this list, so both
// address the same players.
constexpr int kWallPlaces[] = {2, 3, 4};

class AIT_WattingForOppFreeKickWall : public TeamState {
  void OnEnter() override { Players().back()->TranslateState(Key::P_等待设人墙); }
};

class AIT_SettingFreeKickWall : public TeamState {
  void OnEnter() override {
    // Without the jump flag, AIT_BlockingFreeKick leaves the wall standing and tests nobody for a
    // hit.
    AIT_->SetFreeKickWallJump(true);
    AIT_->SetFreeKickWallPosValue(0.5f);
    Players().at(kKeeperPlace)->TranslateState(Key::P_设人墙);
    for (const int place : kWallPlaces) Players().at(place)->TranslateState(Key::P_空闲等待);
  }
};

class AIT_OffenceFreeKick : public TeamState {
  void OnEnter() override { AIT_->playerClosestToBall->TranslateState(Key::P_罚任意球); }
};

class AIT_DefenceFreeKick : public TeamState {
  static constexpr int kDiveButton = 2;

  void OnEnter() override {
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::JoyStick根据ID设置显示按钮, {kDiveButton});
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::Joystick设置摇杆按钮文字,
                                          {ENUM_TEAM_STATE::DEFENCE_FREE_KICK});
    AIT_->playerGK->TranslateState(Key::P_防守任意球);
  }
};

// The kick is struck: the wall jumps, and whether it stops the ball is settled at once.
class AIT_BlockingFreeKick : public TeamState {
  // The space that a jumping player fills, and the edge of it off which a ball only glances.
  static constexpr float kDepth = 0.3f, kHalfWidth = 0.5f, kHeight = 2.5f;
  static constexpr float kSolidHalfWidth = 0.4f, kSolidHeight = 2.4f;
  static constexpr float kSpeedKept = 0.3f;

  void OnEnter() override {
    AIT_->playerGK->TranslateState(Key::P_守门员扑任意球);
    protobuf::BALL_HIT_FREE_KICK_WALL hit;
    for (const int place : kWallPlaces) {
      const auto& player = Players().at(place);
      player->TranslateState(Key::P_站人墙);
      if (!AIT_->isFreeKickWallJump) continue;
      Jump(*player->playerAnimBase->animator);
      // The first hit in the order of places wins. Later players still jump, but can't overwrite
      // it.
      if (!hit.ishit()) TestForHit(*player->playerAnimBase, hit);
    }
    // Sent once per kick, also when nobody was hit; ishit then tells the two outcomes apart.
    Bus::SendCommondBALL_HIT_FREE_KICK_WALLInfo(AIT_->playerGK->playerAnimBase, hit, 0);
  }

  // Each of the two stances has two jumps.
  static void Jump(engine::Animator& animator) {
    // The stance must be read before ActionType is overwritten below. Stance 0 leads to jump 10 or
    // 11, any other to 20 or 21.
    const int firstJump = animator.GetInteger(Param::ActionType) != 0 ? 20 : 10;
    animator.SetTrigger(Param::Jump);
    animator.SetInteger(Param::ActionType, GameRandom().Range(firstJump, firstJump + 2));
  }

  static void TestForHit(const ZOR_ActorControllerEX& player,
                         protobuf::BALL_HIT_FREE_KICK_WALL& hit) {
    const Vec3 position = player.Position();
    // The ball is looked up where its path crosses a plane 0.3 in front of the player, on the side
    // of the centre. Without such a point there is no hit.
    const auto ball = Ball().ballMoveLine->GetPointInfoByX(TowardsCentre(position.x, kDepth));
    if (!ball || GamePreferences::Instance().isMissBlockAllFreeKick) return;
    const float height = ball->vec3BallPos.y;
    const float aside = std::abs(ball->vec3BallPos.z - position.z);
    if (!(height < kHeight && aside < kHalfWidth)) return;

    // A ball 0.45 aside at height 1.2 glances, as does one 0.3 aside at 2.45; one 0.3 aside at 1.8
    // hits the solid part.
    const bool isGlance = aside > kSolidHalfWidth || height > kSolidHeight;
    hit.set_ishit(true);
    hit.set_hitplayer(player.playerID);
    hit.set_f_hitelapsetime(ball->f_timeBallToPoint);
    *hit.mutable_v3_hitpoint() = ToVector3EX(ball->vec3BallPos);
    *hit.mutable_v3_velocityafterhit() =
        ToVector3EX(Deflect(ball->vec3BallVelocity, player.Forward(), isGlance));
  }

  // The new direction is measured from where the player faces, not from the ball's path. A solid
  // hit goes back within 60 degrees of his front; a glance turns 110 to 160 degrees to either side
  // and so carries on behind him. With 20 along the ground and 4 upwards, both leave with 6 along
  // the ground, but a solid hit keeps 2 upwards and a glance gets 4.4 to 5.2.
  static Vec3 Deflect(Vec3 velocity, Vec3 facing, bool isGlance) {
    float turn, lift = 0.5f;
    if (isGlance) {
      const float side = CoinToss() ? -1 : 1;
      turn = side * GameRandom().Range(110.f, 160.f);
      lift = GameRandom().Range(1.1f, 1.3f);
    } else {
      turn = GameRandom().Range(-60.f, 60.f);
    }
    return WithY(Turned(facing, turn) * Length(Flat(velocity)) * kSpeedKept, velocity.y * lift);
  }
};

}  // namespace

void AddFreeKickDuelStates(AITeamBase& team) {
  Register<AIT_BlockingFreeKick>(team, Key::T_挡任意球);
  Register<AIT_WattingForOppFreeKickWall>(team, Key::T_等待对方任意球人墙);
  Register<AIT_SettingFreeKickWall>(team, Key::T_任意球排人墙);
  Register<AIT_OffenceFreeKick>(team, Key::T_进攻任意球);
  Register<AIT_DefenceFreeKick>(team, Key::T_防守任意球);
}

}  // namespace soccer::ai
