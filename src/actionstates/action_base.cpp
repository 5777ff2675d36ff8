/*
 * Routes the animator's callbacks to a state's own hooks and gives those hooks shared tools for
 * controls, turning and root motion. Entry, update, root motion, clip events and machine entry
 * pass through Bind, which finds the player behind the animator; look-at and exit only test the
 * controller that an earlier Bind has kept. Update then chooses between the joystick hook and the
 * AI hook by who controls the player. The helpers reach the player, his AI, his team and the ball
 * through the kept references, so those guards have to come first. ContactSlide and TimeToContact
 * stand apart and spread a gap over the time left.
 */
#include "actionstates/action_base.h"

#include <algorithm>
#include <cmath>

#include "actionstates/controller/player_clips.h"
#include "actionstates/state_support.h"
#include "match/props/attack_prop_team_manager.h"
#include "match/tools/action_rules.h"

namespace soccer {

using namespace actionstates;

namespace {

// Power bars a second.
constexpr float kPassPowerSpeed = 2.5f;
// A full bar takes about 0.29 s at this speed, against 0.4 s for a pass.
constexpr float kShotPowerSpeed = 3.5f;

// Degrees a second.
constexpr float kQuickTurn = 359;
// Half a turn a second, so a frame of 1/60 s turns him by at most 3 degrees.
constexpr float kSlowTurn = 180;

constexpr float kStandingTurnRate = 15;
constexpr float kVisibleTurn = 0.5f;      // degrees
// Also keeps the divisor in ContactSlide::Begin above zero when the time comes from TimeToContact.
constexpr float kShortestLeadIn = 0.03f;  // seconds

}  // namespace

// The controller is required, the AI is not: without an AI this still returns true, and each later
// call looks for it again, so one that is added late is picked up. Code that uses AI() or Team()
// therefore has to allow for an empty actorAI.
bool ZOR_ActionBase::Bind(engine::Animator& animator) {
  animator_ = &animator;
  if (!actorController)
    actorController = animator.GetObject().GetComponent<ZOR_ActorControllerEX>();
  if (!actorController) return false;
  if (!actorAI) actorAI = animator.GetObject().GetComponent<AIPlayerBase>();
  return true;
}

// Both names receive this state's action. A ready action left in preActionName is overwritten
// here, so IsAboutToKick answers no afterwards unless this state's own action is one that it looks
// for.
void ZOR_ActionBase::Publish() {
  Player().currentActionName = currentActionName;
  Player().preActionName = currentActionName;
}

void ZOR_ActionBase::OnEnter(engine::Animator& animator, const StateInfo& state) {
  if (!Bind(animator)) return;
  VormDebug::Log(DebugFilterType::OnStateEnter,
                 "OnStateEnter:  shortName:{} playerID:{} ishadBall{}", state.name,
                 Player().playerID, Player().HadBall());
  // Comes before Enter, so a name that Enter sets on the player is not overwritten.
  Publish();
  Enter(state);
}

void ZOR_ActionBase::OnClipEvent(engine::Animator& animator, const engine::ClipEvent& event) {
  if (!Bind(animator)) return;
  // The clip builders pass frames as the argument: the whole clip for kDribbleBySpeed, and what is
  // left after the touch for the other two. A jump of 40 frames with its touch at frame 10 passes
  // 30.
  if (event.name == player_clips::kDribbleBySpeed) {
    Player().DribbleBySpeed(event.argument);
  } else if (event.name == player_clips::kDribble) {
    Player().Dribble(event.argument);
  } else if (event.name == player_clips::kStopBall && !IsDeadBall()) {
    Player().StopBall(event.argument);
  }
}

void ZOR_ActionBase::OnUpdate(engine::Animator& animator, const StateInfo& state) {
  if (Bind(animator)) Update(state);
}

void ZOR_ActionBase::OnRootMotion(engine::Animator& animator, const StateInfo& state) {
  if (Bind(animator)) OnMove(state);
}

void ZOR_ActionBase::OnLookAt(engine::Animator&, const StateInfo&) {
  if (actorController && Player().ballBase) Look();
}

void ZOR_ActionBase::OnExit(engine::Animator&, const StateInfo& state) {
  // No Bind here: with no controller kept there is no player to log or to take out of the state.
  if (!actorController) return;
  VormDebug::Log(DebugFilterType::OnStateExit,
                 "OnStateExit:  shortName:{} playerID:{} ishadBall：{}", state.name,
                 Player().playerID, Player().HadBall());
  Exit(state);
}

void ZOR_ActionBase::OnMachineEnter(engine::Animator& animator, std::int32_t machine) {
  if (!Bind(animator)) return;
  VormDebug::Log(DebugFilterType::OnStateEnter, "OnStateMachineEnter{} playerID:{}", machine,
                 Player().playerID);
  if (!CheckIsInPreActionName()) Publish();
}

void ZOR_ActionBase::OnMachineExit(engine::Animator&, std::int32_t machine) {
  if (!actorController) return;
  VormDebug::Log(DebugFilterType::OnStateExit, "OnStateMachineExit{} playerID:{}", machine,
                 Player().playerID);
}

void ZOR_ActionBase::Update(const StateInfo& state) {
  const MatchManager& match = Match();
  if (match.isStopPlayerLogic) return;
  const ZOR_ActorControllerEX& player = Player();
  // The user's input counts only during matching and kickOff, while the AI hook is held back by
  // isStopPlayerLogic alone. `player` is a reference, so a controlState changed inside
  // OnJoyStickUpdate is already seen by the AI test below.
  if (player.inputJoyStickBase && player.controlState == Control::Local &&
      IsOneOf(match.matchState, ENUM_MATCH_STATE::matching, ENUM_MATCH_STATE::kickOff)) {
    OnJoyStickUpdate(*player.inputJoyStickBase, state);
  }
  // Not an `else`: the user may just have switched to another player.
  if (player.controlState == Control::AI) OnAIUpdate(state);
}

// Controls

void ZOR_ActionBase::OnJoystickPropLaunch(InputJoyStickBase& joystick) {
  // The prop manager is reached through the AI's team, so a player without an AI or a team
  // launches nothing.
  if (!Match().isCurrentLottoryMode || !actorAI || !AI().ourTeam) return;
  const Ref<AttackPropTeamManager> props = Team().m_attackPropManager;
  if (!props || props->isPropFreeze) return;

  using namespace protobuf;
  // The prop type doubles as the button index. The loop goes on after a launch, so two buttons
  // held in one frame can send two commands if CheckIsCanLaunchProp allows both.
  for (const ENUM_ATTACK_PROP_TYPE type : {BANANA, SHIELD, THUNDER, POISON, ICE_DOOR}) {
    const InputButtonState button = joystick.GetButtonState(type);
    const bool isPressed = type == POISON ? button == InputButtonState::Stay : IsDownOrHeld(button);
    if (!isPressed || !props->CheckIsCanLaunchProp(type)) continue;
    if (type == BANANA) {
      Bus::SendCommondLaunchPropBanana(actorController);
    } else if (type == POISON) {
      Bus::SendCommondLaunchPropPoison(actorController);
    } else {
      Bus::SendCommondLaunchPropBase(actorController, type);
    }
  }
}

bool ZOR_ActionBase::CheckIsAnyButtonActive(InputJoyStickBase& joystick) {
  for (int button = 0; button < joystick.GetButtonCount(); ++button) {
    if (joystick.GetButtonState(button) != InputButtonState::Empty) return true;
  }
  return false;
}

void ZOR_ActionBase::FeedPassButton(InputJoyStickBase& joystick) {
  Player().playerCursor->CheckMultiButton(joystick.GetButtonState(kButtonPass), CursorButton::pass,
                                          kPassPowerSpeed);
}

void ZOR_ActionBase::FeedKickButtons(InputJoyStickBase& joystick) {
  FeedPassButton(joystick);
  HUDPlayerCursor& cursor = *Player().playerCursor;
  // Shoot and pass are fed on every call, the power shot only while magic is available.
  if (CanShootMagic()) {
    cursor.CheckSingleButton(joystick.GetButtonState(kButtonPowerShot), CursorButton::magicShoot,
                             0);
  }
  cursor.CheckMultiButton(joystick.GetButtonState(kButtonShoot), CursorButton::shoot,
                          kShotPowerSpeed);
}

bool ZOR_ActionBase::CanShootMagic() const {
  return Team().is_canShootMagicBall || GamePreferences::Instance().isInfiniteMagicShoot;
}

bool ZOR_ActionBase::WantsSprint(InputJoyStickBase& joystick) const {
  return Match().IsOpenAutoSprint ||
         joystick.GetButtonState(kButtonSprint) == InputButtonState::Stay;
}

Vec3 ZOR_ActionBase::StickOrForward(InputJoyStickBase& joystick) const {
  const Vec3 stick = StickDirection(joystick);
  return IsZero(stick) ? Player().Forward() : stick;
}

// Turning

void ZOR_ActionBase::OnTurnAngle() {
  if (!Player().ts_target) return;
  const float angle = engine::DeltaAngle(Yaw(), YawOf(Player().ts_target->Forward()));
  // The parameter is a switch, not an angle. At 0.5 degrees or less it is 0, yet the easing below
  // still runs and closes the remainder.
  Anim().SetFloat(Key::TurnAngle, std::abs(angle) > kVisibleTurn ? 1 : 0);
  EaseTowardsMarkerFacing(kStandingTurnRate);
}

// Needs a ts_target, which OnTurnAngle checks before it calls. turnAngle keeps what is left to
// turn. With a rate of 15 and a frame of 1/60 s the share is 0.25: an angle of 40 leaves 30, and
// the yaw moves on by 10.
void ZOR_ActionBase::EaseTowardsMarkerFacing(float rate) {
  ZOR_ActorControllerEX& player = Player();
  const float yaw = Yaw();
  const float angle = engine::DeltaAngle(yaw, YawOf(player.ts_target->Forward()));
  player.turnAngle = Lerp(angle, 0, rate * MatchDelta());
  if (angle != 0) player.GetObject().SetRotation(AngleAxis(yaw + angle - player.turnAngle, kUp));
}

// The result is signed and relative to the way he faces now, so it is out of date once he turns.
void ZOR_ActionBase::GetAngleToGoal(Vec3 point) {
  f_engleToGoal = engine::DeltaAngle(Yaw(), YawOf(point - Player().Position()));
}

// Moves along the difference of the angles and not between the yaws themselves, so crossing the
// 180 mark does not send him the long way round. From 170 to -170 the difference is 20; at 180
// degrees a second a frame of 1/60 s turns 3 of them, to 173.
void ZOR_ActionBase::TurnTowards(float yaw, float degreesPerSecond) {
  const float from = Yaw();
  const float turn =
      MoveTowards(0.f, engine::DeltaAngle(from, yaw), degreesPerSecond * MatchDelta());
  Player().GetObject().SetRotation(AngleAxis(from + turn, kUp));
}

void ZOR_ActionBase::FaceToOffenceGoal(float yaw) { TurnTowards(yaw, kQuickTurn); }

void ZOR_ActionBase::FaceToBall() {
  TurnTowards(YawOf(Ball().GetObject().Position() - Player().Position()), kSlowTurn);
}

void ZOR_ActionBase::FaceToMoveTarget() {
  TurnTowards(YawOf(Player().ts_target->Forward()), kSlowTurn);
}

void ZOR_ActionBase::SendTurnAngleCommond(Vec3 position, Vec3 eulerAngles) {
  // A player under Network control sends no turn from this device.
  if (Player().controlState == Control::Network) return;
  Bus::SendCommondTurn(actorController, 0, position, eulerAngles, kMoveTypeNormal);
}

void ZOR_ActionBase::ResetTargetPosition() {
  Player().SetMoveTsTargetPos(Player().Position(), Player().Forward());
}

// Root motion

void ZOR_ActionBase::RotateAnimator() {
  if (const float turn = Anim().DeltaYaw(); turn != 0) {
    Player().SetFoward(CommonTool::GetDirectionByEuler(Yaw() + turn));
  }
}

void ZOR_ActionBase::MoveAnimator() {
  const Vec3 step = Anim().DeltaPosition();
  // A step that is not finite is dropped, because once added it would spoil his position for every
  // later step as well.
  if (engine::IsFinite(step)) Player().AddPosition(step);
}

void ZOR_ActionBase::MoveAnimatorWithoutY(Vec3 extra) {
  // `extra` is added before flattening, so its height is discarded too.
  const Vec3 step = Flat(Anim().DeltaPosition() + extra);
  if (engine::IsFinite(step)) Player().AddPosition(step);
}

void ZOR_ActionBase::FollowAnimation(Vec3 extra) {
  RotateAnimator();
  MoveAnimatorWithoutY(extra);
}

// The player's situation

bool ZOR_ActionBase::CheckIsCurrentStateInfo(const StateInfo& state) const {
  return state.hash == Anim().CurrentState().hash;
}

// Both conditions count: with isEgnorePreActionName off the answer is no, whatever the player is
// about to do, and OnMachineEnter then publishes its own name.
bool ZOR_ActionBase::CheckIsInPreActionName() const {
  using enum ENUM_ANIM;
  return isEgnorePreActionName &&
         IsOneOf(Player().preActionName, readyPass, readyShoot, readyHitByTackle, readyForTackle,
                 readyThrowIn, readyJumpWithBall, ReadyAttack, ReadyHitByAttack, GKReadyForSave);
}

bool ZOR_ActionBase::CanPlayBall() const {
  return GameCommonTool::CheckCurrentActionCanOneTouchBall(actorController);
}

bool ZOR_ActionBase::IsAboutToKick() const {
  using enum ENUM_ANIM;
  return IsOneOf(Player().preActionName, readyPass, readyShoot, readyJumpWithBall);
}

// Without an AI the answer is no, so a stop-ball event is then carried out as in open play.
bool ZOR_ActionBase::IsDeadBall() const {
  return actorAI && Team().currentStateKey == AIStateKey::T_死球状态;
}

// Needs an AI: unlike IsDeadBall, it does not test for one.
void ZOR_ActionBase::ResumeOpenPlay() {
  AI().TranslateState(AI().IsGoalKeeper() ? AIStateKey::P_守门员移动到有利位置
                                          : AIStateKey::P_无球进攻移动);
}

Vec3 ZOR_ActionBase::Local(float x, float y, float z) const {
  return GameCommonTool::GetWorldPointByLocalDeltaPosition(Player().Position(), Player().Forward(),
                                                           {x, y, z});
}

float ZOR_ActionBase::Yaw() const { return YawOf(Player().Forward()); }

ZOR_ActorControllerEX& ZOR_ActionBase::Player() const { return *actorController; }
AIPlayerBase& ZOR_ActionBase::AI() const { return *actorAI; }
// Goes through the AI, so it needs both actorAI and the AI's ourTeam.
AITeamBase& ZOR_ActionBase::Team() const { return *actorAI->ourTeam; }
MatchBall& ZOR_ActionBase::Ball() const { return *actorController->ballBase; }

// `seconds` must be above zero. A gap of 0.6 m over 0.3 s gives 2 m/s.
void ContactSlide::Begin(Vec3 gap, float seconds) {
  vec3_deltaGetBallPosition = gap;
  f_deltaPosMoveSpeed = Length(gap) / seconds;
}

// Returns the difference between the old and the new remainder, so the steps add up to the gap and
// cannot overshoot it. At 2 m/s a frame of 1/60 s closes about 0.033 m; once the gap is closed
// each step is zero.
Vec3 ContactSlide::Step() {
  const Vec3 before = vec3_deltaGetBallPosition;
  vec3_deltaGetBallPosition = MoveTowards(before, kZero, f_deltaPosMoveSpeed * MatchDelta());
  return before - vec3_deltaGetBallPosition;
}

// A contact that is already past gives a negative difference, which becomes 0.03 s.
float TimeToContact(float contactTime) { return std::max(kShortestLeadIn, contactTime - Now()); }

}  // namespace soccer
