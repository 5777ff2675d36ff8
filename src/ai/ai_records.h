#pragma once

#include <cstdint>

#include "ball/control_info.h"
#include "foundation/vocabulary.h"

namespace soccer {

class AIPlayerBase;
class ZOR_ActorControllerEX;

// Where the AI wants its player to go. The actor follows it while `isControlByAI` is set.
struct AIMoveInfo {
  Vec3 vec3_moveTarget;
  Vec3 vec3_faceForward;
  bool isControlByAI = false;
  bool isSprint = false;
  int iMoveType = 0;                    // 0 a run, 1 short steps, 10 a keeper's shuffle
  float fmoveSpeed = 0;                 // 0: the player's own speed for the move type
  bool isRun = false;                   // under way; the actor clears it on arriving
  bool isSplitStepForStopBall = false;  // close in on the ball with short steps
};

ENGINE_ENUM(EnumActionAfterStopBall, StopBall = 0, PassBall = 1, ShootBall = 2);

// What a receiver means to do with his first touch.
struct AIActionAfterStopBall {
  // `playerID` is for the log.
  void SetActionOneTouchBall(std::uint64_t playerID, EnumActionAfterStopBall action);
  void SetPassToPlayer(Ref<ZOR_ActorControllerEX> player) { passToPlayer = player; }

  EnumActionAfterStopBall ActionAfterStopBall = EnumActionAfterStopBall::StopBall;
  Ref<ZOR_ActorControllerEX> passToPlayer;  // empty for a clearance
};

// How good a player's place is for receiving the ball.
struct PlayerPosScore {
  void SetPosScore(float score) { f_posScore = score; }
  void SetDisToGoal(float distance) { f_disToGoal = distance; }

  float f_posScore = 0;
  float f_disToGoal = 0;  // as of the last scoring
};

struct DistanceClostOpponent {
  Ref<AIPlayerBase> playerBase;  // empty when nobody is within 100 m
  float distance = 0;
  float timeToGet = 0;  // match time of the measurement
};

// Whether a player can get to a point of a high ball's flight.
struct CheckPlayerMoveBallPointInfo {
  Vec3 v3_ballTargetPoint;
  Vec3 vec3_ballSpeedOnTarget;
  float f_timePlayerMoveToTarget = 0;
  float f_timeTouchBall = 0;
  float f_distancePlayerToTarget = 0;
  bool isCanCatchBall = false;
};

// A pass the AI has yet to send.
struct AISendPassInfo {
  void SetPassData(protobuf::Enum_PassType type, Ref<ZOR_ActorControllerEX> player) {
    passType = type;
    catchBallPlayer = player;
    isToSendPassCommond = true;
  }
  void SetPassType(protobuf::Enum_PassType type) { passType = type; }
  void SetCatchBallPlayer(Ref<ZOR_ActorControllerEX> player) { catchBallPlayer = player; }
  void SetIsSendPassCommond(bool isSend) { isToSendPassCommond = isSend; }

  bool isToSendPassCommond = false;
  Ref<ZOR_ActorControllerEX> catchBallPlayer;
  protobuf::Enum_PassType passType{};
};

// A shot the AI has yet to send.
struct AISendShootInfo {
  void SetShootData(EnumShootType type) {
    shootType = type;
    isToSendShootCommond = true;
  }
  void SetShootType(EnumShootType type) { shootType = type; }
  void SetIsSendShootCommond(bool isSend) { isToSendShootCommond = isSend; }

  bool isToSendShootCommond = false;
  EnumShootType shootType = EnumShootType::None;
};

}  // namespace soccer
