#pragma once

#include <cstdint>
#include <string>

#include "actors/records_fwd.h"
#include "net/protobuf/command_id.h"

namespace soccer {

struct NoPayload {};

// A command id tied to the type of what it carries. Senders and handlers both name one of the
// constants below, so neither compiles with the wrong payload.
template <class Payload>
struct Command {
  Enum_CommondID id;
};

namespace command {

#define SOCCER_COMMAND(name, Payload) \
  inline constexpr Command<Payload> name { Enum_CommondID::name }

// Starting an online match. The text is the sender's nickname.
SOCCER_COMMAND(LocalTime, protobuf::CLIENT_LOCAL_TIME);
SOCCER_COMMAND(MasterLocalTime, protobuf::CLIENT_LOCAL_TIME);
SOCCER_COMMAND(ToMasterFinishedInitScene, std::string);

// The referee.
SOCCER_COMMAND(MatchStart, protobuf::KICK_OFF_PARAM);
SOCCER_COMMAND(MatchTimeRest, protobuf::KICK_OFF_PARAM);
SOCCER_COMMAND(KickOffAfterGoal, protobuf::KICK_OFF_PARAM);
SOCCER_COMMAND(MatchEnd, NoPayload);
SOCCER_COMMAND(MatchGoal, protobuf::CelebrateParam);
SOCCER_COMMAND(ThrowIn, protobuf::ThrowInParam);
SOCCER_COMMAND(GoalKick, protobuf::ConnerKickOrGoalKickParam);
SOCCER_COMMAND(CornerKick, protobuf::ConnerKickOrGoalKickParam);
SOCCER_COMMAND(SceneProp, protobuf::START_SCENE_PROP_PARAM);

// Restarting stuck play by agreement. The text is the sender's nickname.
SOCCER_COMMAND(ServeBallInfo, protobuf::MatchServeBallDatas);
SOCCER_COMMAND(SendConfirmOpponentReserveBall, protobuf::MatchServeBallDatas);
SOCCER_COMMAND(SendRequestReserveBallInfo, std::string);
SOCCER_COMMAND(SendRequestOpponentReserveBall, NoPayload);

// Free-kick duels. A miss carries the kicker's id, a wall move the slider's value.
SOCCER_COMMAND(FreeKickStart, protobuf::FreeKickParam);
SOCCER_COMMAND(NextTurnFreeKick, protobuf::FreeKickParam);
SOCCER_COMMAND(FreeKickGoal, protobuf::CelebrateParam);
SOCCER_COMMAND(FreeKickMiss, uint64_t);
SOCCER_COMMAND(SendMoveFreeKickWall, float);
SOCCER_COMMAND(FinishedSettingFreeKickWall, protobuf::SetFreeKickWall);
SOCCER_COMMAND(ShootFreeKick, protobuf::ShootLineData);
SOCCER_COMMAND(FreeKickHitWall, protobuf::BALL_HIT_FREE_KICK_WALL);
SOCCER_COMMAND(SaveFreeKickBall, protobuf::KEEPER_SAVE_BALL_PARAM);

// Moving.
SOCCER_COMMAND(ChangeMoveTarget, protobuf::MoveTargetData);
SOCCER_COMMAND(CheckTurnAngle, protobuf::TurnAngleData);
SOCCER_COMMAND(CheckJumpDownPosition, protobuf::TurnAngleData);
SOCCER_COMMAND(RotateForThrowIn, protobuf::ThrowInRotate);

// Kicks: the wind-up first, then the planned flight.
SOCCER_COMMAND(PassBall, protobuf::PrePassData);
SOCCER_COMMAND(PassLineInfo, protobuf::TransferDataPass);
SOCCER_COMMAND(ShootReady, protobuf::PreShootData);
SOCCER_COMMAND(ShootLineInfo, protobuf::ShootLineData);
SOCCER_COMMAND(GKDropBall, NoPayload);

// Claims to play a moving ball, which the master settles.
SOCCER_COMMAND(CheckStopBall, protobuf::StopOrStealBallInfo);
SOCCER_COMMAND(CheckStopBallForHightBall, protobuf::StopOrStealBallInfo);
SOCCER_COMMAND(CheckPassBall, protobuf::TransferDataPass);
SOCCER_COMMAND(CheckPassBallForHightBall, protobuf::TransferDataPass);
SOCCER_COMMAND(CheckShotBall, protobuf::ShootLineData);
SOCCER_COMMAND(CheckShotBallForHightBall, protobuf::ShootLineData);
SOCCER_COMMAND(CheckGKSaveBall, protobuf::KEEPER_SAVE_BALL_PARAM);
SOCCER_COMMAND(CheckBlockShoot, protobuf::BLOCK_SHOOT_BALL_PARAM);

// Settled first touches. A refusal carries the winner's id in decimal digits.
SOCCER_COMMAND(StopBall, protobuf::StopOrStealBallInfo);
SOCCER_COMMAND(GetPassBall, protobuf::TransferDataPass);
SOCCER_COMMAND(GetShootBall, protobuf::ShootLineData);
SOCCER_COMMAND(GetSaveBall, protobuf::KEEPER_SAVE_BALL_PARAM);
SOCCER_COMMAND(GoalKeeperSaveBall, protobuf::KEEPER_SAVE_BALL_PARAM);
SOCCER_COMMAND(GetBlockShoot, protobuf::BLOCK_SHOOT_BALL_PARAM);
SOCCER_COMMAND(GetBallFailed, std::string);

// Contact.
SOCCER_COMMAND(SendAttack, protobuf::AttackParam);
SOCCER_COMMAND(SendTackle, protobuf::AttackParam);
SOCCER_COMMAND(SendJumpWIthBall, protobuf::MoveTargetData);
SOCCER_COMMAND(SendFallDown, protobuf::TackleFallDownInfo);
SOCCER_COMMAND(SendBeHit, protobuf::BeHitParam);
SOCCER_COMMAND(StartPost, NoPayload);
SOCCER_COMMAND(StopPost, NoPayload);

// Props and hazards.
SOCCER_COMMAND(LaunchPropBase, protobuf::PropLaunchInfoBase);
SOCCER_COMMAND(LaunchPropBanana, protobuf::LIST_LAUNCH_BANANA_INFO);
SOCCER_COMMAND(LaunchPropPoison, protobuf::LaunchPoisonInfo);
SOCCER_COMMAND(BallOrPlayerHitIceDoor, protobuf::LANDMIN_HIT_PARAM);
SOCCER_COMMAND(HitByLandMine, protobuf::LANDMIN_HIT_PARAM);
SOCCER_COMMAND(PlayerHitByStorm, protobuf::STORM_HIT_PLAYER);
SOCCER_COMMAND(HitByBanana, protobuf::BANANA_THUNDER_HIT_PLAYER);
SOCCER_COMMAND(HitByThunder, protobuf::THUNDER_HIT_PLAYERS);

// Handled, though no match sends them. The text is a pick-up object's name.
SOCCER_COMMAND(PickUpBall, protobuf::MoveTargetData);
SOCCER_COMMAND(PumpFake, NoPayload);
SOCCER_COMMAND(StopPickControl, NoPayload);
SOCCER_COMMAND(StartDribbleRun, protobuf::VECTOR3EX);
SOCCER_COMMAND(StealBall, protobuf::TurnAngleData);
SOCCER_COMMAND(StartPickControl, protobuf::TurnAngleData);
SOCCER_COMMAND(SendHitDown, protobuf::HIT_PLAYER_DOWN_PARAM);
SOCCER_COMMAND(SendCheckPickUpWeapon, std::string);
SOCCER_COMMAND(SendPickUpWeapon, std::string);

// These have a sender but no handler.
SOCCER_COMMAND(UpdateScore, protobuf::MatchScore);
SOCCER_COMMAND(BeHitDown, protobuf::HIT_PLAYER_DOWN_PARAM);
SOCCER_COMMAND(SendBeStolenBall, protobuf::STEAL_BALL_BY_PLAYER_PARAM);
SOCCER_COMMAND(DefendHitByPlayer, protobuf::STEAL_BALL_BY_PLAYER_PARAM);
SOCCER_COMMAND(SendDefendPressPlayer, protobuf::DefendWaveHands);
SOCCER_COMMAND(ShootGiveUp, NoPayload);
SOCCER_COMMAND(Block, NoPayload);
SOCCER_COMMAND(ReboundCantCatch, NoPayload);
SOCCER_COMMAND(ReboundMiss, NoPayload);
SOCCER_COMMAND(HitByPickControl, NoPayload);
SOCCER_COMMAND(SendEnableOrUnableDefencePost, NoPayload);
SOCCER_COMMAND(SendJump, NoPayload);

#undef SOCCER_COMMAND

}  // namespace command
}  // namespace soccer
