/*
 * Drives the match ball: each frame it moves the ball according to BallState, then runs checks
 * that may end a free kick or bounce the ball off a board or the free-kick wall. ShootOut and Pass
 * start a flight in the same order: drop the last flight's outcome, place the ball, take over bend
 * and state, record the kicker, and only then plan. The motion is either scripted or left to the
 * rigid body, as IsScripted tells, and a rebound off a board hands a scripted ball to the rigid
 * body.
 */
#include "ball/match_ball.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_controller_ex.h"
#include "actors/actor_tools.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ball_log.h"
#include "ball/ball_visuals.h"
#include "ball/ballistics.h"
#include "foundation/audio_key.h"
#include "foundation/layers.h"
#include "foundation/tools/vectors.h"
#include "foundation/vorm_debug.h"
#include "gamedata/match_datas.h"
#include "match/match_manager.h"
#include "match/pitch/soccer_field.h"
#include "net/protobuf/wire_vector.h"

namespace soccer {

using namespace ballistics;
using CommonTool::ToVector3;

namespace {

constexpr float kLongestReservation = 3;  // seconds, on a ball that lies idle
constexpr float kBoardHeight = 1.3f;
constexpr float kBoardReach = 0.3f;
constexpr float kBoardBounce = 0.5f;
constexpr float kStillSpeed = 0.2f;  // metres a second: as good as at rest

// Pass plays no kick sound for these.
bool IsThrown(protobuf::Enum_PassType type) {
  return type == protobuf::PASS_TYPE_GOALKEEPER_TROUGH_SHORT_PASS ||
         type == protobuf::PASS_TYPE_THROW_SHORT_PASS ||
         type == protobuf::PASS_TYPE_THROW_LONG_PASS;
}

// Shots and passes describe their bend alike.
template <class Record>
void TakeCurve(BallBase& ball, const Record& kick) {
  // Written even when there is no bend, so the curve type of an earlier kick doesn't carry over;
  // the other fields then keep their old values.
  ball.curveType = kick.curvetype();
  if (ball.curveType == protobuf::curveTypeNone) return;
  ball.f_curveRadium = kick.f_radium();
  ball.vec3_curveRadium = ToVector3(kick.curveradium());
  ball.f_speedLineCurveBall = kick.f_curvelinespeed();
  ball.f_speedAngleCurveBall = kick.f_curveanglespeed();
}

}  // namespace

ENGINE_COMPONENT(MatchBall);

void MatchBall::Init() {
  InitCollider();
  m_transform->SetLayerOfTree(LayerNumber(Layer::Ball));
  InitBallMoveLine();
  InitBallShadow();
  InitBallSign();
  InitEffectBall();
  SetEnableShadow(true);
}

void MatchBall::OnUpdate() {
  // Moving comes first, so the checks below see this frame's position. They may themselves change
  // BallState: a scripted ball that hits a board becomes idle.
  switch (BallState) {
    case protobuf::idle:
      DropStaleReservation();
      if (IsScripted()) UpdateDribbling();
      break;
    case protobuf::dribbling:
      UpdateDribbling();
      break;
    case protobuf::shootAir:
    case protobuf::idleEX:
      UpdateIdleEX();
      break;
    case protobuf::passAir:
      UpdateStatePassAir();
      CheckPassBallInGoal();
      break;
    case protobuf::shootMagicAir:
      UpdateStateShootMagicAir();
      break;
    default:  // held: it goes where its holder's socket goes
      break;
  }
  CheckOutSideEvent();
  CheckFreeKickCameBack();
  CheckFreeKickOutAtRest();
  CheckUnableRigidBodyEffect();
  CheckCollickBillBoard();
  CheckBALL_HIT_FREE_KICK_WALL();
}

void MatchBall::DropStaleReservation() {
  const float now = MatchManager::Instance().Now();
  if (!isPreGetByPlayer || now - f_lastPreGetTime <= kLongestReservation) return;
  VormDebug::LogError("错误: {}  {}  f_lastReadyGetTime{}", uPreGetBallPlayerID, now,
                      f_lastPreGetTime);
  // Looked up before the release, which passes 0 for the player's id.
  const Player claimant = MatchManager::Instance().FindPlayer(uPreGetBallPlayerID);
  SetPreGetByPlayer(0, false);
  // Somebody has the ball, so dropping the claim is enough.
  if (playerActor) return;
  // His touch never came. Nobody else moves a player on from lining it up, and the sides may
  // still be waiting for a shot or a high ball that has been and gone.
  if (claimant && claimant->aiPlayer) {
    using enum AIStateKey;
    const AIStateKey key = claimant->aiPlayer->currentStateKey;
    // Only these one-touch states are ended; a claimant who has gone on to something else keeps
    // his state.
    if (key == P_一脚触球停球 || key == P_一脚触球传球 || key == P_一脚触球射门 ||
        key == P_一脚触球挡射门) {
      claimant->aiPlayer->TranslateState(P_空闲等待);
    }
  }
  if (MatchDatas::IsFreeKickMatch()) return;
  SendBothTeamsChasing();
  for (const Ref<AITeamBase>& team :
       {MatchManager::Instance().redAIT_, MatchManager::Instance().blueAIT_}) {
    if (team && (team->currentStateKey == AIStateKey::T_挡射门 ||
                 team->currentStateKey == AIStateKey::T_争抢高空球)) {
      team->TranslateState(AIStateKey::T_追球);
    }
  }
}

// A parry or a post can send the ball back from just behind the line. Its plan still has it going
// in, so nothing else would end the kick.
void MatchBall::CheckFreeKickCameBack() {
  const float x = m_transform->Position().x;
  // Counts only a ball left to the rigid body that is on the pitch side of the right-hand goal and
  // moving away from it.
  const bool isComingBack = !IsScripted() && x < Rules().rightGoalX && rig_ball->velocity.x < 0;
  if (isComingBack && MatchDatas::IsFreeKickMatch()) MatchManager::Instance().ReportFreeKickMiss();
}

// Beyond a touch line nothing else is left to end the kick. A free ball slows down for a long time
// before it is quite still.
void MatchBall::CheckFreeKickOutAtRest() {
  if (IsScripted() || !IsFreeKickOverTouchLine()) return;
  // The centre of a resting ball is one radius up, so this allows one more radius of air beneath
  // it.
  const bool isOnGround = m_transform->Position().y < 2 * Rules().ballRadius;
  if (isOnGround && Length(rig_ball->velocity) < kStillSpeed) {
    MatchManager::Instance().ReportFreeKickMiss();
  }
}

void MatchBall::SetDontMove() { StopScriptedMotion(); }

void MatchBall::SetPosDontMove(Vec3 position) {
  SetDontMove();
  m_transform->SetPosition(position);
}

// Takes the ball from the rigid body and its holder before moving it. vec3_preLaunchPoint has to
// be set here, as both kicks plan their flight from it.
void MatchBall::PlaceForKick(Vec3 launchPoint, Vec3 velocity) {
  UnableRigidBodyEffect();
  Detach();
  vec3_preLaunchPoint = launchPoint;
  m_transform->SetPosition(launchPoint);
  SetVelocity(velocity);
}

void MatchBall::ShootOut(Player shootPlayer) {
  MatchManager& match = MatchManager::Instance();
  shootPlayer->SetClickShotType(EnumShootType::None);
  if (match.matchState == ENUM_MATCH_STATE::celebrate_goal) return;

  // shootData must be set before the call. This copy of the shared pointer keeps the record alive
  // while the callbacks below run.
  const Shared<protobuf::ShootLineData> shot = shootData;
  listShootHitPlayer.clear();
  Call(match.OnShootEvent, shootPlayer);
  ballMoveLine->SetHitPostInfo(nullptr);
  preGoalPlayer = shootPlayer;
  shootPlayer->SetHadBall(false);
  launchState = protobuf::shootAir;
  if (shot->ismagicshoot()) {
    match.SetEnableMaigcBallEnd(shootPlayer);
    SetBallState(protobuf::shootMagicAir, shootPlayer);
    Call(match.matchEventManager.onEventMagicShoot, shootPlayer);
  } else {
    SetBallState(protobuf::shootAir, shootPlayer);
  }
  ballEffect->SetEnablePartical(0, false);
  ballEffect->SetEnablePartical(1, true);

  const Vec3 velocity = ToVector3(shot->launchvelocity());
  PlaceForKick(ToVector3(shot->launchpos()), velocity);
  TakeCurve(*this, *shot);
  VormDebug::Log("射门速度:  {} f_currentSpeed {}", ForLog(velocity), f_currentSpeed);
  if (shot->ismagicshoot()) {
    shootPlayer->PlayMagicShoot(1);
  } else {
    // Volume grows with speed between two limits: 12 m/s gives 0.84, and anything under 10 gives
    // 0.7.
    shootPlayer->PlayAudioPassOrShootBall(Clamp(0.07f * f_currentSpeed, 0.7f, 1));
  }

  // The verdict on a ball over the goal line depends on who touched it last, so the shooter is
  // recorded before the flight is planned.
  lastPlayerActor = shootPlayer;
  GenerateBallJumpInfo(velocity, vec3_preLaunchPoint, BallState);
  // A shot from beyond the line is left to the rigid body at once. This comes after the planning,
  // which is handed the shot's own BallState.
  if (std::abs(vec3_preLaunchPoint.x) > Rules().outX) {
    EnableRigidBodyEffect(velocity);
    SetBallState(protobuf::idle);
  }
  SetPreGetByPlayer(0, false);
  SetPlayer(nullptr);
  SoccerField::Instance().SetIsEnableNet(true);
  match.GetOpponentTeam(shootPlayer->isRedTeam)->SetTeamState(ENUM_TEAM_STATE::BLOCK_BALL);
}

void MatchBall::Pass(Player passPlayer) {
  MatchManager& match = MatchManager::Instance();
  passPlayer->SetClickPassType(protobuf::None);
  // Taken before SetPlayerPassData(nullptr), so the record outlives the player's hold on it.
  const Shared<protobuf::TransferDataPass> pass = passPlayer->currentMovePassInfo;
  if (IsDeveloperBuild()) VormDebug::Log("{} {}", passPlayer->playerID, ForLog(*pass));
  if (match.matchState == ENUM_MATCH_STATE::celebrate_goal) return;

  SetPassData(pass);
  preCatchPassBallPlayer = match.FindPlayer(pass->l_catchplayerid());
  passPlayer->SetPlayerPassData(nullptr);
  ballMoveLine->SetHitPostInfo(nullptr);
  preGoalPlayer = passPlayer;
  Call(match.OnPassEvent, pass->passtype(), passPlayer);
  Call(match.matchEventManager.onEventPass, passPlayer);

  const Vec3 velocity = ToVector3(pass->launchvelocity());
  PlaceForKick(ToVector3(pass->vec3_ballpasspos()), velocity);
  TakeCurve(*this, *pass);
  SetBallState(pass->ballstate(), passPlayer);
  launchState = protobuf::passAir;
  // Speed along the ground only. TimeGroundPass reads it, so it has to be set first.
  f_currentSpeed = Length(Flat(velocity));

  const bool isAlongGround = BallState == protobuf::passAir;
  if (!IsThrown(pass->passtype())) {
    // At 20 m/s a ground pass sounds at 0.6 and a lofted one at 0.7, which is the most a lofted
    // one gets.
    passPlayer->PlayAudioPassOrShootBall(isAlongGround
                                             ? Clamp(0.03f * f_currentSpeed, 0.25f, 1)
                                             : std::min(0.05f * f_currentSpeed, 0.5f) + 0.2f);
  }
  if (isAlongGround) TimeGroundPass(*pass);

  lastPlayerActor = passPlayer;
  GenerateBallJumpInfo(velocity, vec3_preLaunchPoint, BallState);
  if (ballMoveLine->hitPostInfo->CrossesLine()) SoccerField::Instance().SetIsEnableNet(true);
  f_timeToStop = pass->f_ballmovetime();
  SetPreGetByPlayer(0, false);
  SetPlayer(nullptr);
  CheckShowBallSign(vec3_preLaunchPoint);
  if (pass->catchballtype() == protobuf::STOP_BALL_FAIL) SendBothTeamsChasing();
}

void MatchBall::PopForJumpBall() { VormDebug::Log("开球"); }

// Works out when, and how high, the ball reaches its receiver.
void MatchBall::TimeGroundPass(protobuf::TransferDataPass& pass) {
  // A failed stop lets the ball run for its whole move time.
  if (pass.catchballtype() == protobuf::STOP_BALL_FAIL) {
    f_passMoveTimeToFoot = pass.f_ballmovetime();
  } else {
    const float distance = FlatDistance(vec3_preLaunchPoint, ToVector3(pass.vec3_ballcatchpos()));
    // Time to cover the distance while slowing down: 16 m at 10 m/s with a deceleration of 2 takes
    // 2 s. The height at that time goes back into the record, where SetCatchBallBallPoint picks it
    // up below.
    f_passMoveTimeToFoot =
        CommonTool::GetTimeForGravityDrop(distance, f_currentSpeed, -Rules().rollDeceleration);
    pass.mutable_vec3_ballcatchpos()->set_y(
        GetPosYByElapsTime(vec3_preLaunchPoint.y, f_passMoveTimeToFoot, f_currentSpeedY));
  }
  SetStopPoint(ToVector3(pass.v3_balltargetpos()));
  SetCatchBallBallPoint(ToVector3(pass.vec3_ballcatchpos()));
}

void MatchBall::CheckShowBallSign(Vec3 launchPoint) {
  // Only a ball that goes up gets a landing mark. The flight must already be planned, with at
  // least one hop.
  if (f_currentSpeedY <= 0) return;
  const SamplePointInfo& landing =
      ballMoveLine->ballJumpInfo->listJumpElement.at(0).onGroundPointInfo;
  if (BallState == protobuf::idleEX) {
    ballSign->ShowBallSign(landing.vec3BallPos, landing.f_timeBallToPoint);
  } else if (BallState == protobuf::passAir) {
    // Unlike the planned hop, a ground pass slows down in the air too.
    const float airborne = landing.f_timeBallToPoint - ballMoveLine->f_launchTime;
    // For example 20 m/s with a deceleration of 2 covers 19 m in 1 s, not 20.
    const float way = Travel(f_currentSpeed, -Rules().rollDeceleration, airborne);
    ballSign->ShowBallSign(Flat(launchPoint) + vec3_directionMove * way, landing.f_timeBallToPoint);
  }
}

void MatchBall::CheckCollickBillBoard() {
  if (m_transform->Position().y > kBoardHeight) return;
  const SoccerField& field = SoccerField::Instance();
  const float diameter = 2 * Rules().ballRadius;
  // Only on the way out: the place where the ball is put back is itself within the board's reach.
  const auto strikes = [](float position, float speed, float board) {
    // The size of the position is compared, so one test serves both ends: with a board at 40, a
    // ball at -39.8 moving at -5 strikes it, and one there moving at 2.5 does not.
    return std::abs(std::abs(position) - board) < kBoardReach && position * speed > 0;
  };

  Vec3 position = m_transform->Position();
  if (strikes(position.z, ActualVelocity().z, field.f_billBoardZ)) {
    // Read before the rebound, which ends scripted motion.
    const bool wasScripted = IsScripted();
    position.z = Sign(position.z) * (field.f_billBoardZ - diameter);
    ReboundFromBoard(position, kForward);
    if (wasScripted || IsFreeKickOverTouchLine()) ReportHarmlessFreeKick();
  }
  if (strikes(position.x, ActualVelocity().x, field.f_billBoardX)) {
    position.x = Sign(position.x) * (field.f_billBoardX - diameter);
    position.z += diameter;
    ReboundFromBoard(position, kRight);
    // Behind the goal only a kick that went out over a touch line is still to be ended.
    if (IsFreeKickOverTouchLine()) ReportHarmlessFreeKick();
  }
}

void MatchBall::ReboundFromBoard(Vec3 position, Vec3 across) {
  const Vec3 velocity = ActualVelocity();
  const Vec3 into = across * Dot(velocity, across);
  if (IsScripted()) {
    // Only the part across the board is turned and halved: (4, 0, 10) against a touch-line board
    // becomes (4, 0, -5).
    SetScriptedVelocity(velocity - into - into * kBoardBounce);
    EnableRigidBodyEffect(ScriptedVelocity());
    SetBallState(protobuf::idle);
  } else {
    // A free ball loses speed along the board as well: (4, 0, 10) becomes (2, 0, -5).
    rig_ball->velocity = (velocity - 2.f * into) * kBoardBounce;
  }
  m_transform->SetPosition(position);
  PlayAudio(ENUM_AUDIO_KEY::billboard, 0.5f);
}

void MatchBall::CheckBALL_HIT_FREE_KICK_WALL() {
  const Shared<protobuf::BALL_HIT_FREE_KICK_WALL> wall =
      ballMoveLine->currentBALL_HIT_FREE_KICK_WALL;
  if (!wall || !wall->ishit() || !MatchDatas::IsFreeKickMatch() ||
      MatchManager::Instance().Now() <= wall->f_hitelapsetime()) {
    return;
  }
  // The ball is put on the planned hit point, since the frame that notices the hit comes a little
  // after it.
  Rebound(ToVector3(wall->v3_hitpoint()), ToVector3(wall->v3_velocityafterhit()));
  PlayAudio(ENUM_AUDIO_KEY::球被守门员挡, std::min(0.1f * f_currentSpeed, 1.f));
  // Cleared so that the same hit is not applied again on the next frame.
  ballMoveLine->SetHitFreeKickInfo(nullptr);
}

}  // namespace soccer
