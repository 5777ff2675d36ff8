#pragma once

#include <optional>
#include <vector>

#include "ai/ai_entity.h"
#include "ai/ai_records.h"
#include "ball/flight_records.h"
#include "foundation/vocabulary.h"

namespace soccer {

class AITeamBase;
class FormationPointPos;
class PosPoint;
class ZOR_ActorControllerEX;

enum class EnumSurportOffenceType { None = 0, Forward = 1, Back = 2, Center = 3 };

// Which point of a high ball's flight a player runs for.
enum class EnumCatchHighBall { CatchWhenBallStop = 0, CatchWhenEarly = 1, CatchWhenBest = 2 };

// The AI of one player, on the same object as his actor, and the toolbox of the player states.
class AIPlayerBase : public AIEntity {
 public:
  // Needs the actor and both team AIs. Registers the player states.
  void OnCreate() override;
  // Runs the state only while the AI drives the actor, or a state has forced it to.
  void OnLateUpdate() override;
  // After the team AIs, whose orders it carries out in the same frame.
  int UpdateOrder() const override { return -1; }

  // Takes the point's position; the keeper's point makes him the team's `playerGK`.
  void SetTeamFormationPoint(Ref<FormationPointPos> formation);
  bool IsGoalKeeper() const { return formationPosInMatch == protobuf::GK; }

  // The movement order.
  void SetMoveAIMoveTarget(Vec3 target) { aiMoveInfo.vec3_moveTarget = {target.x, 0, target.z}; }
  // A `speed` of 0 means the rated speed of `player`.
  void SetMoveAIStart(Ref<ZOR_ActorControllerEX> player, bool isSprint, float speed = 0);
  void SetIsControlByAI(bool isControl) { aiMoveInfo.isControlByAI = isControl; }
  void SetCurrentMoveTargetSpot(Ref<PosPoint> point) { currentMoveTargetSpot = point; }
  // Also kept as `currentClostHotSpot`.
  Ref<PosPoint> GetNowClostPosPoint();

  // Rates his place for a pass from `keepBallPlayer`, who may be empty or himself.
  const PlayerPosScore& GetPosScore(Ref<AIPlayerBase> keepBallPlayer);
  // Reuses an answer for `freshTime` seconds. Nothing before the other team exists.
  std::optional<DistanceClostOpponent> GetClostOpponentDistance(float freshTime);
  Ref<AIPlayerBase> GetClosetTeamMate(bool isIgnoreGK);
  bool CheckCanThroughPass(Ref<ZOR_ActorControllerEX> catchPlayer);
  bool CheckNoPlayerObstacle(Vec3 direction, float distanceCheck, bool isEgnoreTeammat);
  // The most forward of eight directions that is free; zero when he is surrounded.
  Vec3 GetAImoveDirection(bool isOffenceLeftToRight);

  // Decide on a first-time ball, into `actionAfterStopBall`. The first decision stands.
  void CheckOneTouchPassBall();
  void CheckOneTouchShootBall();
  bool CheckGoalKeeperCanGetBallWithHands(Vec3 point);
  // Receiving, playing first time or timing a save: states that the team must not interrupt.
  bool CheckIsOneTouchBall() const;
  // On the user's side while the user is playing, so the decisions are the user's.
  bool CheckIsMainPlayer() const;
  void UpdateAIShootMinDistance();
  // Withdraws the AI's pass and shot requests.
  void CleanAISend();

  void SetCatchHightBallType(EnumCatchHighBall type) { catchHightBallType = type; }
  void SetVec3HightBallEarlyiestGetPosAndTime(Vec3 pos, Vec3 ballVelocity,
                                              float playerRunTargetTime, float touchTime);
  void SetVec3HightBallBestPosAndTime(Vec3 pos, Vec3 ballVelocity, float playerRunTargetTime,
                                      float touchTime);
  void CleanCatchHightBallInfo() { samplePointInfoForEarlist = samplePointInfoForBest = {}; }

  Ref<AITeamBase> ourTeam;
  Ref<AITeamBase> opponentTeam;
  Ref<Object> m_transform;
  Ref<ZOR_ActorControllerEX> playerAnimBase;  // the actor
  int playerID = 0;                           // the actor's id, narrowed

  Ref<FormationPointPos> formationPoint;
  protobuf::Enum_PLAYER_POSITION formationPosInMatch{};
  EnumSurportOffenceType surportType = EnumSurportOffenceType::None;
  Ref<AIPlayerBase> defenceAIPlayer;  // the opponent he marks

  bool isStopAILogic = false;
  bool isForceControlByAI = false;  // runs under the user too, until the next state entry

  AIMoveInfo aiMoveInfo;
  AIActionAfterStopBall actionAfterStopBall;
  DistanceClostOpponent distanceClostOpponent;
  PlayerPosScore playerPosScore;

  Ref<PosPoint> currentClostHotSpot;
  Ref<PosPoint> currentMoveTargetSpot;
  std::vector<Ref<PosPoint>> list_movePosPoints;  // the dribbler's path over the grid
  float f_currentMinShootDistance = 0;            // he thinks of shooting from this near

  SamplePointInfo samplePointInfoForEarlist;  // where he could first reach a high ball
  SamplePointInfo samplePointInfoForBest;     // and where most comfortably
  EnumCatchHighBall catchHightBallType = EnumCatchHighBall::CatchWhenBallStop;

 private:
  void RegistAIState();
};

}  // namespace soccer
