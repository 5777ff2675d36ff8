// One frame of the ball in each of its states, and where it will be.

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/actor_controller_ex.h"
#include "ai/ai_team_base.h"
#include "ball/ball_base.h"
#include "ball/ball_visuals.h"
#include "ball/ballistics.h"
#include "foundation/sounds_manager.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "match/commentary_manager.h"
#include "match/match_manager.h"
#include "match/pitch/goal_gate.h"
#include "match/pitch/ground.h"
#include "match/pitch/soccer_field.h"

namespace soccer {

using namespace ballistics;

namespace {

// Speeds, in m/s.
constexpr float kLeastBounce = 0.2f;
constexpr float kLiveliestGlideBounce = 2.5f;
// Given to a ball found hanging above the ground, since a vertical speed of 0 counts as at rest in
// BounceInGlide.
constexpr float kFirstDrop = 0.1f;
constexpr float kRunOutSpeed = 0.05f;
// A goal faster than the first is slowed to the second, or it would burst the net.
constexpr float kFastGoal = 14;
constexpr float kSlowedGoal = 10;

// Degrees of spin for a circumference travelled.
constexpr float kRollingSpin = 360;
constexpr float kSkimmingSpin = 90;
constexpr float kFlyingSpin = 50;
constexpr float kSideSpin = 600;  // degrees a second, on a curve

// The match's own frame time, which moves the ball; IsPaused asks the engine's clock instead.
float FrameTime() { return MatchManager::Instance().f_gameDeltaTime; }
bool IsPaused() { return Time().Delta() <= 0; }

// Either entry may be null, so callers test each before use.
std::array<Ref<AITeamBase>, 2> BothTeams() {
  const MatchManager& match = MatchManager::Instance();
  return {match.redAIT_, match.blueAIT_};
}

}  // namespace

// The way is worked out from the speed at the start of the frame, and only then is the speed
// changed: 5 m/s at -2 m/s² over 0.1 s leaves 4.8. The floor at 0 keeps a braking ball from
// rolling backwards.
void BallBase::UpdateDribbling() {
  const float dt = FrameTime();
  if (f_velocityStartDribble > 0) {
    const float way = TravelUntilStopped(f_velocityStartDribble, f_accSpeedForDribble, dt);
    m_transform->SetPosition(m_transform->Position() + vec3_directionMove * way);
    f_velocityStartDribble = std::max(0.f, f_velocityStartDribble + f_accSpeedForDribble * dt);
    Spin(way, kRollingSpin);
  } else if (BallState == protobuf::idle) {
    f_currentSpeed = 0;
  }
  BounceInGlide(dt);
}

// Handles height alone, beside the glide along the ground. A vertical speed of exactly 0 means at
// rest: such a ball is lifted out of the ground if it has sunk, or given a first drop if it hangs,
// and begins to fall on the next call.
void BallBase::BounceInGlide(float dt) {
  const Vec3 position = m_transform->Position();
  const float ground = Rules().ballRadius;
  if (f_currentSpeedY == 0) {
    if (position.y < ground) m_transform->SetPosition(WithY(position, ground));
    if (position.y > ground) f_currentSpeedY = -kFirstDrop;
    return;
  }
  if (IsPaused()) return;

  const float y = position.y + Travel(f_currentSpeedY, f_grativyY, dt);
  m_transform->SetPosition(WithY(position, std::max(y, ground)));
  f_currentSpeedY += f_grativyY * dt;
  // With a bounce of 0.5, landing at -4 rebounds at 2, landing at -10 would give 5 and is capped
  // at 2.5, and landing at -0.3 gives 0.15, which is under the least bounce and becomes 0, so the
  // hopping ends.
  if (y < ground) {
    const float rebound = -f_currentSpeedY * Rules().bounce;
    f_currentSpeedY =
        std::abs(rebound) < kLeastBounce ? 0 : std::min(rebound, kLiveliestGlideBounce);
  }
}

// A ball rolls only when it has no vertical speed and is no higher than its radius; otherwise it
// flies. The goal judgement comes after the move, so that it sees this frame's position.
void BallBase::UpdateIdleEX() {
  const float dt = FrameTime();
  f_passMoveTimeToFoot = std::max(0.f, f_passMoveTimeToFoot - dt);
  if (f_currentSpeedY == 0 && m_transform->Position().y <= Rules().ballRadius) {
    Roll(dt);
  } else if (!IsPaused()) {
    Fly(dt);
  }
  CheckHitChangeDirection();
}

void BallBase::Roll(float dt) {
  // A ball launched along the ground is planned with a hop of no length, which still costs it a
  // bounce's share of its speed.
  const Shared<BallJumpInfo>& flight = ballMoveLine->ballJumpInfo;
  // Land raises the hop count to 1, so this happens once per flight. It must come before the
  // velocity is read below, because it replaces it.
  if (currentBallJumpCount == 0 && flight && flight->listJumpElement.size() == 1) Land();

  const Vec3 velocity = Flat(ScriptedVelocity());
  const float speed = Length(velocity);
  if (speed <= kRunOutSpeed) return RunOut();

  // Clamped: at 30 frames a second the speed would step past zero and the ball rock for ever.
  const float braking = -Rules().rollDeceleration;
  // Both the way and the new speed start from the speed before braking; taking the reduced one for
  // the way would shorten the step.
  const float way = TravelUntilStopped(speed, braking, dt);
  f_currentSpeed = std::max(0.f, speed + braking * dt);
  vec3_directionMove = velocity / speed;
  SetScriptedVelocity(vec3_directionMove * f_currentSpeed);
  m_transform->SetPosition(
      WithY(m_transform->Position() + vec3_directionMove * way, Rules().ballRadius));
  Spin(way, kRollingSpin);
}

// Ends a roll. The ball is set on the plan's own stop point, so the small errors of the frames
// before do not decide where it lies.
void BallBase::RunOut() {
  if (ballMoveLine->ballJumpInfo) {
    m_transform->SetPosition(ballMoveLine->ballJumpInfo->vec3_stopPoint);
  }
  StopScriptedMotion();
  SetBallState(protobuf::idle);
  if (const Shared<BallHitPostInfo>& result = ballMoveLine->hitPostInfo) {
    VormDebug::LogError("球停下了 matchType:{} hitPostType:{} enumThroughLine:{}",
                        protobuf::ENUM_MATCH_TYPE_Name(MatchDatas::Instance().matchType),
                        EnumName(result->hitPostType), EnumName(result->enumThroughLine));
  }
  if (!MatchDatas::IsFreeKickMatch()) return;
  // In a free-kick match a ball that stops within outX, or over the touch line, is a miss. One
  // that stops beyond outX without being over the touch line is not reported here.
  if (std::abs(m_transform->Position().x) <= Rules().outX || IsFreeKickOverTouchLine()) {
    MatchManager::Instance().ReportFreeKickMiss();
  }
}

// Reports a miss early, without waiting for the ball to stop, when the plan neither hits the frame
// nor crosses the line, or when there is no judgement at all. A flight that may still do either is
// left open unless it is over the touch line.
void BallBase::ReportHarmlessFreeKick() {
  if (!MatchDatas::IsFreeKickMatch()) return;
  const Shared<BallHitPostInfo>& result = ballMoveLine->hitPostInfo;
  const bool isUndecided = result && (result->HitsFrame() || result->CrossesLine());
  if (!isUndecided || IsFreeKickOverTouchLine()) MatchManager::Instance().ReportFreeKickMiss();
}

// Height and ground path are worked out apart. Whatever height the ground path gives is
// overwritten by y at the end, so gravity is not counted twice.
void BallBase::Fly(float dt) {
  Vec3 position = m_transform->Position();
  const float y = position.y + Travel(f_currentSpeedY, f_grativyY, dt);
  f_currentSpeedY += f_grativyY * dt;
  if (curveType == protobuf::curveTypeNone) {
    position += ScriptedVelocity() * dt;
  } else {
    // On a curve the ball circles vec3_curveRadium: its flat offset from that centre is turned by
    // the angle covered in the frame, so 90 degrees a second over 0.1 s turns it by 9, and its
    // distance from the centre stays the same.
    const float side = CurveSign(curveType);
    position = vec3_curveRadium +
               Turned(Flat(position - vec3_curveRadium), side * dt * f_speedAngleCurveBall);
    Turn(kUp, side * dt * kSideSpin);
  }
  m_transform->SetPosition(WithY(position, y));
  Spin(Length(Flat(ScriptedVelocity())) * dt, kFlyingSpin);
  // The speed test matters at take-off: a ball still at ground height but rising must not land at
  // once.
  if (y <= Rules().ballRadius && f_currentSpeedY < 0) Land();
}

// Puts the ball back on its plan at every bounce, so that no frame rate can lead it astray.
void BallBase::Land() {
  // A curve lasts until the first bounce; from here the ball flies straight on the planned
  // velocity.
  curveType = protobuf::curveTypeNone;
  f_speedLineCurveBall = 0;
  // A copy, so the plan outlives the references into it below even if ballMoveLine is given
  // another.
  const Shared<BallJumpInfo> flight = ballMoveLine->ballJumpInfo;
  // With no planned hop left, the vertical speed is cleared, and UpdateIdleEX can then let the
  // ball roll.
  if (!flight || currentBallJumpCount >= std::ssize(flight->listJumpElement)) {
    f_currentSpeedY = 0;
    return;
  }

  const std::vector<BallJumpElementInfo>& hops = flight->listJumpElement;
  // The count is read, then raised. With three hops, the first landing takes hop 0 and leaves 1,
  // so the sign below shows where hop 1 will land; after the third the count is 3 and no sign is
  // shown.
  const SamplePointInfo& landing = hops.at(currentBallJumpCount++).onGroundPointInfo;
  m_transform->SetPosition(landing.vec3BallPos);
  SetScriptedVelocity(landing.vec3BallVelocity);
  PlayAudioBounce(f_currentSpeedY);
  // Not through SetBallState, which would restart the hop count.
  if (BallState == protobuf::shootAir) BallState = protobuf::idleEX;
  if (currentBallJumpCount < std::ssize(hops)) {
    const SamplePointInfo& next = hops.at(currentBallJumpCount).onGroundPointInfo;
    ballSign->ShowBallSign(next.vec3BallPos, next.f_timeBallToPoint);
  }

  if (MatchDatas::IsFreeKickMatch()) return;
  for (const Ref<AITeamBase>& team : BothTeams()) {
    if (team && (team->currentStateKey == AIStateKey::T_争抢高空球 ||
                 team->currentStateKey == AIStateKey::T_挡射门)) {
      team->TranslateState(AIStateKey::T_追球);
    }
  }
}

// The frame comes first: a record that hits it is not tested for crossing the line, even if it
// does both. The crossing counts once the ball is beyond outX at either end.
void BallBase::CheckHitChangeDirection() {
  // A copy of the reference: a rebound replaces the record.
  const Shared<BallHitPostInfo> result = ballMoveLine->hitPostInfo;
  if (!result) return;
  if (result->HitsFrame()) {
    // The hit time is on the match clock, and one that falls within the coming frame is played
    // now. With a hit at 12.50, a clock at 12.49 and a frame of 0.02, the sum is 12.51 and the
    // ball rebounds, rather than passing through the post first.
    if (result->f_hitPostElapseTime <= MatchManager::Instance().Now() + Time().Delta()) {
      HitFrame(*result);
    }
  } else if (result->CrossesLine() && std::abs(m_transform->Position().x) > Rules().outX) {
    CrossGoalLine(*result);
  }
}

void BallBase::HitFrame(const BallHitPostInfo& hit) {
  const Vec3 velocity = hit.vec3AfterHitVelocity;
  // A tenth of the speed, up to 1: 6 m/s gives 0.6, and from 10 m/s on it stays at 1.
  PlayAudio(ENUM_AUDIO_KEY::球碰门柱1, std::min(Length(velocity) * 0.1f, 1.f));
  Rebound(hit.vec3HitPoint, velocity);
  // Read from ballMoveLine and not from hit, since Rebound has put a new record there: the net
  // depends on where the ball goes after the post.
  SoccerField::Instance().SetIsEnableNet(ballMoveLine->hitPostInfo->CrossesLine());

  if (!MatchDatas::IsFreeKickMatch()) {
    for (const Ref<AITeamBase>& team : BothTeams()) {
      if (team) team->TranslateState(AIStateKey::T_追球);
    }
  }
  // Opposite signs mean that the ball leaves the post towards the middle of the pitch: a hit at x
  // 50 with a speed of -8 along x comes back, one with 8 goes on behind the line.
  const bool comesBack = velocity.x * hit.vec3HitPoint.x < 0;
  if (!comesBack) return;
  CommentaryManager::PlayOneShot(EnumCommentaryKey::球中门柱, true);
  if (MatchDatas::Instance().matchType != protobuf::TRANNING) {
    SoundsManager::Instance().PlayOneShot(ENUM_AUDIO_KEY::HitGoalPostSurprise1,
                                          SoccerField::Instance().goalGate_Left->GetObject(),
                                          Ground::Instance().noiceVolume);
  }
}

void BallBase::CrossGoalLine(const BallHitPostInfo& crossing) {
  // Taken before the state is changed, while the curve still describes the flight; on a curve this
  // is the speed along the circle.
  Vec3 velocity = FlightVelocity();
  SetBallState(protobuf::idle);
  SetScriptedVelocity(velocity);
  // Back to the line, since a long frame can carry the ball through the net. One that has just run
  // out stays where it is: it would never get over again.
  if (crossing.enumThroughLine == EnumThroughLineInfo::Goal && !Near(velocity, kZero)) {
    m_transform->SetPosition(crossing.vec3PosThroughGoalLine);
    // The direction is kept: 20 m/s becomes 10, while 13 stays 13.
    if (Length(velocity) > kFastGoal) velocity = Normalized(velocity) * kSlowedGoal;
  }
  // From here the physics engine moves the ball, starting from the slowed velocity where it was
  // slowed.
  EnableRigidBodyEffect(velocity);
  isOverGoalLine_ = crossing.enumThroughLine == EnumThroughLineInfo::Goal;
}

// Moves a pass by one frame: braking along the ground, gravity and bounces in height, then the
// countdown that ends it. passData is tested first because DropBusyReceiver uses it without a
// test.
void BallBase::UpdateStatePassAir() {
  // A flight that has lost its pass has no receiver left to meet it: rather than hang where it is,
  // it goes on as a loose ball for both sides to chase.
  if (!passData) {
    VormDebug::LogError("传球数据为空出错了");
    EnableRigidBodyEffect(ScriptedVelocity());
    SetBallState(protobuf::idle);
    f_timeToStop = 0;
    if (!playerActor && uPreGetBallPlayerID == 0) SendBothTeamsChasing();
    return;
  }
  if (f_timeToStop <= 0) return;

  const float dt = FrameTime();
  const float braking = -Rules().rollDeceleration;
  const float speed = Length(Flat(ScriptedVelocity()));
  const float way = TravelUntilStopped(speed, braking, dt);
  vec3_directionMove = Normalized(Flat(ScriptedVelocity()));
  f_currentSpeed = std::max(0.f, speed + braking * dt);

  // A pass falls under the physics engine's gravity, even when the ball has been given its own.
  const float gravity = engine::kGravity.y;
  float lift = f_currentSpeedY;
  Vec3 position =
      m_transform->Position() + WithY(vec3_directionMove * way, Travel(lift, gravity, dt));
  if (position.y < Rules().ballRadius) {
    position.y = Rules().ballRadius;
    // A fall at -3 with a bounce of 0.5 turns into a rise of 1.5. Anything slower than the least
    // bounce becomes 0, which ends the hopping.
    lift *= -Rules().bounce;
    if (lift > 0) PlayAudioBounce(lift);
    if (std::abs(lift) < kLeastBounce) lift = 0;
  }
  // A lift of 0 is left alone, or a rolling ball would gather falling speed while on the ground.
  if (lift != 0) lift += gravity * dt;
  m_transform->SetPosition(position);
  SetScriptedVelocity(WithY(vec3_directionMove * f_currentSpeed, lift));
  Spin(way, position.y <= Rules().ballRadius ? kRollingSpin : kSkimmingSpin);

  f_timeToStop -= dt;
  f_passMoveTimeToFoot = std::max(0.f, f_passMoveTimeToFoot - dt);
  DropBusyReceiver();
  if (f_timeToStop <= 0) EndPass();
}

// Gives up the receiver once he is doing something other than standing or running without the
// ball. Clearing his id also makes later calls return at the first test.
void BallBase::DropBusyReceiver() {
  if (passData->l_catchplayerid() == 0 || !preCatchPassBallPlayer) return;
  const ENUM_ANIM action = preCatchPassBallPlayer->currentActionName;
  if (action == ENUM_ANIM::withoutBall_idle || action == ENUM_ANIM::withoutBall_run) return;
  preCatchPassBallPlayer = nullptr;
  passData->set_l_catchplayerid(0);
  passData->set_catchballtype(protobuf::STOP_BALL_FAIL);
}

void BallBase::EndPass() {
  StopScriptedMotion();
  f_timeToStop = 0;
  SetBallState(protobuf::idle);
  // Nobody has the ball and nobody is due to get it, so both sides must go after it.
  if (!playerActor && uPreGetBallPlayerID == 0) SendBothTeamsChasing();
  VormDebug::Log("传球已经停下 {} {}", isPreGetByPlayer, uPreGetBallPlayerID);
}

// Switches a team to CHASE only from the states listed; a team in another state is left as it is.
void BallBase::SendChasing(const Ref<AITeamBase>& team) {
  if (!team) return;
  using enum ENUM_TEAM_STATE;
  switch (team->teamState) {
    case OFFENCE:
    case DEFENCE:
    // A restart played to nobody, or a keeper felled with the ball in his hands, leaves the sides
    // waiting for a kick that has been and gone.
    case OFFENCE_GOAL_KICK:
    case DEFENCE_GOAL_KICK:
    case OFFENCE_CORNER_KICK:
    case DEFENCE_CORNER_KICK:
    case 本方守门员手抛球:
    case 对方守门员手抛球:
      return team->SetTeamState(CHASE);
    default:
      return;
  }
}

void BallBase::SendBothTeamsChasing() {
  if (MatchDatas::IsFreeKickMatch()) return;
  for (const Ref<AITeamBase>& team : BothTeams()) SendChasing(team);
}

// The absolute value lets the right goal's x serve both ends. The velocity is handed to the
// physics engine before the state changes.
void BallBase::CheckPassBallInGoal() {
  const Shared<BallHitPostInfo>& result = ballMoveLine->hitPostInfo;
  if (result && result->CrossesLine() && std::abs(m_transform->Position().x) > Rules().rightGoalX) {
    EnableRigidBodyEffect(ScriptedVelocity());
    SetBallState(protobuf::idle);
  }
}

// This shot flies in a straight line at a steady velocity, with neither gravity nor braking, until
// the goal judgement changes it.
void BallBase::UpdateStateShootMagicAir() {
  if (!shootData) return VormDebug::LogError("射门数据为空出错了");
  const Vec3 step = ScriptedVelocity() * FrameTime();
  const Vec3 position = m_transform->Position() + step;
  m_transform->SetPosition(position);
  Spin(Length(step), position.y <= Rules().ballRadius ? kRollingSpin : kSkimmingSpin);
  CheckHitChangeDirection();
}

// Turns the ball about the level axis across its path. A way of one f_ballLenght at 360 is a full
// turn; half of it at 50 is 25 degrees. Without a direction there is no axis, so nothing is
// turned.
void BallBase::Spin(float way, float degreesPerLap) {
  if (Near(vec3_directionMove, kZero)) return;
  Turn(Turned(vec3_directionMove, 90), way / ConstValue::Instance().f_ballLenght * degreesPerLap);
}

void BallBase::Turn(Vec3 axis, float degrees) {
  // The new turn goes on the left, so the axis is read in the outer frame and not in the ball's
  // own. Normalizing keeps rounding from piling up over many frames.
  m_transform->SetRotation(glm::normalize(AngleAxis(degrees, axis) * m_transform->Rotation()));
}

// On a curve the velocity lies at a right angle to the line from the centre to the ball, on the
// side to which Fly turns it.
Vec3 BallBase::FlightVelocity() const {
  if (curveType == protobuf::curveTypeNone) return ScriptedVelocity();
  const Vec3 outwards = FlatDirection(vec3_curveRadium, m_transform->Position());
  return WithY(Turned(outwards, CurveSign(curveType) * 90) * f_speedLineCurveBall, f_currentSpeedY);
}

// Asks whichever source moves the ball now: the physics body when it is free, the curve or the
// script in flight, and the glide's direction and speed when idle or dribbled.
Vec3 BallBase::ActualVelocity() const {
  if (!IsScripted()) return rig_ball->velocity;
  switch (BallState) {
    case protobuf::shootAir:
    case protobuf::idleEX:
      return FlightVelocity();
    case protobuf::passAir:
    case protobuf::shootMagicAir:
      return ScriptedVelocity();
    case protobuf::idle:
    case protobuf::dribbling:
      return WithY(vec3_directionMove * f_velocityStartDribble, f_currentSpeedY);
    default:
      return kZero;
  }
}

Vec3 BallBase::GetCurrentVelocity(bool isIgnoreY) const {
  const Vec3 velocity = IsScripted() ? ScriptedVelocity() : rig_ball->velocity;
  return isIgnoreY ? Flat(velocity) : velocity;
}

// With isGetTmpValue, predictions are shared by the moment they are for, rounded to a hundredth of
// a second. At 12.30 a look 0.50 ahead and at 12.32 one 0.48 ahead both use key 1280, and the
// second gets the first's answer.
Vec3 BallBase::GetPostionByElapseTime(float elapseTime, bool isGetTmpValue) {
  if (BallState == protobuf::KeepByPlayer) return m_transform->Position();
  if (!isGetTmpValue) return PredictPosition(elapseTime);

  const int hundredths = RoundToInt((MatchManager::Instance().Now() + elapseTime) * 100);
  const auto [entry, isNew] = dicForPrePosition.try_emplace(hundredths);
  if (isNew) entry->second = PredictPosition(elapseTime);
  return entry->second;
}

// Follows the same split by state as the movement: a planned flight is read from its plan at a
// match time, the others are carried on from the present position and speed.
Vec3 BallBase::PredictPosition(float elapseTime) const {
  const Vec3 position = m_transform->Position();
  switch (BallState) {
    case protobuf::shootAir:
    case protobuf::idleEX:
      if (!ballMoveLine->ballJumpInfo) return position;
      return ballMoveLine->PositionAt(MatchManager::Instance().Now() + elapseTime);
    case protobuf::passAir: {
      if (f_currentSpeed == 0) return position;
      const float braking = Rules().rollDeceleration;
      const float way = TravelUntilStopped(f_currentSpeed, -braking, elapseTime);
      // At 6 m/s and a braking of 2 the ball stops after 3 s; for later moments it is placed on
      // the ground without following its hops.
      const bool hasStopped = elapseTime >= f_currentSpeed / braking;
      return WithY(position + vec3_directionMove * way,
                   hasStopped ? Rules().ballRadius
                              : GetPosYByElapsTime(position.y, elapseTime, f_currentSpeedY));
    }
    case protobuf::shootMagicAir:
      return position + ScriptedVelocity() * elapseTime;
    default:
      if (!IsScripted()) {
        // A free ball falls no further than the ground, whatever its speed.
        const Vec3 free =
            Advance({position, rig_ball->velocity}, f_grativyY, elapseTime).vec3BallPos;
        return WithY(free, std::max(free.y, Rules().ballRadius));
      }
      return position + vec3_directionMove * TravelUntilStopped(f_velocityStartDribble,
                                                                f_accSpeedForDribble, elapseTime);
  }
}

// Walks from hop to hop until the one that holds the moment asked for. With a gravity of -10, a
// bounce of 0.5 and a ball leaving the ground at 5, the first hop lasts 1 s; a look 1.2 s ahead
// therefore falls 0.2 s into a hop begun at 2.5. Gravity must be negative.
float BallBase::GetPosYByElapsTime(float currentPosY, float elapseTime, float speedY) const {
  const float ground = Rules().ballRadius;
  float y = std::max(currentPosY, ground);
  if (speedY == 0) return y;
  do {
    // The speed at ground level, from the present speed and height; it is the same whether the
    // ball is rising or falling now.
    const float landingSpeed = std::sqrt(Square(speedY) - 2 * f_grativyY * (y - ground));
    const float airborne = (speedY + landingSpeed) / -f_grativyY;
    if (elapseTime <= airborne) return y + Travel(speedY, f_grativyY, elapseTime);
    elapseTime -= airborne;
    y = ground;
    speedY = landingSpeed * Rules().bounce;
  } while (speedY > kLeastBounce);
  return ground;
}

// Counts distance over the ground and ignores height. A result of 0 can mean either already there
// or never arriving, so callers cannot tell the two apart by it.
float BallBase::GetElapTimeByTargetPosition(Vec3 targetPosition) const {
  const Vec3 position = m_transform->Position();
  const float distance = FlatDistance(position, targetPosition);
  // 0 for a ball that stops short.
  const auto timeToCover = [distance](float speed, float acceleration) {
    if (speed <= 0) return 0.f;
    // The squared speed on arrival; below 0 the ball stops first. At 6 m/s and -2 m/s², 5 m gives
    // 36 - 20 = 16, an arrival at 4 and a time of 10 / (6 + 4) = 1 s, while 10 m gives -4 and so
    // 0.
    const float arrivalSpeedSquared = Square(speed) + 2 * acceleration * distance;
    return arrivalSpeedSquared < 0 ? 0 : 2 * distance / (speed + std::sqrt(arrivalSpeedSquared));
  };
  switch (BallState) {
    case protobuf::shootAir:
      return timeToCover(Length(Flat(ScriptedVelocity())), 0);
    case protobuf::passAir:
      return timeToCover(Length(Flat(ScriptedVelocity())), -Rules().rollDeceleration);
    case protobuf::dribbling: {
      const float speed = f_velocityStartDribble, acceleration = f_accSpeedForDribble;
      VormDebug::Log("  f_velocityStartDribble{}  {}", speed, acceleration);
      const float seconds = timeToCover(speed, acceleration);
      if (speed > 0 && acceleration != 0 && seconds == 0 && distance > 0) {
        const float u = speed / acceleration;
        const float r = std::sqrt(Square(u) + 2 * distance / acceleration);
        VormDebug::LogError("出错，时间小于0： time1: {} time2:{}", -r - u, r - u);
      }
      return seconds;
    }
    case protobuf::shootMagicAir:
      // Only x counts here: the time until the ball is level with the target along the pitch,
      // however far apart they are in z.
      return std::abs((targetPosition.x - position.x) / f_currentSpeedX);
    default:
      return 0;
  }
}

}  // namespace soccer
