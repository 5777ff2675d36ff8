// Set-up, states, touches and the hand-over to physics.

#include "ball/ball_base.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_controller_ex.h"
#include "actors/actor_dummy_points.h"
#include "ai/ai_player_base.h"
#include "ball/ball_log.h"
#include "ball/ballistics.h"
#include "engine/animation/animator.h"
#include "foundation/sounds_manager.h"
#include "foundation/vorm_debug.h"
#include "gamedata/match_datas.h"
#include "match/match_manager.h"
#include "match/pitch/ground.h"
#include "match/pitch/soccer_field.h"

namespace soccer {

using namespace ballistics;

namespace {

constexpr float kMass = 2;
constexpr float kDrag = 0.1f;
constexpr float kAngularDrag = 3;
constexpr float kColliderRadius = 0.2f;
// Shares of the velocity left after a touch.
constexpr float kWallBrake = 0.1f;
// A ball that meets the net at 20 goes on at 3.
constexpr float kNetBrake = 0.15f;

}  // namespace

void BallBase::InitCollider() {
  m_transform = GetObject();
  rig_ball = m_transform->GetComponent<engine::RigidBody>();
  rig_ball->mass = kMass;
  rig_ball->drag = kDrag;
  rig_ball->angular_drag = kAngularDrag;
  sphereCollider_ball = m_transform->GetComponent<engine::SphereCollider>();
  sphereCollider_ball->radius = kColliderRadius;
}

void BallBase::InitBallMoveLine() {
  ballMoveLine = MakeShared<BallMoveLine>();
  ballMoveLine->InitTempDatas();
  ballMoveLine->ballBase = this;
  // A function and not a value, because the last toucher changes while the move line stays. The
  // answer is the x of the goal he defends, or nothing as long as nobody has touched the ball.
  ballMoveLine->lastToucherGoalX = [self = Ref(this)]() -> std::optional<float> {
    if (!self || !self->lastPlayerActor) return std::nullopt;
    return self->lastPlayerActor->ts_defenceGoal->Position().x;
  };
}

void BallBase::SetBallState(protobuf::Enum_BallState state, Player player) {
  VormDebug::Log("SetBallState:{} {}", protobuf::Enum_BallState_Name(state),
                 player
                     ? fmt::format("{} {}", player->playerID, EnumName(player->currentActionName))
                     : "null");
  // The landings, the predicted positions and the goal-line flag all belong to the motion that
  // ends here.
  currentBallJumpCount = 0;
  dicForPrePosition.clear();
  isOverGoalLine_ = false;
  // Compares the old state with the new one, so BallState must not be written before this. Going
  // from one magic shot straight into another changes no looks.
  if (BallState == protobuf::shootMagicAir && state != protobuf::shootMagicAir) {
    Ground::Instance().SetEnableGameObjectForEffectBall(true);
    ShowEffectBall(false);
  } else if (state != protobuf::readyKeep && state != protobuf::passAir) {
    // Only readyKeep and passAir let the catch arrow stand.
    MatchManager::Instance().SetCatchBallArrow(nullptr);
  }
  BallState = state;
}

void BallBase::GenerateBallJumpInfo(Vec3 velocity, Vec3 launchPoint,
                                    protobuf::Enum_BallState bState) {
  dicForPrePosition.clear();
  // The curve is taken from the fields as they are now, so curveType and f_curveRadium must be set
  // before the call.
  ballMoveLine->InitForLaunch(this, velocity, launchPoint, bState, curveType,
                              MatchManager::Instance().Now(), f_curveRadium);
  // Fills the jump and hit records that the log and RaiseShotEvents read below.
  ballMoveLine->PlanFlight(bState);
  if (VormDebug::IsShown(DebugFilterType::TEST)) {
    const BallJumpInfo& flight = *ballMoveLine->ballJumpInfo;
    const BallHitPostInfo& result = *ballMoveLine->hitPostInfo;
    VormDebug::Log(
        "GenerateBallJumpInfo 出球点:{} 速度:{} 停球点:{} 停球时间:{} 门框:{} {} {} 出底线:{} {}",
        ForLog(launchPoint), ForLog(velocity), ForLog(flight.vec3_stopPoint), flight.f_stopTime,
        EnumName(result.hitPostType), result.f_hitPostElapseTime, ForLog(result.vec3HitPoint),
        EnumName(result.enumThroughLine), ForLog(result.vec3PosThroughGoalLine));
  }
  // A curved flight keeps the net, whatever its plan says.
  if (curveType == protobuf::curveTypeNone && ballMoveLine->StaysClearOfGoals()) {
    SoccerField::Instance().SetIsEnableNet(false);
  }
  // Tests launchState and not BallState: a rebound puts the state to idleEX, but the ball is still
  // on its way from a shot.
  if (launchState == protobuf::shootAir || launchState == protobuf::shootMagicAir) {
    RaiseShotEvents();
  }
}

// A shot reports once, when it is struck: the rebound off the frame that plans it anew is the same
// shot. A keeper who turns it away, also over his own line, has saved it, once however often it
// bounces after.
void BallBase::RaiseShotEvents() {
  // The next shot's run-up withdraws the record while this ball may still be bouncing about.
  if (!shootData || !lastPlayerActor) return;
  const EnumThroughLineInfo result = ballMoveLine->hitPostInfo->enumThroughLine;
  const MatchEventManager& events = MatchManager::Instance().matchEventManager;
  if (lastPlayerActor->playerID == shootData->l_shootplayerid()) {
    // A shot that the shooter's own touch sends over for a corner is no shot at goal.
    if (result == EnumThroughLineInfo::CornerKick || reportedShot_ == shootData) return;
    // Records are told apart by pointer. Holding this one keeps its address from being used again
    // for a later shot. It is set before the event, so that a handler that leads back here cannot
    // report the shot twice.
    reportedShot_ = shootData;
    return Call(events.onEventShootOut, lastPlayerActor, result == EnumThroughLineInfo::Goal);
  }
  // The scorer-to-be must be on the other side: a keeper who touches a ball from his own team has
  // saved nothing.
  const bool isSaved = result != EnumThroughLineInfo::Goal &&
                       lastPlayerActor->aiPlayer->IsGoalKeeper() && preGoalPlayer &&
                       preGoalPlayer->isRedTeam != lastPlayerActor->isRedTeam;
  if (!isSaved || reportedSave_ == shootData) return;
  reportedSave_ = shootData;
  Call(events.onEventGKSuccessSave, lastPlayerActor);
}

void BallBase::SetScriptedVelocity(Vec3 velocity) {
  f_currentSpeedX = velocity.x;
  f_currentSpeedY = velocity.y;
  f_currentSpeedZ = velocity.z;
  vec3_currentSpeed = velocity;
}

// The total speed includes the height, while the glide starts with the ground part alone. For (3,
// 4, 0) the speed is 5, the glide starts at 3 and the direction is (1, 0, 0).
void BallBase::SetVelocity(Vec3 velocity) {
  SetScriptedVelocity(velocity);
  f_currentSpeed = Length(velocity);
  vec3_directionMove = Normalized(Flat(velocity));
  f_velocityStartDribble = Length(Flat(velocity));
  f_accSpeedForDribble = 0;
}

// Leaves the direction and the physics body as they are; SetSpeedZero stops the body too.
void BallBase::StopScriptedMotion() {
  SetScriptedVelocity(kZero);
  f_currentSpeed = 0;
  f_velocityStartDribble = 0;
  f_accSpeedForDribble = 0;
}

void BallBase::SetGravityY(float gravity) {
  VormDebug::Log("SetGravityY {}", gravity);
  f_grativyY = gravity;
}

void BallBase::SetSpeedZero() {
  rig_ball->velocity = kZero;
  StopScriptedMotion();
}

// The curve is cleared before the plan, which would otherwise bend the new flight. launchState
// stays, so a rebounding shot still counts as one.
void BallBase::Rebound(Vec3 from, Vec3 velocity) {
  SetVelocity(velocity);
  m_transform->SetPosition(from);
  SetBallState(protobuf::idleEX);
  curveType = protobuf::curveTypeNone;
  GenerateBallJumpInfo(velocity, from, protobuf::idleEX);
}

void BallBase::SetPassData(Shared<protobuf::TransferDataPass> data) {
  // A miss leaves the earlier pass in force, whereas null withdraws it.
  if (data && data->ismiss()) return;
  if (data) VormDebug::Log("设置传球数据:  {}", ForLog(*data));
  passData = std::move(data);
}

void BallBase::SetShootData(Shared<protobuf::ShootLineData> data) {
  if (data) VormDebug::Log("设置射门数据:{}", ForLog(*data));
  shootData = std::move(data);
}

void BallBase::Detach() { m_transform->SetParent(MatchManager::Instance().Root()); }

// Compares ids, and is false while nobody holds the ball. `player` must not be empty.
bool BallBase::IsHeldBy(const Player& player) const {
  return playerActor && playerActor->playerID == player->playerID;
}

void BallBase::BeginTouch(protobuf::Enum_BallState state, const Player& player, Vec3 target) {
  UnableRigidBodyEffect();
  SetBallState(state, player);
  Detach();
  vec3_directionMove = FlatDirection(m_transform->Position(), target);
}

void BallBase::BeginGlide(protobuf::Enum_BallState state, const Player& player, Vec3 target,
                          float moveTime) {
  // Has to come before BeginTouch, which zeroes the body's velocity and makes it kinematic;
  // afterwards the fall that physics gave the ball would be lost.
  f_currentSpeedY = IsScripted() ? f_currentSpeedY * Rules().bounce : rig_ball->velocity.y;
  BeginTouch(state, player, target);
  const float distance = FlatDistance(m_transform->Position(), target);
  // Even braking that reaches zero just at the target. For 6 metres in 2 seconds the ball starts
  // at 6 and brakes by 3 a second: 6 * 2 - 3 * 4 / 2 = 6. With no time to move, it stays where it
  // is.
  f_velocityStartDribble = moveTime > 0 ? 2 * distance / moveTime : 0;
  f_accSpeedForDribble = moveTime > 0 ? -2 * distance / Square(moveTime) : 0;
}

void BallBase::Dribble(Player player, Vec3 target, float moveTime) {
  if (!playerActor) return;
  player->animator->SetFloat("AnimRate", 1);
  player->actorDummyPoints->PlayTouchBallEffect();
  // If someone else holds the ball by now, the player keeps his animation and effect but the ball
  // is not moved.
  if (!IsHeldBy(player)) return;
  BeginGlide(protobuf::dribbling, player, target, moveTime);
  launchState = protobuf::dribbling;
  PlayAudioStopBall();
}

void BallBase::DribbleEX(Vec3 target, float moveTime, Player player) {
  if (!IsHeldBy(player)) return;
  player->actorDummyPoints->PlayTouchBallEffect();
  BeginTouch(protobuf::dribbling, player, target);
  launchState = protobuf::dribbling;

  const Vec3 from = m_transform->Position();
  f_accSpeedForDribble = -Rules().rollDeceleration;
  // The second term makes up for what braking costs, so the ball passes the target while still
  // rolling. For 6 metres in 1 second with a deceleration of 2 it starts at 7, loses 1 metre and
  // passes at 5.
  f_velocityStartDribble =
      FlatDistance(from, target) / moveTime + 0.5f * Rules().rollDeceleration * moveTime;
  // Uses the engine's gravity and not f_grativyY, unlike DribbleWithHeight.
  f_currentSpeedY = LiftFor(target.y - from.y, engine::kGravity.y, moveTime);
  PlayAudioStopBall();
  VormDebug::Log("f_currentSpeedY:  {}  moveTime: {}", f_currentSpeedY, moveTime);
}

// Asks for no holder, unlike the other two dribbles. The state is idleEX, so the ball flies and
// bounces by plan, while launchState still names the dribble.
void BallBase::DribbleWithHeight(Vec3 target, float moveTime, Player player) {
  player->actorDummyPoints->PlayTouchBallEffect();
  BeginTouch(protobuf::idleEX, player, target);
  launchState = protobuf::dribbling;

  const Vec3 from = m_transform->Position();
  // No braking in the air: 6 metres in 2 seconds is a steady 3.
  f_accSpeedForDribble = 0;
  f_velocityStartDribble = FlatDistance(from, target) / moveTime;
  f_speedLineCurveBall = 0;
  curveType = protobuf::curveTypeNone;
  SetScriptedVelocity(
      WithY(vec3_directionMove * f_velocityStartDribble, LiftFor(0, f_grativyY, moveTime)));
  GenerateBallJumpInfo(ScriptedVelocity(), from, protobuf::idleEX);
}

void BallBase::MoveToTargetIdle(Vec3 target, float moveTime, Player player) {
  // The holder and any promise go first, so that the loose ball belongs to nobody when it starts.
  SetPlayer(nullptr);
  SetPreGetByPlayer(0, false);
  BeginGlide(protobuf::idle, player, target, moveTime);
  curveType = protobuf::curveTypeNone;
  // Built from the direction and speed that BeginGlide has just set.
  GenerateBallJumpInfo(vec3_directionMove * f_velocityStartDribble, m_transform->Position(),
                       protobuf::idle);
}

void BallBase::EnableRigidBodyEffect(Vec3 velocity) {
  VormDebug::Log("EnableRigidBodyEffect");
  // Must precede the velocity, because a kinematic body is not moved by it. A trigger would also
  // pass through the ground, so the collider turns solid.
  rig_ball->is_kinematic = false;
  sphereCollider_ball->is_trigger = false;
  rig_ball->velocity = velocity;
  // Top spin, so that it rolls on.
  rig_ball->angular_velocity = engine::ClampLength(
      Vec3(velocity.z, 0, -velocity.x) / kColliderRadius, rig_ball->max_angular_speed);
  // Undoes the Sleep of UnableRigidBodyEffect.
  rig_ball->WakeUp();
}

// Stops only the body. The scripted speeds stay as they were, for the caller to set.
void BallBase::UnableRigidBodyEffect() {
  VormDebug::Log("UnableRigidBodyEffect");
  rig_ball->velocity = kZero;
  rig_ball->is_kinematic = true;
  sphereCollider_ball->is_trigger = true;
  rig_ball->Sleep();
}

void BallBase::CheckUnableRigidBodyEffect() {
  const bool isLoose = BallState == protobuf::idle || BallState == protobuf::idleEX;
  const Vec3 position = m_transform->Position();
  // The height is tested as well as the speed: at the top of a bounce the ball is nearly still
  // too, and would freeze in the air.
  if (IsScripted() || !isLoose || !Near(rig_ball->velocity, kZero) ||
      position.y > Rules().ballRadius) {
    return;
  }
  rig_ball->is_kinematic = true;
  // Sets the ball exactly on the ground and clears the scripted speeds, which would otherwise
  // carry it on from before physics took over.
  m_transform->SetPosition(WithY(position, Rules().ballRadius));
  StopScriptedMotion();
}

bool BallBase::IsFreeKickOverTouchLine() {
  return MatchDatas::IsFreeKickMatch() && MatchManager::Instance().IsFreeKickOverTouchLine();
}

void BallBase::OnCollisionEnter(const engine::Collision& collision) {
  const std::string& tag = collision.other->GetObject().Tag();
  if (tag == "Floor") {
    PlayAudioBounce(std::abs(rig_ball->velocity.y));
  } else if (tag == "Nets") {
    // Volume grows with speed: 10 gives 0.4, and from 25 on it is full.
    PlayAudio(DecorRandom().Range(0, 2) == 0 ? ENUM_AUDIO_KEY::球碰网1 : ENUM_AUDIO_KEY::球碰网2,
              std::min(Length(rig_ball->velocity) * 0.04f, 1.f));
    // A net gives: without this the ball would spring back out of the goal.
    rig_ball->velocity *= kNetBrake;
    rig_ball->angular_velocity *= kNetBrake;
  }
}

void BallBase::OnCollisionExit(const engine::Collision& collision) {
  // Braked on leaving, when the bounce is already in the velocity: a ball that comes off at 10
  // goes on at 1. Its spin is left alone, unlike at the net.
  if (collision.other && collision.other->GetObject().Tag() == "Wall") {
    rig_ball->velocity *= kWallBrake;
  }
}

void BallBase::PlayAudio(ENUM_AUDIO_KEY key, float volume) {
  SoundsManager::Instance().PlayOneShot(key, m_transform, volume);
}

void BallBase::PlayAudioBounce(float verticalSpeed) {
  // A fall at 3 sounds at 0.3; from 5 on it stays at 0.5.
  PlayAudio(ENUM_AUDIO_KEY::球砸地, std::min(verticalSpeed * 0.1f, 0.5f));
}

void BallBase::PlayAudioStopBall() { PlayAudio(ENUM_AUDIO_KEY::球砸地, 0.08f); }

void BallBase::PlayAudioSteal() { PlayAudio(ENUM_AUDIO_KEY::偷球, 1); }

void BallBase::PlayAudioGoal() {
  // Training goals make no sound.
  if (MatchDatas::Instance().matchType == protobuf::TRANNING) return;
  PlayAudio(DecorRandom().Range(0, 2) == 0 ? ENUM_AUDIO_KEY::进球1 : ENUM_AUDIO_KEY::进球2,
            Ground::Instance().noiceVolume);
}

}  // namespace soccer
