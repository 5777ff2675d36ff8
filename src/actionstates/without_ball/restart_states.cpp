/*
 * Turns the taker's stick and buttons into commands while a corner, a goal kick or a throw-in
 * waits to be taken. In each input update the pass button is fed first, TakeClick then turns a
 * finished click into a pass type kept on the player, and a later update sends the pass through
 * Bus. The corner is aimed at a mark moved over the grass, the goal kick at a receiver picked by
 * direction, and the throw-in by the stick, which also twists his body beforehand.
 */
#include "actionstates/without_ball/restart_states.h"

#include "actionstates/state_support.h"
#include "ball/ball_visuals.h"
#include "match/pitch/soccer_field.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kCornerAimFromGoal = 6.5f;  // metres, where the mark first shows
constexpr float kCornerAimMargin = 1;       // metres inside the lines

constexpr int kThrowAimInterval = 10;   // frames between two reports of the aim
constexpr float kThrowTwistSpeed = 10;  // full twists a second

// Turns a finished click into a pass type. True from the frame after, when the pass is to be sent.
bool TakeClick(ZOR_ActorControllerEX& taker, protobuf::Enum_PassType single,
               protobuf::Enum_PassType twice) {
  // The type is stored in one frame and reported in a later one, so callers must come back every
  // frame until this returns true.
  const HUDPlayerCursor& cursor = *taker.playerCursor;
  if (!cursor.isCanSendMessage) return false;
  if (taker.passType != protobuf::None) return true;
  if (cursor.buttonType == CursorButton::pass) {
    taker.SetClickPassType(IsDoubleClick(cursor) ? twice : single);
  }
  return false;
}

}  // namespace

void Anim_CornerKickIdle::Enter(const StateInfo& state) {
  RootedState::Enter(state);
  // The mark is shown just on the device whose user takes the corner.
  if (Player().controlState != Control::Local) return;
  const Object& goal = *Player().ts_offenseGoal;
  Ball().ballSign->ShowBallSign(goal.Position() + goal.Forward() * kCornerAimFromGoal, 0);
}

void Anim_CornerKickIdle::MoveSign(Vec3 stick) {
  const SoccerField& field = SoccerField::Instance();
  const float maxX = field.f_outSideX - kCornerAimMargin;
  const float maxZ = field.f_outSideZ - kCornerAimMargin;
  Object& sign = Ball().ballSign->GetObject();
  const Vec3 moved = sign.Position() + Flat(stick) * f_signSpeed * Time().Delta();
  // Each axis is clamped by itself, so a mark pushed into a line slides along it instead of
  // sticking. The height stays as it was.
  sign.SetPosition({Clamp(moved.x, -maxX, maxX), moved.y, Clamp(moved.z, -maxZ, maxZ)});
}

void Anim_CornerKickIdle::OnJoyPass(InputJoyStickBase& joystick) {
  // One corner is enough, however long the command takes to come back.
  if (IsAboutToKick()) return;
  MoveSign(StickDirection(joystick));
  FeedPassButton(joystick);
  if (!TakeClick(Player(), protobuf::PASS_TYPE_CORNERKICK_SHORT_PASS,
                 protobuf::PASS_TYPE_CORNERKICK_LONG_PASS)) {
    return;
  }
  Object& sign = Ball().ballSign->GetObject();
  Player().playerCursor->ClealMultiButtonState();
  // No receiver is named: the flat direction from the ball to the mark, and the mark itself, say
  // where the corner goes.
  Bus::SendPassCommond(actorController, nullptr, Player().passType,
                       FlatDirection(Ball().GetObject().Position(), sign.Position()), sign);
}

void Anim_Keeper_GoalKickIdle::OnJoyPass(InputJoyStickBase& joystick) {
  if (!CanPlayBall()) return;
  FeedPassButton(joystick);
  ZOR_ActorControllerEX& keeper = Player();
  if (!TakeClick(keeper, protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_SHORT_PASS,
                 protobuf::PASS_TYPE_GOALKEEPER_GOALKICK_LONG_PASS)) {
    return;
  }
  const Vec3 direction = StickOrForward(joystick);
  const Ref<ZOR_ActorControllerEX> receiver = keeper.GetPassToPlayer(direction);
  // The receiver is kept on the keeper as well as sent, and may follow from the keeper's own
  // facing when the stick is at rest.
  keeper.passControlInfo.passToCatchPlayer = receiver;
  keeper.playerCursor->ClealMultiButtonState();
  Bus::SendPassCommond(actorController, receiver, keeper.passType, direction);
  AI().TranslateState(AIStateKey::P_守门员移动到有利位置);
}

void Anim_ThrowInIdle::Enter(const StateInfo&) {
  currentDirection = 0;
  Player().SetIsMoveByAnim(true);
  Player().SetRun(false);
  Ball().ForceGetByPlayer(actorController);
}

void Anim_ThrowInIdle::SendAim(InputJoyStickBase& joystick) {
  // The twist is measured from the thrower, who faces the pitch. On the side where z is positive
  // his right is towards negative x, so a stick x of 0.5 becomes -0.5 there and stays 0.5 on the
  // other side.
  const float hisRight = Player().Position().z > 0 ? -1 : 1;
  Bus::SendCommondRoateForThrowIn(actorController, StickOrForward(joystick).x * hisRight);
}

void Anim_ThrowInIdle::OnJoyStickUpdate(InputJoyStickBase& joystick, const StateInfo&) {
  if (IsAboutToKick()) return;
  // The pass below carries its own direction, so it does not depend on how old the last report is.
  if (Time().Frame() % kThrowAimInterval == 0) SendAim(joystick);
  FeedPassButton(joystick);
  constexpr auto kThrow = protobuf::PASS_TYPE_THROW_SHORT_PASS;
  if (!TakeClick(Player(), kThrow, kThrow)) return;
  Player().playerCursor->ClealMultiButtonState();
  Player().SetClickPassType(kThrow);
  Bus::SendPassCommond(actorController, nullptr, kThrow, StickOrForward(joystick));
}

void Anim_ThrowInIdle::OnMove(const StateInfo&) {
  // The reports come in steps, and easing hides them. With frames of 0.02 s the value moves by at
  // most 0.2, so a twist from 0 to 1 takes five frames.
  currentDirection = MoveTowards(currentDirection, Player().f_targetDirectionForThrowIn,
                                 kThrowTwistSpeed * Time().Delta());
  Anim().SetFloat(Key::Direction, currentDirection);
  FollowAnimation();
}

void Anim_ThrowInIdle::Exit(const StateInfo&) { Player().SetIsMoveByAnim(false); }

}  // namespace soccer
