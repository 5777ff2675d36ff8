#pragma once

#include <vector>

#include "foundation/vocabulary.h"

// The plan of a kicked ball. Times are absolute, on the match clock, unless a field says otherwise.

namespace soccer {

// One point of a flight.
struct SamplePointInfo {
  Vec3 vec3BallPos;
  Vec3 vec3BallVelocity;
  float f_timeBallToPoint = 0;
  float f_timeRunToPoint = 0;  // how long a player needs to get there; the reader's to fill
};

// One hop.
struct BallJumpElementInfo {
  SamplePointInfo launchPointInfo;    // on later hops, the previous landing
  SamplePointInfo hightPointInfo;     // the apex; the launch itself when kicked downwards
  SamplePointInfo onGroundPointInfo;  // the landing, with the velocity after the bounce
  std::vector<SamplePointInfo> list_forGetBallPoint;  // where a player may take it, in time order
  bool is_curveMove = false;                          // only ever the first hop
};

// A whole flight: one to five hops, then a roll. Every kick makes a new one.
struct BallJumpInfo {
  std::vector<BallJumpElementInfo> listJumpElement;
  Vec3 vec3_launchPoint;
  Vec3 vec3_launchVelocity;
  Vec3 vec3_stopPoint;
  float f_launchTime = 0;
  float f_stopTime = 0;
};

// `UpPost` is the bar.
ENGINE_ENUM(EnumHitPostType, None = 0, LeftPost = 1, RightPost = 2, UpPost = 3);

ENGINE_ENUM(EnumThroughLineInfo, DontThrough = 0, Goal = 1, CornerKick = 2, GoalKick = 3);

// What a flight does at the goal mouth. One that strikes the frame is `DontThrough`: the rebound is
// a flight of its own.
struct BallHitPostInfo {
  void SetThroughType(EnumThroughLineInfo throughType);
  bool HitsFrame() const { return hitPostType != EnumHitPostType::None; }
  bool CrossesLine() const { return enumThroughLine != EnumThroughLineInfo::DontThrough; }

  EnumHitPostType hitPostType = EnumHitPostType::None;
  float f_hitPostElapseTime = 0;
  Vec3 vec3HitPoint;  // the ball's centre at the contact
  Vec3 vec3BeforeHitVelocity;
  Vec3 vec3AfterHitVelocity;
  Vec3 vec3PosThroughGoalLine;
  Vec3 vec3VelocityThroughGoalLine;  // known only for a crossing on a curve
  EnumThroughLineInfo enumThroughLine = EnumThroughLineInfo::DontThrough;
};

// A point on the circle of a curved kick.
struct PointInfoForCurve {
  float f_timeToPoint = 0;  // seconds after the launch
  Vec3 vec3PointPos;
  float f_eulerStartToPoint = 0;  // degrees round the circle, negative on a left curve
  EnumHitPostType hitPostType = EnumHitPostType::None;
};

// A point of a predicted path.
struct BallMovePathPointInfo {
  float time = 0;  // seconds after the query
  Vec3 position;
};

}  // namespace soccer
