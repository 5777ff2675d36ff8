#pragma once

#include <optional>
#include <span>

#include "foundation/vocabulary.h"
#include "match/tools/geometry.h"
#include "proto/enums.pb.h"

// The arithmetic behind the action states' decisions. Yaws are degrees and distances metres.
namespace soccer {

// The dribble turn from one heading to another: 0 for none, else 45 to 315 clockwise.
int DribbleTurn(float fromYaw, float toYaw);

// The StopBallInfo row for a ball coming at that height. Both yaws are multiples of 45: he faces
// the first to meet the ball and takes it on along the second, if there is one.
int TrapId(bool isRunning, float ballYaw, std::optional<float> awayYaw, float height);

// The block for a shot at that height, `angle` degrees to the right of the line to the shooter.
int BlockId(float height, float angle);

// How a player who must keep away from the ball moves instead of along `stick`. `toBall` is a unit
// vector.
Vec3 KeepOffDirection(Vec3 stick, Vec3 toBall);

// A keeper's dive at a free kick.
struct Dive {
  Vec3 stick;  // in the world: z picks the side, and x beyond 0.2 a low dive
  float keeperX;
  float goalX;
  float ballXSoon;  // where the ball will be by the time he is off the ground
  float aside;      // from him to where the ball passes, along z
  float height;     // at which it passes
  bool goesWide;
  bool isStoppedEarlier;  // by the wall or the frame
};
enum class DiveVerdict { kSaved, kNotNeeded, kTooLate, kWrongSide, kWrongHeight, kTooFar };
DiveVerdict JudgeDive(const Dive& dive);

// The free kick that a stroke across the screen asks for.
struct StrokeShot {
  float speed;  // m/s
  float curveRadius;
  protobuf::Enum_CurveBallType curve;
  // For the log.
  float length;
  float bulge;
  Vec3 bulgePoint;
};
// The points lie one metre before a camera that looks along `view`. Nothing for a stroke of fewer
// than three points, or a dead straight one.
std::optional<StrokeShot> ReadStroke(std::span<const SwapPointInfo> points, Vec3 view);

// Where on the goal's plane a stroke that ends at `end` aims. An `accuracy` below 1 pushes the aim
// outwards.
Vec3 StrokeTarget(Vec3 eye, Vec3 end, float goalX, float accuracy, float ballRadius);

}  // namespace soccer
