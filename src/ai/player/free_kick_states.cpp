// The taker and the keeper in a free-kick duel.

#include "actionstates/action_ids.h"
#include "ai/player/player_state.h"
#include "foundation/record_json.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "match/tools/geometry.h"
#include "match/tools/keeper_saves.h"

namespace soccer::ai {
namespace {

float BallRadius() { return ConstValue::Instance().f_radiusBall; }
// Negative when the side is behind: at 2-3 it is -1 for the side with two.
int LeadOf(bool isRedTeam) { return Match().ScoreOf(isRedTeam) - Match().ScoreOf(!isRedTeam); }

// Picks a spot in the goal, and bends the ball round the wall if that is in the way.
class AIP_FreeKick : public PlayerState {
  static constexpr float kSecondsToSettle = 2;
  // The wall runs from this place up to, but not including, the last in the list: with six
  // defenders, places 2, 3 and 4. GapBeside tells just three places apart.
  static constexpr size_t kFirstInWall = 2;  // in the line-up
  static constexpr float kBodyDepth = 0.3f, kBodyHalfWidth = 0.5f;

  // The defaults go into the shot when nobody stands in the way.
  struct Curve {
    protobuf::Enum_CurveBallType type = protobuf::curveTypeNone;
    float radius = 15;
  };

  void OnEnter() override {
    // Set afresh on each entry, so that a later kick by the same player is sent too, after two
    // seconds of its own.
    isSendShoot = false;
    f_updateDeltaTime = Now() + kSecondsToSettle;
  }

  void LateUpdate() override {
    if (playerBase->CheckIsMainPlayer() || isSendShoot || Actor()->isSendPassCommond) return;
    if (Now() <= f_updateDeltaTime) return;
    // Raised before anything is sent, so that one entry gives one shot however many frames follow.
    isSendShoot = true;

    const bool mustScore = CheckShootBySystem();
    const Vec3 target = PickTarget(mustScore);
    const Curve curve = CurveRoundWall(BallPosition(), target);
    const float speed =
        mustScore ? GameRandom().Range(18.f, 19.5f) : GameRandom().Range(13.f, 18.f);
    const auto shot = Ball().GetFreeKickShootData(Actor(), kFreeKickShotId, BallPosition(), target,
                                                  curve.radius, curve.type, speed);
    Bus::SendCommondShootFreeKick(Actor(), *shot, shot->shootactionid());
  }

  // In a duel that the user is not to win, his side may not fall behind.
  bool CheckShootBySystem() const {
    // The side that kicks first must score only when it trails; the side that kicks second must
    // score when level as well. At 1-1 the first kicker shoots freely and the second is made to
    // score.
    const int lead = LeadOf(Actor()->isRedTeam);
    const bool kicksFirst = Match().isFirstRoundFreeKickRedTeam == Actor()->isRedTeam;
    return MatchDatas::Instance().isSystemLost && (kicksFirst ? lead < 0 : lead <= 0);
  }

  // The goal width is used as the distance from the middle to a post. With 3.66 and a ball radius
  // of 0.11 the widest aim is 3.44; a shot that must score goes between 3.275 and 3.44, close to a
  // post, and another anywhere from 0 to 3.44 on either side.
  Vec3 PickTarget(bool isInsidePost) const {
    const float radius = BallRadius();
    const float widest = Field().f_goalWidth - 2 * radius;
    const float y = GameRandom().Range(radius, Field().f_goalHight - 2 * radius);
    const float side = CoinToss() ? -1 : 1;
    const float z = side * GameRandom().Range(isInsidePost ? widest - 1.5f * radius : 0.f, widest);
    return {Actor()->ts_offenseGoal->Position().x, y, z};
  }

  // The first man found in the way settles the curve, and those after him are not looked at.
  Curve CurveRoundWall(Vec3 ball, Vec3 target) const {
    const AITeamBase::Players& defenders = Opponents().listMyTeamPlayer;
    // Adding one to the index, instead of taking one from the unsigned size, keeps an empty list
    // from wrapping round to a huge bound.
    for (size_t place = kFirstInWall; place + 1 < defenders.size(); ++place) {
      const Vec3 man = PositionOf(defenders[place]);
      const float x = TowardsCentre(man.x, kBodyDepth);
      const float lineZ = GameCommonTool::GetZbyXOnLine(ball, target, x);
      // Positive when the straight shot passes him on the side of greater z. With the man at z 2
      // and the line at 2.3 the miss is 0.3 and he blocks it; at 2.6 the ball clears his
      // half-width of 0.5.
      const float miss = lineZ - man.z;
      const bool isInTheWay = std::abs(miss) < kBodyHalfWidth;
      // When he is not in the way this point serves only the log.
      const Vec3 through{x, 0, isInTheWay ? GapBeside(place, miss) : 0};
      VormDebug::LogError("{} {} ({}, {}, {}) {} ({}, {}, {})", isInTheWay, lineZ, through.x,
                          through.y, through.z, defenders[place]->playerID, man.x, man.y, man.z);
      if (!isInTheWay) continue;

      // The ball sets out on the side of the gap and has to bend back the other way to reach the
      // target.
      const bool startsLeft = SignedAngle(Flat(target - ball), Flat(through - ball)) < 0;
      return {startsLeft ? protobuf::curveRight : protobuf::curveLeft,
              GameCommonTool::GetSphereDataBy3Point(ball, target, through).f_radium};
    }
    return {};
  }

  // The z a metre beside the man in the way: outwards for the first two, else on the ball's side.
  float GapBeside(size_t place, float miss) const {
    // The indices asked for are in range, because the loop in CurveRoundWall stops one short of
    // the end: a man at the first place implies one at the second.
    const auto zOf = [&](size_t i) { return PositionOf(Opponents().listMyTeamPlayer.at(i)).z; };
    const size_t first = kFirstInWall, second = first + 1, third = first + 2;
    // With the first man at z 1 and the second at 0, the ball goes round at z 2.
    if (place == first) return zOf(first) + (zOf(first) > zOf(second) ? 1 : -1);
    if (place == third) return zOf(third) + (miss > 0 ? 1 : -1);
    return zOf(second) + (zOf(second) > zOf(first) ? 1 : -1);
  }

  bool isSendShoot = false;
};

// The keeper lines up his wall against the match window's count-down.
class AIP_SetFreeKickWall : public PlayerState {
  static constexpr int kSeconds = 4;
  static constexpr float kSlidePerMetre = 0.16f;

  void OnEnter() override {
    isSendMoveWallAI = false;
    vec3OrigGKPosition = Position();
    // At most 1.3 s, well inside the four of the count-down, because the finishing message reports
    // the wall's value and needs it set by then.
    f_checkSendMoveTimeAI = Now() + GameRandom().Range(0.3f, 1.3f);
    VormDebug::LogError("playerBase.playerAnimBase.controlState:{}",
                        static_cast<int>(Actor()->controlState));

    // Another device's keeper is finished there.
    WindowArg finish;
    if (Actor()->controlState != Control::Network) {
      // Holds the keeper and not the state, and checks him when the count-down calls back. The
      // wall's value is read at that time too, not now.
      finish = [keeper = playerBase] {
        if (keeper) SendFinishedSeffingFreeKickWall(*keeper);
      };
    }
    ZOR_UIManager::SendMessageToWindow(kMatchWindow, WndMessaeID::UIMatch_倒计时,
                                       {kSeconds, finish});
    ZOR_UIManager::SendMessageToWindow(kMatchWindow, WndMessaeID::UIMatch_任意球倒计时和事件,
                                       {float{kSeconds}});
  }

  void LateUpdate() override {
    if (!IsUnderAI()) return;
    CheckMove();
    CheckMoveWall();
  }

  // Dances on his line.
  void CheckMove() {
    if (Now() <= f_checkSendMoveTimeGK) return;
    f_checkSendMoveTimeGK = Now() + GameRandom().Range(0.2f, 0.3f);
    // Steps are taken from the position stored on entry, not from where he stands, so they cannot
    // add up and carry him off his line. They reach 1 m along it but only 0.1 m off it.
    const Vec3 step{GameRandom().Range(-0.1f, 0.1f), 0, GameRandom().Range(-1.f, 1.f)};
    playerBase->SetMoveAIMoveTarget(vec3OrigGKPosition + step);
    Order().iMoveType = kMoveTypeKeeper;
    Order().isSprint = false;
    Order().isRun = Order().isControlByAI = true;
    Actor()->OnAIAutoIdleMoveWithoutBall();
  }

  void CheckMoveWall() {
    if (isSendMoveWallAI || Now() <= f_checkSendMoveTimeAI) return;
    isSendMoveWallAI = true;
    // The sign depends on which end he defends, so that the same side of the pitch as he sees it
    // gives the same slide.
    const float slide = BallPosition().z * (Position().x > 0 ? kSlidePerMetre : -kSlidePerMetre);
    // Maps -1..1 to 0..1, with 0.5 for a ball in the middle. At the end with positive x, a ball at
    // z 5 gives 0.8 and so 0.9; one at z -10 gives -1.6, which is clamped to -1 and so 0.
    ourTeam->SetFreeKickWallPosValue(Clamp(slide, -1, 1) * 0.5f + 0.5f);
    // Reads the value back from the team, so the setter has to come first.
    Bus::SendCommondMoveFreeKick(Actor(), 0, ourTeam->f_freeKickWallValue);
    const Vec3 ball = BallPosition();
    VormDebug::LogError("{} {} {} ({}, {}, {})", playerBase->playerID,
                        static_cast<int>(Actor()->controlState), ourTeam->f_freeKickWallValue,
                        ball.x, ball.y, ball.z);
  }

  static void SendFinishedSeffingFreeKickWall(const AIPlayerBase& keeper) {
    Bus::SendCommondFinishedSettingFreeKickWall(
        keeper.playerAnimBase->playerID, keeper.ourTeam->f_freeKickWallValue,
        keeper.ourTeam->isFreeKickWallJump, keeper.playerAnimBase->Position());
  }

  bool isSendMoveWallAI = false;
  float f_checkSendMoveTimeAI = 0;  // when he places the wall
  float f_checkSendMoveTimeGK = 0;  // when he takes his next step
  Vec3 vec3OrigGKPosition;
};

// Adds nothing to entering or leaving, so he keeps the order he had.
class AIP_GoalKickSaveFreeKick : public PlayerState {};

// Decides on his dive half a second before the ball gets to him.
class AIP_GoalKeeperSaveFreeKick : public PlayerState {
  static constexpr float kSecondsToDecide = 0.5f;
  static constexpr float kReach = 3.5f, kBeatenReach = 2;  // metres

  // The ball's path must be known before this state is entered. If it never reaches his depth, the
  // blank point stored here goes unused, since the ball counts as out.
  void OnEnter() override {
    const auto crossing = Ball().ballMoveLine->GetPointInfoByX(Position().x);
    pointHitInfo = crossing.value_or(SamplePointInfo{});
    isBallOut = !crossing;
  }

  void LateUpdate() override {
    if (Actor()->preActionName == ENUM_ANIM::GKReadyForSave ||
        Actor()->currentActionName == ENUM_ANIM::GKsaveBall) {
      return;
    }
    // The stored time is a moment of the match and not a duration: for a ball due at 12.0 he
    // decides from 11.5 on.
    if (!isBallOut && Now() > pointHitInfo.f_timeBallToPoint - kSecondsToDecide) AISendSaveBall();
  }

  void AISendSaveBall() {
    const Vec3 point = pointHitInfo.vec3BallPos;
    // Storing the result in the field also stops LateUpdate from trying again for a ball that is
    // going wide or over.
    isBallOut = std::abs(point.z) > Field().f_goalWidth + 2 * BallRadius() ||
                point.y > Field().f_goalHight + 2 * BallRadius();
    if (isBallOut) return;

    const float aside = point.z - Position().z;
    // The height class counts in hundreds and the sideways class in tens, so classes 2 and 3 add
    // 230. Each sum that can come up needs its row in the table.
    const int dive = kFirstParryId + 100 * GameCommonTool::GetSaveBallID_Y(point.y) +
                     10 * GameCommonTool::GetSaveBallID_X(aside);
    const SaveBallInfo& row = ShopDatas::DicSaveBall().at(dive);
    const Vec3 outOfGoal = Actor()->ts_defenceGoal->Forward();

    protobuf::KEEPER_SAVE_BALL_PARAM save;
    save.set_i_actionsaveid(dive);
    save.set_f_touchballtime(pointHitInfo.f_timeBallToPoint);
    // He starts early by the time the animation takes to reach its touching frame: if that is 0.3
    // s and the ball is due at 12.0, he jumps at 11.7.
    save.set_f_prejumptime(pointHitInfo.f_timeBallToPoint - FramesToSeconds(row.touchFrame));
    save.set_f_jumpdirectioneuler(YawOf(outOfGoal));
    *save.mutable_v3_posjump() =
        ToVector3EX(GameCommonTool::GetWoldPlayerPositionByLocalDeltaPosition(
            point, FlatDirection(Position(), BallPosition()), {row.x, 0, row.z}));
    if (GetsHandToIt(FlatDistance(Position(), point))) {
      save.set_saveballstate(protobuf::HitBallOut);
      *save.mutable_v3_poshitball() = ToVector3EX(point);
      *save.mutable_v3_speedafterhitball() = ToVector3EX(Parry(outOfGoal));
    } else {
      // He dives all the same, but his hand gets no farther than 2 m to the side: for a ball 3 m
      // away it ends a metre short.
      const float z = Position().z + Clamp(aside, -kBeatenReach, kBeatenReach);
      *save.mutable_v3_poshitball() = ToVector3EX({point.x, point.y, z});
    }
    VormDebug::LogError("{}", VormDebug::RecordJson(save));
    Bus::SendCommondSaveBallFreeKick(Actor(), save, 0);
  }

  bool GetsHandToIt(float distance) const {
    // Comes before the forced save, so even that does not apply to a ball already taken or one
    // that will hit the frame.
    if (Ball().isPreGetByPlayer || HitsFrameBefore(engine::kInfinity)) return false;
    if (CheckSaveBySystem()) return true;
    if (distance > kReach) return false;

    // He tries harder when his side is not ahead.
    const float effort = GameRandom().Range(0.f, LeadOf(Actor()->isRedTeam) > 0 ? 0.45f : 0.85f);
    // Nearness and effort are scaled down hard: for a ball straight at him the best case is (1 +
    // 0.85) * 0.3, about 0.56, and 0.44 when his side leads.
    const float chance = (1 - distance / kReach + effort) * GameRandom().Range(0.2f, 0.3f);
    return chance >= GameRandom().Value();
  }

  // In a duel that the user is not to win, he stops everything until his side is ahead.
  bool CheckSaveBySystem() const {
    return MatchDatas::Instance().isSystemLost && LeadOf(Actor()->isRedTeam) <= 0;
  }

  Vec3 Parry(Vec3 outOfGoal) const {
    const Vec3 incoming = pointHitInfo.vec3BallVelocity;
    // The ball goes out within 60 degrees of straight ahead. Normalizing after the height is put
    // in leaves the speed at 60 to 80 percent of the incoming one, so 20 becomes 12 to 16.
    const Vec3 away = WithY(Turned(outOfGoal, GameRandom().Range(-60.f, 60.f)), incoming.y);
    return Normalized(away) * Length(incoming) * GameRandom().Range(0.6f, 0.8f);
  }

  SamplePointInfo pointHitInfo;  // where the ball passes him
  bool isBallOut = false;        // off target, or never gets that far
};

class AIP_SaveFreeKickCelebrate : public PlayerState {
  static constexpr int kKeepersCheer = 300;

  void OnEnter() override {
    Animator().SetBool(Param::IsDelayCelebrate, true);
    Animator().SetInteger(Param::ActionType, kKeepersCheer);
    // Fired last, once the values that go with it are set.
    Animator().SetTrigger(Param::Celebrate);
  }
};

}  // namespace

void AddFreeKickStates(AIPlayerBase& player) {
  Register<AIP_FreeKick>(player, Key::P_罚任意球);
  Register<AIP_SetFreeKickWall>(player, Key::P_设人墙);
  Register<AIP_GoalKickSaveFreeKick>(player, Key::P_防守任意球);
  Register<AIP_GoalKeeperSaveFreeKick>(player, Key::P_守门员扑任意球);
  Register<AIP_SaveFreeKickCelebrate>(player, Key::P_守门员扑出任意球庆祝);
}

}  // namespace soccer::ai
