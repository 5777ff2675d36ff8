/*
 * Names protobuf message classes without defining them, which is enough for references, pointers
 * and function declarations. Code that creates one, reads a field or needs its size must include
 * the generated definition.
 */
#pragma once

// The records that travel in match commands, declared forward to keep the actors' headers light.
namespace protobuf {
// Each name must match the generated class in this same namespace. A misspelt one still compiles
// here and fails only where the complete type is needed.
class ActorBehaviourCommond;
class AttackParam;
class BALL_HIT_FREE_KICK_WALL;
class BANANA_THUNDER_HIT_PLAYER;
class BLOCK_SHOOT_BALL_PARAM;
class BeHitParam;
class CLIENT_LOCAL_TIME;
class CelebrateParam;
class ConnerKickOrGoalKickParam;
class DefendWaveHands;
class Equipment;
class FreeKickParam;
class HIT_PLAYER_DOWN_PARAM;
class KEEPER_SAVE_BALL_PARAM;
class KICK_OFF_PARAM;
class LANDMIN_HIT_PARAM;
class LANDMIN_HIT_PLAYER_INFO;
class LIST_LAUNCH_BANANA_INFO;
class LaunchPoisonInfo;
class MatchScore;
class MatchServeBallDatas;
class MoveTargetData;
class PrePassData;
class PreShootData;
class PropAttackAbility;
class PropLaunchInfoBase;
class SOCCER_PLAERR_INFO;
class START_SCENE_PROP_PARAM;
class STEAL_BALL_BY_PLAYER_PARAM;
class STORM_HIT_PLAYER;
class SetFreeKickWall;
class ShootLineData;
class StopOrStealBallInfo;
class THUNDER_HIT_PLAYERS;
class TackleFallDownInfo;
class ThrowInParam;
class ThrowInRotate;
class TransferDataPass;
class TurnAngleData;
class VECTOR3EX;
}  // namespace protobuf
