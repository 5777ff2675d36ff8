#pragma once

#include <functional>
#include <optional>

#include "ball/flight_records.h"
#include "foundation/vocabulary.h"
#include "proto/enums.pb.h"

namespace protobuf {
class BALL_HIT_FREE_KICK_WALL;
}

namespace soccer {

class BallBase;
class ZOR_ActorControllerEX;

// The ball, the turf and the goals as the flight model sees them.
struct FlightRules {
  // From the constants and the current pitch.
  static FlightRules OfMatch();

  float ballRadius = 0.15f;
  float postRadius = 0.15f;
  float bounce = 0.5f;         // share of the whole velocity that a bounce keeps
  float rollDeceleration = 5;  // m/s²
  float playerReach = 2;       // the highest ball an outfield player can take
  float keeperReach = 2.5f;
  float leftGoalX = -25.75f;
  float rightGoalX = 25.75f;
  float goalHalfWidth = 3;
  float goalHeight = 2.5f;
  float outX = 25.9f;  // the ball's centre is out beyond these
  float outZ = 13.15f;
};

// Everything about a kick that shapes its flight.
struct Kick {
  Vec3 position;
  Vec3 velocity;
  protobuf::Enum_CurveBallType curve{};
  float curveRadius = 20;
  float time = 0;  // on the match clock
  float gravity = -9.81f;
  // Set while script moves the ball: an `idle` flight then glides out at this acceleration.
  std::optional<float> glideAcceleration;
  // Where and after how long a `passAir` flight ends.
  Vec3 passTarget;
  float passDuration = 0;
};

// Plans a kick in closed form, at the moment it is struck, and answers questions about the plan.
// The plan stays until the next kick: look at the ball's state before trusting it.
class BallMoveLine {
 public:
  // Derives the goal geometry; call once before the first kick.
  void InitTempDatas() { InitTempDatas(FlightRules::OfMatch()); }
  void InitTempDatas(const FlightRules& flightRules);

  // Starts a new, still empty plan.
  void InitForLaunch(Ref<BallBase> ball, Vec3 velocityStart, Vec3 startPos,
                     protobuf::Enum_BallState bState, protobuf::Enum_CurveBallType curType,
                     float launchTime, float curRadium);
  void InitForLaunch(const Kick& newKick);
  // Fills the plan just started: its hops, its end and its goal-mouth result.
  void PlanFlight(protobuf::Enum_BallState bState);

  // Appends the hop that starts at `spInfo` and all after it, and sets the flight's end.
  void GetNextJumpElement(BallJumpInfo& ballJump, SamplePointInfo spInfo,
                          protobuf::Enum_BallState bState, bool isFirstElement);
  BallJumpElementInfo GetCurrentJumpElement(const SamplePointInfo& launchInfo, bool isFirstElement,
                                            protobuf::Enum_BallState bState);

  // Both replace `hitPostInfo`, and need the hops.
  void GetHitPostInfo(protobuf::Enum_BallState bState, Vec3 launchPos, Vec3 velocity);
  void GetHitPostInfoCurveBall(const BallJumpInfo& flight, protobuf::Enum_BallState bState);
  void SetHitPostInfo(Shared<BallHitPostInfo> hitInfo) { hitPostInfo = std::move(hitInfo); }
  // A hit also reserves the ball for the man in the wall.
  void SetHitFreeKickInfo(Shared<protobuf::BALL_HIT_FREE_KICK_WALL> freeKickWall);

  // Where the plan has the ball at a match time.
  Vec3 PositionAt(float time) const;
  // Where and when the flight passes `posX`; nothing when it never does. A rolling ball's sample
  // has no velocity.
  std::optional<SamplePointInfo> GetPointInfoByX(float posX) const;
  // What a ball at this point means at the goal line.
  EnumThroughLineInfo GetThroughInfo(Vec3 posThroughLine) const;
  // The flight starts and ends in front of both goal frames.
  bool StaysClearOfGoals() const;
  // Height of an arc `deltaTime` after its launch.
  float GetPosY(float deltaTime, float timeToHight, float hightY, float launchPosY,
                float launchSpeedY) const;

  // Only a long cross struck from the ground is bent.
  static bool CheckLongPassCanCurve(Vec3 LaunchToTarget, protobuf::Enum_PassType passType,
                                    int touchType);
  // Moves the point where a pass to feet is met away from those who could cut it out.
  static Vec3 GetNewCatchPointForShotPass(Ref<ZOR_ActorControllerEX> passPlayer,
                                          Ref<ZOR_ActorControllerEX> catchPlayer, Vec3 launchPoint,
                                          Vec3 preCatchPoint);

  // The circle of a curved kick. Angles are degrees from the launch, negative on a left curve.
  float GetEulerStartToPoint(Vec3 point) const;
  bool CheckPointOnCurve(float f_eulerStartToPoint) const;  // before the first landing
  bool CheckPointOnCurve(Vec3 point) const;
  static int SortCurvePoint(const PointInfoForCurve& a, const PointInfoForCurve& b);

  // Set by the ball: the x of the goal that its last toucher defends, if anyone has touched it.
  std::function<std::optional<float>()> lastToucherGoalX;

  FlightRules rules;
  Ref<BallBase> ballBase;
  Shared<BallJumpInfo> ballJumpInfo;    // empty before the first kick
  Shared<BallHitPostInfo> hitPostInfo;  // emptied when the ball is taken or placed
  Shared<protobuf::BALL_HIT_FREE_KICK_WALL> currentBALL_HIT_FREE_KICK_WALL;

  // The current kick.
  SamplePointInfo firstSpInfo;
  Vec3 launchPoint;
  Vec3 launchVelocity;
  float f_launchTime = 0;
  float f_grativyY = 0;
  float f_heightY = 0;      // of the first apex
  float f_timeToHight = 0;  // seconds from the launch to it

  // Its circle, which is set up even for a straight kick.
  protobuf::Enum_CurveBallType curveType{};
  Vec3 vec3_curveRadium;             // the centre, on the ground
  Vec3 vec3_OrigOutRadiumDirection;  // from the centre to the launch point
  float f_curveRadium = 20;
  float f_speedAngleCurveBall = 50;  // degrees a second
  float f_speedLineCurveBall = 0;
  float f_eulerStartToEnd = 0;  // to the first landing

  // The goal frames, for the ball's centre.
  float absPostX = 0;             // the front of the posts
  float checkDistacne = 0;        // this near a post's axis, the ball touches it
  float hitBallPostDistance = 0;  // and is put this far from it, clear of a second contact
  float absPostMaxZ = 0;
  float crossBarMinY = 0;
  float crossBarMaxY = 0;
  Vec3 post1, post2;  // the left goal's posts at +z and -z
  Vec3 post3, post4;  // the right goal's

 private:
  class StraightApproach;

  // +1 on a right curve, -1 on a left one.
  float CurveSign() const;
  // A hop, or the curved first one, `elapsed` seconds after its launch.
  SamplePointInfo SampleHop(const BallJumpElementInfo& hop, float elapsed) const;
  SamplePointInfo CurveSample(float elapsed) const;
  // The point of the circle above (x, z), with the ball's time and height there.
  PointInfoForCurve CurvePointAt(float x, float z) const;
  // The first such point at `posX`, before the landing.
  std::optional<PointInfoForCurve> CurveCrossingByX(float posX) const;
  // Takes `candidate` if the ball gets there before it lands, and before `first`.
  void KeepEarlier(std::optional<PointInfoForCurve>& first,
                   const PointInfoForCurve& candidate) const;

  // `rise` is the time from the launch to the apex.
  void AddCatchPoints(BallJumpElementInfo& hop, bool isFirstElement, float rise) const;
  void EndMagicShot(BallJumpInfo& ballJump) const;
  void EndGlide(BallJumpInfo& ballJump, float acceleration) const;
  void EndWithRoll(BallJumpInfo& ballJump) const;

  // Contacts on the curve. `isLeftPost` picks the goal at -x.
  std::optional<PointInfoForCurve> FindFrameContactOnCurve(bool isLeftPost) const;
  std::optional<PointInfoForCurve> FindPostContactOnCurve() const;
  void HitFrameOnCurve(const PointInfoForCurve& contact);
  bool CheckIsCanHitCrossBar(Vec3 pos, bool isLeftPost) const;
  bool CheckIsCanHitCrossBarByZY(Vec3 pos) const;
  bool CheckIsCanHitPostByXZY(Vec3 pos, bool isLeftPost) const;
  bool IsLevelWithGoal(Vec3 pos, bool isLeftPost) const;
  bool CheckPostInBallCurve(Vec3 posPost) const;
  float GetEulerPostToBallFromRadium(Vec3 postPos, float postToBallDis) const;
  Vec3 GetPreHitPoint(Vec3 postPos, float postToBallDis) const;
  static EnumHitPostType GetHitLeftOrRightPost(float posX);

  // Records a contact with the bar of the goal at `goalX`.
  void HitCrossBar(float goalX, const SamplePointInfo& contact);

  Kick kick_;
  bool isMagicShot_ = false;
};

}  // namespace soccer
