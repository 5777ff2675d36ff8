/*
 * Turns the buttons and AI choices of a player with the ball into commands, and moves him while he
 * runs. Buttons work in steps: one call notes a pass type or a direct shot on the player, and a
 * later call finds it set and sends it. AI choices are read from the player's pass and shoot
 * control info and sent at once. Movement follows currentMoveData, and a stop order is put in its
 * place when there is none.
 */
#include "actionstates/with_ball/with_ball_base.h"

#include "actionstates/state_support.h"
#include "foundation/record_json.h"

namespace soccer {

using namespace actionstates;

namespace {

constexpr float kCorrectionRate = 2;        // share of a network correction removed in a second
constexpr float kThroughPassPower = 75;     // a short pass held beyond this is played through
constexpr float kHighestBallToJump = 0.4f;  // metres

std::string JsonOrEmpty(const Shared<protobuf::MoveTargetData>& order) {
  return order ? VormDebug::RecordJson(*order) : "null";
}

}  // namespace

void Anim_WithBallBase::Enter(const StateInfo&) {
  // The send-once flags count for one stay in the state, so a new entry must clear them or the
  // orders of the last stay would block this one's.
  isSendMoveForwardMessage = false;
  isSendChangeDirectionOrStartMessage = false;
  isSendStopMoveMessage = false;
  ZOR_ActorControllerEX& player = Player();
  if (player.currentMoveData) {
    player.vec3_dribbleDirection = ToVector3(player.currentMoveData->forward());
  }
}

void Anim_WithBallBase::OnMove(const StateInfo&) {
  ZOR_ActorControllerEX& player = Player();
  // A clip that carries him must not be disturbed, so the network correction stays pending here
  // until he moves by orders again.
  if (player.isMoveByAnim) return;
  // There is no return after StandStill, so a standing player still has his correction worked off.
  // In the rest after time-out the stop is written anew on each call, replacing an order that came
  // in between.
  if (!player.currentMoveData || Match().matchState == ENUM_MATCH_STATE::restAfterTimeOut) {
    StandStill();
  }
  SetRunning(player, player.moveTarget->isMove);

  // Each call removes a share of what is left, so the correction fades out smoothly: at 0.02 s a
  // call the share is 2 * 0.02 = 0.04, and 1 m shrinks to 0.96 m. The clamp keeps a call longer
  // than half a second from overshooting.
  const Vec3 deltaFixedNetLag =
      player.vec3_deltaPosFromNetWork * Clamp01(kCorrectionRate * MatchDelta());
  player.vec3_deltaPosFromNetWork -= deltaFixedNetLag;
  // The same amount leaves the pending correction and the position, so the point he is being drawn
  // to does not shift.
  player.SetPosition(Flat(player.Position()) - deltaFixedNetLag);

  if (currentActionName == ENUM_ANIM::keeperHoldBallRun) {
    RunWithBallInHands();
  } else if (currentActionName == ENUM_ANIM::drible_run) {
    MoveAnimatorWithoutY();
    player.SetFoward(player.vec3_currentFaceFoward);
  }
}

void Anim_WithBallBase::StandStill() {
  ZOR_ActorControllerEX& player = Player();
  player.SetStopTargetPos(player.Position());
  const auto stop = MakeShared<protobuf::MoveTargetData>();
  stop->set_moveactionid(kMoveActionStop);
  *stop->mutable_forward() = ToVector3EX(player.Forward());
  *stop->mutable_currentpos() = *stop->mutable_targetpos() = ToVector3EX(player.Position());
  // Both pointers share this one record, so a change made through either shows in the other.
  player.currentMoveData = player.lastMoveDada = stop;
}

// He goes on facing the pitch, so the run may be sideways or backwards.
void Anim_WithBallBase::RunWithBallInHands() {
  ZOR_ActorControllerEX& player = Player();
  const Object& goal = *player.ts_defenceGoal;
  const Vec3 direction = Normalized(player.ts_target->Position() - player.Position());
  player.AddPosition(Flat(direction * player.f_realMoveSpeed) * MatchDelta());
  FaceToOffenceGoal(YawOf(goal.Forward()));
  // He faces along his own goal's forward, so the run is measured in the goal's axes: along that
  // forward it counts as forwards, across it as sideways.
  Anim().SetFloat(Key::Direction,
                  CommonTool::GetEulerTo8Direction(goal.InverseTransformDirection(direction)));
}

void Anim_WithBallBase::OnJoyShootAndPass(InputJoyStickBase& joystick, const StateInfo& state,
                                          float f_sendNormalTime) {
  if (!CanPlayBall()) return;
  FeedKickButtons(joystick);
  ZOR_ActorControllerEX& player = Player();
  HUDPlayerCursor& cursor = *player.playerCursor;
  if (!cursor.isCanSendMessage) return;

  // Choosing and sending are branches of one test, so a pass goes out at the earliest on the call
  // after its choice. With a share of 0.7, a pass chosen at 0.3 waits, and the first call past 0.7
  // sends it.
  if (player.passType == protobuf::None) {
    ChoosePassType();
  } else if (state.normalized_time > f_sendNormalTime) {
    return SendChosenPass(joystick);
  }

  // Reached also while a chosen pass is waiting, so a shot can still overtake it. A direct shot is
  // noted in one call and sent in the next; a magic shot starts in the call that sees its button.
  const bool hasChosenShot = player.shootType != EnumShootType::None;
  if (hasChosenShot) {
    cursor.ClealMultiButtonState();
    SendShotCommond();
  } else if (cursor.buttonType == CursorButton::magicShoot && CanShootMagic()) {
    player.SetClickShotType(EnumShootType::暴力射门);
    cursor.ClealMultiButtonState();
    Bus::SendCommondMagicShootStart(actorController);
  } else if (cursor.buttonType == CursorButton::shoot) {
    player.SetClickShotType(EnumShootType::直接射门);
  }
}

void Anim_WithBallBase::ChoosePassType() {
  using namespace protobuf;
  const HUDPlayerCursor& cursor = *Player().playerCursor;
  const bool isLofted = IsDoubleClick(cursor);
  if (cursor.buttonType == CursorButton::throughPass) {
    Player().SetClickPassType(isLofted ? PASS_TYPE_THROUGH_LONG_PASS
                                       : PASS_TYPE_THROUGH_SHORT_PASS);
  } else if (cursor.buttonType == CursorButton::pass) {
    Player().SetClickPassType(isLofted ? PASS_TYPE_LONG_PASS : PASS_TYPE_SHORT_PASS);
  }
}

void Anim_WithBallBase::SendChosenPass(InputJoyStickBase& joystick) {
  ZOR_ActorControllerEX& player = Player();
  player.playerCursor->ClealMultiButtonState();
  const Vec3 direction = StickOrForward(joystick);
  const Ref<ZOR_ActorControllerEX> receiver = player.GetPassToPlayer(direction);
  player.passControlInfo.passToCatchPlayer = receiver;
  // Only the plain short pass is raised, and only above the limit: a power of 75 stays short, 80
  // becomes a through pass. The receiver has been picked by then and does not change.
  if (player.passType == protobuf::PASS_TYPE_SHORT_PASS &&
      player.playerCursor->GetShootPower() > kThroughPassPower) {
    player.SetClickPassType(protobuf::PASS_TYPE_THROUGH_SHORT_PASS);
  }
  Bus::SendPassCommond(actorController, receiver, player.passType, direction);
}

void Anim_WithBallBase::OnJoyGoalKeeperHoldBallPass(InputJoyStickBase& joystick) {
  if (!CanPlayBall()) return;
  FeedPassButton(joystick);
  ZOR_ActorControllerEX& keeper = Player();
  HUDPlayerCursor& cursor = *keeper.playerCursor;
  if (!cursor.isCanSendMessage) return;

  // The same two steps as for a pass from the feet, but with no share of the clip to wait for: the
  // call after the choice sends it.
  if (keeper.passType != protobuf::None) {
    const Vec3 direction = StickOrForward(joystick);
    const Ref<ZOR_ActorControllerEX> receiver = keeper.GetPassToPlayer(direction);
    cursor.ClealMultiButtonState();
    Bus::SendPassCommond(actorController, receiver, keeper.passType, direction);
  } else if (cursor.buttonType == CursorButton::pass) {
    keeper.SetClickPassType(IsDoubleClick(cursor)
                                ? protobuf::PASS_TYPE_GOALKEEPER_TROUGH_LONG_PASS
                                : protobuf::PASS_TYPE_GOALKEEPER_TROUGH_SHORT_PASS);
  }
}

void Anim_WithBallBase::OnJoyJumpWithBall(InputJoyStickBase& joystick) {
  if (Team().currentStateKey == AIStateKey::T_本方开球 || !CanPlayBall() ||
      Ball().GetObject().Position().y >= kHighestBallToJump || !IsDown(joystick, kButtonJump)) {
    return;
  }
  const ZOR_ActorControllerEX& player = Player();
  const JumpWithBallInfo& row = ShopDatas::DicJumpWithBall().at(kJumpWithBallId);
  // The landing point lies along the last ordered heading, while the order's own forward is the
  // way his body faces now; the two can differ in mid-turn.
  const Vec3 heading =
      player.lastMoveDada ? ToVector3(player.lastMoveDada->forward()) : player.Forward();
  if (IsDeveloperLine()) {
    VormDebug::Log("forward:  {}currentMoveData:  {}  lastMoveDada {}",
                   VectorText(player.Forward()), JsonOrEmpty(player.currentMoveData),
                   JsonOrEmpty(player.lastMoveDada));
  }

  protobuf::MoveTargetData jump;
  // The same id picks the table row, names the action and goes with the command, so all three must
  // change together.
  jump.set_moveactionid(kJumpWithBallId);
  jump.set_f_animrate(1);
  *jump.mutable_currentpos() = ToVector3EX(player.Position());
  *jump.mutable_forward() = *jump.mutable_lastforward() = ToVector3EX(player.Forward());
  *jump.mutable_targetpos() = ToVector3EX(GameCommonTool::GetWorldPointByLocalDeltaPosition(
      player.Position(), heading, {row.playerx, 0, row.playerz}));
  Bus::SendCommondJumpWithBall(actorController, jump, kJumpWithBallId);
}

void Anim_WithBallBase::OnJoyStartOrStopPostMovement(InputJoyStickBase& joystick) {
  if (Player().CheckLockControlWithoutMove() || !IsDown(joystick, kButtonShoot)) return;
  if (Anim().GetBool(Key::Post)) {
    Bus::SendCommondStopPost(Player().playerID, 0);
  } else {
    Bus::SendCommondStartPost(Player().playerID, 0);
  }
}

void Anim_WithBallBase::OnAIPassOrShoot() {
  if (!CanPlayBall()) return;
  ZOR_ActorControllerEX& player = Player();
  // The sent flags keep repeated updates from sending the same command again. A pass not yet sent
  // goes before a shot.
  if (player.passControlInfo.isAISendPass && !player.isSendPassCommond) {
    player.SetClickPassType(player.passControlInfo.passType);
    Bus::SendPassCommond(actorController, player.passControlInfo.passToCatchPlayer, player.passType,
                         kZero);
  } else if (player.shootControlInfo.isAISendShoot && !player.isSendShootReadyCommond) {
    player.SetClickShotType(player.shootControlInfo.shootType);
    SendShotCommond();
  }
}

void Anim_WithBallBase::SendShotCommond() {
  protobuf::PreShootData shot;
  shot.set_l_shootplayerid(Player().playerID);
  // Everything but a direct shot counts as magic, even no type at all, so callers must have the
  // shot type set before they come here.
  shot.set_ismagicshoot(Player().shootType != EnumShootType::直接射门);
  Bus::SendCommondShoot(actorController, shot);
}

}  // namespace soccer
