#pragma once

#include <optional>
#include <string>
#include <vector>

#include "actors/actor_controller_base.h"
#include "ball/control_info.h"
#include "proto/enums.pb.h"

namespace soccer {

class GoalGate;
class HUDPlayerChat;
class HUDPlayerCursor;
class InputJoyStickBase;
class weaponBase;

// A player of a match. Commands reach him through the handlers at the foot of this class, which set
// the animator parameters that take him into his next action state; the states call back here at
// the frames where something happens to the ball.
class ZOR_ActorControllerEX : public ZOR_ActorControllerBase {
 public:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // Both forms are registered, so that commands queued before a match turned offline still run.
  void RegistActorBehaviours() override;

  // Set-up, called by the match director in this order.
  void InitAbilityValue(const Shared<protobuf::SOCCER_PLAERR_INFO>& info);
  void InitShadow();
  void InitHUD();

  // Hands the player to the user, or back to the AI.
  void ActiveCursorForControl();
  void UnActiveCursorForControl();

  // Forgets every pending shot, pass and block, his AI's too.
  void ResetShootPassState();
  // Lines the player up for a restart. Type 1 gives him the ball; any other is his idle type.
  void PlayAnim_ForceIdle(int type);
  void PlayAnim_ForceGetBall();

  // --- Moving ---

  // Carries out a move order, which becomes currentMoveData and may be changed in place. Unforced,
  // it is dropped while the AI plays a first touch, a save or a celebration.
  void ChangeMoveTargetEX(int actionType, const Shared<protobuf::MoveTargetData>& order,
                          bool isForce);
  // Turns a wish to move into as few move orders as will do. A zero direction stops him; a zero
  // target means "half a second ahead"; a zero speed means his own.
  void OnSendWithoutBallMoveMessage(Vec3 direction, int moveType, bool isSprint, Vec3 target = {},
                                    float speed = 0);
  // One frame of following his AI's movement order.
  void OnAIAutoIdleMoveWithoutBall();
  // Whether he keeps the keeper's stance rather than running.
  bool CheckIsGoalKeeperWithoutBallMove() const;
  void SetStopTargetPos(Vec3 position);
  void SetStopTargetPos(Vec3 position, Vec3 forward);
  void SetCurrentMoveDataNextForward(Vec3 forward);
  void SetCurrentMoveDataNextForward(const protobuf::VECTOR3EX& forward);
  void SetSendMoveMessageTime();
  bool CheckCanSendMoveMessage(float delay) const;
  void SetFoward(Vec3 forward);

  // --- The ball. Durations are in frames, at 60 a second. ---

  // The team mate a pass in the stick's direction goes to; may be empty.
  Ref<ZOR_ActorControllerEX> GetPassToPlayer(Vec3 stickDirection);
  // The ball leaves the foot.
  void PassBall();
  void ShootOutNew();
  // Reports a team mate's pass as completed.
  void CheckPassSuccess();

  // False after a miss, and while he is being hit or about to be.
  bool CheckCanStopOrDribble() const;
  void StopBall(float frames);
  void StopBall(Vec3 position, float frames);
  void StopBallToPoint(float frames);
  void Dribble(float frames);
  void DribbleBySpeed(float frames);
  void DribbleWithHeight(float frames);
  void DribbleTarget(Vec3 target, float frames);
  // The text is "frames;metres".
  void DribbleByMoveDirection(const std::string& data);
  // These two hold still only while a hit is being played.
  void DribbleForPass(float frames);
  void DribbleTargetForPass(Vec3 target, float frames);

  void GKCatchBall(int catchBallSoundID);
  // A parry or a block.
  void HitShootBall(Vec3 hitBallPos, Vec3 hitBallVelocity, bool isGK);

  // --- Contact ---

  // Judge a touch by an opponent's tackle or charge. Only for the device that drives this player.
  void TackleOnColliderMe(const Ref<ZOR_ActorControllerEX>& tacklePlayer);
  void AttackOnColliderMe(const Ref<ZOR_ActorControllerEX>& attackPlayer);
  int GetTackleFallDownID(const Ref<ZOR_ActorControllerEX>& tacklePlayer) const;
  // Plays a hit or fall that waited for the ball to leave his foot; true if there was one.
  bool CheckHitAfterPassOrShoot();
  void StopCurrentActionForBeHitOrFallDown();
  void TriggerAnimatorHitByPlayer();
  void TriggerAnimatorFallDown();
  // State 0 is both attack colliders, 1 and 2 one each.
  void StartAttack(int state);
  void EndAttack();

  // --- Animator parameters ---

  void SetAnimSpeed(float speed);
  void SetIdleState(bool isIdle);
  void SetRun(bool isRun = true);
  void SetStopRun() { SetRun(false); }
  // -1 leaves the parameter alone.
  void SetChangeDirection(int id);
  void SetDribbleSide(bool isLeft);
  void SetSubActionID(int id);
  void SetActionType(int actionID);
  void SetStopBallType(int type);
  void SetMoveOrIdleActionType(int type);
  void SetDelayForPass(bool isDelay);
  void PlayAnimDribbleRun();
  void PlayAnimDribbleRun(bool isLeft);
  void PlayAnimDibbleIdle();
  void StopPlayAnimDribble() { SetHadBall(false); }
  void PlayAnim_MoveWithoutBall();
  void PlayAnim_IdleWithoutBall(int idleType);
  void PlayAnimGoalKeeperReady() { SetMoveOrIdleActionType(kMoveTypeKeeper); }
  void PlayAnimCelebrate(int actionID);
  // Plays a dive after a delay, for trying out clips.
  void TestSaveBall(float delayTime, int actionID);

  void ShowGameChatMessage(const std::string& textKey);
  void PlaySoundsFallDown1();
  void PlaySoundsHitByMagicBall();

  // --- What the states and the AI prepare ---

  void SetActionAfterGetBall(EENUM_AFTER_GET_BALL action);
  void SetClickShotType(EnumShootType type);
  void SetClickPassType(protobuf::Enum_PassType type);
  void SetGoalKeeperSaveInfo(const Shared<protobuf::KEEPER_SAVE_BALL_PARAM>& info);
  void SetPreGetBallPointAndTime(Vec3 point, float matchTime, bool isForce);
  void SetVelocityAfterHit(Vec3 velocity, protobuf::ENUM_BLOCK_SHOOT_TYPE type);
  void SetGetBallPoint(Vec3 point);
  void SetLastTimePassOut();
  void SetPlayerPassData(const Shared<protobuf::TransferDataPass>& pass) {
    currentMovePassInfo = pass;
  }
  void SetLastMoveData(const Shared<protobuf::MoveTargetData>& order) { lastMoveDada = order; }
  void SetCurrentBeHitInfo(const Shared<protobuf::BeHitParam>& hit) { currentBeHitInfo = hit; }
  void SetCurrentHitByStorm(const Shared<protobuf::STORM_HIT_PLAYER>& hit) {
    currentHitByStorm = hit;
  }
  void SetBananaThunderFallDownInfo(const Shared<protobuf::BANANA_THUNDER_HIT_PLAYER>& hit) {
    currentBananaThunderFallDownInfo = hit;
  }
  void SetHitOrFallDownType(protobuf::ENUM_HIT_FALLDOWN_STATE state) { hitOrFallDownState = state; }
  void SetIsPassOrShootBallOut(bool value) { isPassOrShootBallOut = value; }
  void SetIsPropProtect(bool value) { isCurrentPropProtect = value; }
  void SetIsHitPropPoison(bool value) { isCurrentPropPoison = value; }
  void SetTackleBallPoint(Vec3 point) { vec3_TackleBallPos = point; }
  void SetPreActionID(int id) { preActionID = id; }
  void SetPreEuler(float yaw) { f_preEuler = yaw; }
  void SetTmpMovePoint(Vec3 point) { vec3TmpMove = point; }
  void SetRotateDirectionForThrowIn(float direction) { f_targetDirectionForThrowIn = direction; }
  void SetTargetFaceFoward(Vec3 forward) { vec3_currentFaceFoward = forward; }
  void SetIsMoveByAnim(bool value) { isMoveByAnim = value; }
  void SetIsMissBall(bool value) { isMissBall = value; }
  void SetIsButtonDownForShoot(bool value) { isButtonDownForShoot = value; }
  void SetIsButtonDownForDoubleShoot(bool value) { isButtonDownForDoubleShoot = value; }
  void SetSendBlockShootCommond(bool value) { isSendBlockShootCommond = value; }
  void SetSendPassCommond(bool value) { isSendPassCommond = value; }
  void SetSendShootReadyCommond(bool value) { isSendShootReadyCommond = value; }
  void SetSendShootJumpCommond(bool value) { isSendShootJumpCommond = value; }
  void SetSendShootGiveUpCommond(bool value) { isSendShootGiveUpCommond = value; }
  void SetSendBreakActionCommond(bool value) { isSendBreakActionCommond = value; }
  void SetSendDefendHitByPlayerCommond(bool value) { isSendDefendHitByPlayer = value; }

  Ref<HUDPlayerCursor> playerCursor;
  Ref<HUDPlayerChat> playerChat;
  Ref<InputJoyStickBase> inputJoyStickBase;  // only the user's players have one
  Ref<Object> goShadow;

  // The goals he attacks and defends, and their positions on the ground.
  Ref<Object> ts_offenseGoal;
  Ref<Object> ts_defenceGoal;
  Ref<GoalGate> offenseGoal;
  Ref<GoalGate> defenceGoal;
  Vec3 vec3_PosOffenseHoopWithoutY{};
  Vec3 vec3_PosDefenseHoopWithoutY{};

  // Move orders. All start empty.
  Shared<protobuf::MoveTargetData> lastMoveDada;             // the last one built on this device
  Shared<protobuf::MoveTargetData> currentMoveData;          // the one being carried out
  Shared<protobuf::MoveTargetData> changeDirectionMoveData;  // the last one with a turn
  std::vector<Shared<protobuf::MoveTargetData>> listGetMoveTargetData;
  float f_lastTimeSendMoveMessage = 0;  // game time
  float f_realMoveSpeed = 0;            // m/s
  float f_moveSpeedTypeValue = 0;
  float turnAngle = 0;
  Vec3 vec3_currentFaceFoward{};
  Vec3 vec3_dribbleDirection{};
  Vec3 vec3TmpMove{};         // where the AI mover heads
  float f_tmpDistance = 0;    // squared, to the AI's target
  bool isMoveByAnim = false;  // root motion moves him, not the marker
  bool isDribbleMoveBack = false;
  bool isDribbleMoveBackLastFrame = false;

  // The first touch he is preparing.
  EENUM_AFTER_GET_BALL actionAfterGetBall = EENUM_AFTER_GET_BALL::None;
  Vec3 vec3PreGetBallPoint{};
  float f_preOneTouchBallTime = 0;  // match time
  bool isForceGetPassBall = false;  // the pass is meant for him
  int preActionID = 0;
  float f_preEuler = 0;
  float f_weittingForBallAngle = 0;
  Vec3 vec3PreVelocityAfterHit{};
  protobuf::ENUM_BLOCK_SHOOT_TYPE blockShootType = protobuf::BlockNormalHitState;
  Vec3 vec3_GetBallTarget{};
  Vec3 vec3_TackleBallPos{};
  bool isMissBall = false;  // he plays the touch but never meets the ball

  // Passing and shooting.
  EnumShootType shootType = EnumShootType::None;
  protobuf::Enum_PassType passType = protobuf::None;
  ShootControlInfo shootControlInfo;
  PassControlInfo passControlInfo;
  bool isPassOrShootBallOut = false;
  float f_lastTimePassOut = 0;  // game time
  float f_targetDirectionForThrowIn = 0;

  // The payloads of his latest commands. Only the first exists from the start.
  Shared<protobuf::StopOrStealBallInfo> currentStopOrStealBallInfo;
  Shared<protobuf::TransferDataPass> currentMovePassInfo;
  Shared<protobuf::ShootLineData> currentMoveShootInfo;
  Shared<protobuf::KEEPER_SAVE_BALL_PARAM> currentGoalKeeperSaveInfo;
  Shared<protobuf::BLOCK_SHOOT_BALL_PARAM> currentBlockShootBall;
  Shared<protobuf::AttackParam> currentAttackInfo;
  Shared<protobuf::AttackParam> currentTackleInfo;
  Shared<protobuf::BeHitParam> currentBeHitInfo;
  Shared<protobuf::TackleFallDownInfo> currentFallDownInfo;
  Shared<protobuf::LANDMIN_HIT_PLAYER_INFO> currentLandMineHitInfo;
  Shared<protobuf::STORM_HIT_PLAYER> currentHitByStorm;
  Shared<protobuf::BANANA_THUNDER_HIT_PLAYER> currentBananaThunderFallDownInfo;

  // The last contacts judged on this device, kept so that one tackle or charge counts once.
  Shared<protobuf::BeHitParam> preSendBeHitInfo;
  Shared<protobuf::TackleFallDownInfo> preSendFallDownInfo;
  protobuf::ENUM_HIT_FALLDOWN_STATE hitOrFallDownState = protobuf::NoneWithoutBall;

  bool isCurrentPropProtect = false;  // under a shield
  bool isCurrentPropPoison = false;   // runs the wrong way
  Ref<weaponBase> currentKeepWeapon;

 private:
  void SetColliderStayEvent();

  // Command handlers, each given the command's action type and payload.
  void PlayChangeMoveTarget(int action, Shared<protobuf::MoveTargetData> order);
  void CheckTurnAngle(int action, Shared<protobuf::TurnAngleData> turn);
  void CheckJumpDownPosition(int, Shared<protobuf::TurnAngleData>) {}
  void PlayerAnimThrowInRotate(int action, Shared<protobuf::ThrowInRotate> turn);

  void PlayAnimPassBall(int action, Shared<protobuf::PrePassData> pass);
  void PlayPassLineInfo(int action, Shared<protobuf::TransferDataPass> line);
  void PlayAnimShootReady(int action, Shared<protobuf::PreShootData> shot);
  void PlayShootLineInfo(int action, Shared<protobuf::ShootLineData> line);
  void PlayAnimGKDropBall(int action);

  void CheckStopBall(int action, Shared<protobuf::StopOrStealBallInfo> claim);
  void CheckPassBall(int action, Shared<protobuf::TransferDataPass> claim);
  void CheckShootBall(int action, Shared<protobuf::ShootLineData> claim);
  void CheckSaveBall(int action, Shared<protobuf::KEEPER_SAVE_BALL_PARAM> claim);
  void CheckBlockShoot(int action, Shared<protobuf::BLOCK_SHOOT_BALL_PARAM> claim);
  void CheckStopBallHightBall(int action, Shared<protobuf::StopOrStealBallInfo> claim);
  void CheckPassBallHightBall(int action, Shared<protobuf::TransferDataPass> claim);
  void CheckShootBallHightBall(int action, Shared<protobuf::ShootLineData> claim);

  void PlayerAnimStopBall(int action, Shared<protobuf::StopOrStealBallInfo> stop);
  void PlayerAnimGetPassBall(int action, Shared<protobuf::TransferDataPass> pass);
  void PlayerAnimGetShootBall(int action, Shared<protobuf::ShootLineData> shot);
  void PlayerAnimGetShootBallEX(int action, Shared<protobuf::ShootLineData> shot);
  void PlayerAnimGetSaveBall(int action, Shared<protobuf::KEEPER_SAVE_BALL_PARAM> save);
  void PlayAnimGoalKeeperMissSaveBall(int action, Shared<protobuf::KEEPER_SAVE_BALL_PARAM> save);
  void PlayerAnimGetBlockShoot(int action, Shared<protobuf::BLOCK_SHOOT_BALL_PARAM> block);
  void PlayerAnimGetBallFailed(int action, std::string winner);

  void PlayAnimMoveFreeKickWall(int action, float slider);
  void PlayerAnimFinshiedSettingFreeKickWall(int action, Shared<protobuf::SetFreeKickWall> wall);
  void PlayerAnimFreeKickShoot(int action, Shared<protobuf::ShootLineData> shot);
  void PlaySetBALL_HIT_FREE_KICK_WALL(int action, Shared<protobuf::BALL_HIT_FREE_KICK_WALL> hit);
  void SaveFreeKickBall(int action, Shared<protobuf::KEEPER_SAVE_BALL_PARAM> save);

  void PlayAnimTackle(int action, Shared<protobuf::AttackParam> tackle);
  void PlayAnimAttack(int action, Shared<protobuf::AttackParam> charge);
  void PlayAnimJumpWithBall(int action, Shared<protobuf::MoveTargetData> jump);
  void PlayAnimFallDown(int action, Shared<protobuf::TackleFallDownInfo> fall);
  void PlayAnimBeHit(int action, Shared<protobuf::BeHitParam> hit);

  void PlayLaunchPropCommon(int action, Shared<protobuf::PropLaunchInfoBase> launch);
  void PlayLaunchPropBanana(int action, Shared<protobuf::LIST_LAUNCH_BANANA_INFO> launch);
  void PlayLaunchPropPoison(int action, Shared<protobuf::LaunchPoisonInfo> launch);
  void PlayHitPropIceDoor(int action, Shared<protobuf::LANDMIN_HIT_PARAM> blast);
  void TouchLandMineExplosion(int action, Shared<protobuf::LANDMIN_HIT_PARAM> blast);
  void TouchBananaProp(int action, Shared<protobuf::BANANA_THUNDER_HIT_PLAYER> slip);
  void PlayThunderHit(int action, Shared<protobuf::THUNDER_HIT_PLAYERS> strike);
  void PlayAnimHitByStorm(int action, Shared<protobuf::STORM_HIT_PLAYER> hit);

  void PlayAnimStartPostMovement(int action);
  void PlayAnimStopPostMovement(int action);
  void PlayAnimStartPickControl(int action, Shared<protobuf::TurnAngleData> stance);
  void PlayAnimStopPickControl(int action);
  void PlayAnimStartDribbleRun(int action, Shared<protobuf::VECTOR3EX> target);
  void PlayAnimPickUpBall(int action, Shared<protobuf::MoveTargetData> order);
  void PlayAnimStealBall(int action, Shared<protobuf::TurnAngleData> turn);
  void PlayAnimPumpFake(int action);
  void PlayAnimHitPlayer(int action, Shared<protobuf::HIT_PLAYER_DOWN_PARAM> hit);
  void CheckPickUpWeapon(int action, std::string name);
  void PlayAnimPickUpWeapon(int action, std::string name);

  // True, and the pending first touch forgotten, while his team is in a dead ball.
  bool GiveUpTouchOnDeadBall();
  void BeginShotFromLine(const Shared<protobuf::ShootLineData>& shot);
  void ClearActionsForRestart();
  void EnsureMoveOrders();
  void KeepInFrontOfGoal(Vec3& direction, Vec3& target) const;
  void SendStopOrder(int moveType, bool isSprint, float speed);
  // The outcome of a contact for him; nothing when it leaves him standing.
  std::optional<protobuf::ENUM_HIT_FALLDOWN_STATE> JudgeTackle(
      const ZOR_ActorControllerEX& tackler) const;
  std::optional<protobuf::ENUM_HIT_FALLDOWN_STATE> JudgeCharge() const;
  void GiveUpPromisedBall();
  void BounceChargeBack(const protobuf::BeHitParam& hit);
  void ThrowByBlast(const protobuf::LANDMIN_HIT_PARAM& blast);
  void BraceForPropHit();

  Sequence DelayTriggerAnimatorHitByPlayer(float delayTime);
  Sequence DelayHitByLandMine(Shared<protobuf::LANDMIN_HIT_PLAYER_INFO> hit, float delayTime);
};

}  // namespace soccer
