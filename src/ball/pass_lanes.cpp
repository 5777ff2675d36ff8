#include "ball/pass_lanes.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ballistics.h"
#include "match/tools/action_rules.h"

namespace soccer {

using namespace ballistics;

namespace {

// To feet. An opponent gets there first when the ball has this many times his way to go.
constexpr float kInterceptRatio = 1.8f;
constexpr float kMarkingRatio = 2.5f;  // pass length over his distance from the receiver
constexpr float kBeyondReceiver = 2;   // metres
constexpr float kWidestThreat = 80;    // degrees off the pass
constexpr float kNarrowestGap = 30;    // degrees between two opponents
constexpr float kSwervePerMetre = 0.3f;

// Into a run.
constexpr float kWidestThroughThreat = 40;  // degrees
constexpr float kThroughReach = 2.5f;       // metres from the line
constexpr float kThroughSwerve = 1;         // metres
constexpr float kFarthestStray = 3;         // metres

// An opponent who could cut a pass out.
struct OpponentStealPassBall {
  bool IsLeft() const { return eulerToPassDirection < 0; }
  bool IsBeside(const OpponentStealPassBall& other) const {
    return eulerToPassDirection * other.eulerToPassDirection > 0;
  }
  float OffLine() const { return std::abs(eulerToPassDirection); }

  Vec3 position;
  Vec3 vec3DirectionPassToOpp;
  float distanceToLaunchPoint;
  float eulerToPassDirection;  // degrees, positive to the right
};
using Threats = std::vector<OpponentStealPassBall>;

// A line on the ground.
struct Line {
  Vec3 Foot(Vec3 point) const { return origin + direction * Dot(point - origin, direction); }
  float DistanceTo(Vec3 point) const { return FlatDistance(point, Foot(point)); }

  Vec3 origin;
  Vec3 direction;
};

Line Through(Vec3 from, Vec3 to) { return {Flat(from), FlatDirection(from, to)}; }

OpponentStealPassBall Measure(const Line& pass, Vec3 opponent) {
  const Vec3 direction = FlatDirection(pass.origin, opponent);
  return {Flat(opponent), direction, FlatDistance(pass.origin, opponent),
          SignedAngle(pass.direction, direction)};
}

// The line that passes `swerve` wider of the opponent, measured abreast of him.
Line Avoiding(const Line& pass, const OpponentStealPassBall& threat, float swerve) {
  const Vec3 away = Turned(pass.direction, threat.IsLeft() ? 90 : -90);
  return Through(pass.origin, pass.Foot(threat.position) + away * swerve);
}

Line Splitting(const Line& pass, const Threats& pair) {
  const Vec3 left = pair[pair[0].IsLeft() ? 0 : 1].vec3DirectionPassToOpp;
  const float gap = Angle(pair[0].vec3DirectionPassToOpp, pair[1].vec3DirectionPassToOpp);
  return {pass.origin, Normalized(Turned(left, gap / 2))};
}

bool ThreatensPassToFeet(const PassLane& lane, const Line& pass,
                         const OpponentStealPassBall& opponent) {
  const float length = FlatDistance(lane.launchPoint, lane.catchPoint);
  Vec3 interception = pass.Foot(opponent.position);
  if (Dot(interception - pass.origin, pass.direction) < 0) interception = Flat(lane.catchPoint);
  const float ballWay = Distance(pass.origin, interception);
  if (ballWay / Distance(opponent.position, interception) < kInterceptRatio) return false;

  const bool isMarking = length / FlatDistance(opponent.position, lane.receiver) > kMarkingRatio;
  if (!isMarking && opponent.distanceToLaunchPoint > length + kBeyondReceiver) return false;
  return opponent.OffLine() <= kWidestThreat;
}

// One threat a side, the nearest the line; two with no gap between them count as one.
Threats FindThreatsToFeet(const PassLane& lane, const Line& pass) {
  const Vec3 toReceiver = FlatDirection(lane.launchPoint, lane.receiver);
  Threats threats;
  for (const Vec3& position : lane.opponents) {
    const OpponentStealPassBall opponent = Measure(pass, position);
    if (threats.size() > 2 || !ThreatensPassToFeet(lane, pass, opponent)) continue;

    bool isCovered = false;
    for (OpponentStealPassBall& known : threats) {
      if (opponent.IsBeside(known)) {
        isCovered = true;
        if (opponent.OffLine() < known.OffLine()) known = opponent;
      } else if (opponent.OffLine() + known.OffLine() < kNarrowestGap) {
        isCovered = true;
        if (Dot(toReceiver, known.vec3DirectionPassToOpp) >
            Dot(toReceiver, opponent.vec3DirectionPassToOpp)) {
          known = opponent;
        }
      }
    }
    if (!isCovered) threats.push_back(opponent);
  }
  return threats;
}

Threats FindThreatsToRun(const PassLane& lane, const Line& pass) {
  const float length = FlatDistance(lane.launchPoint, lane.catchPoint);
  Threats threats;
  for (const Vec3& position : lane.opponents) {
    const OpponentStealPassBall opponent = Measure(pass, position);
    if (threats.size() > 2 || opponent.distanceToLaunchPoint > length ||
        opponent.OffLine() > kWidestThroughThreat || pass.DistanceTo(position) > kThroughReach) {
      continue;
    }
    const auto known =
        std::ranges::find_if(threats, [&](const auto& other) { return opponent.IsBeside(other); });
    if (known == threats.end()) {
      threats.push_back(opponent);
    } else if (opponent.OffLine() < known->OffLine()) {
      *known = opponent;
    }
  }
  return threats;
}

}  // namespace

PassLane PassLane::Between(Ref<ZOR_ActorControllerEX> passer, Ref<ZOR_ActorControllerEX> receiver,
                           Vec3 launchPoint, Vec3 catchPoint) {
  PassLane lane{launchPoint, catchPoint, receiver->Position(), {}};
  for (const Ref<AIPlayerBase>& opponent : passer->aiPlayer->opponentTeam->listMyTeamPlayer) {
    if (GameCommonTool::CheckCurrentActionCanOneTouchBall(opponent->playerAnimBase)) {
      lane.opponents.push_back(opponent->playerAnimBase->Position());
    }
  }
  return lane;
}

Vec3 PassLane::SteerToFeet() const {
  const Line pass = Through(launchPoint, catchPoint);
  const Threats threats = FindThreatsToFeet(*this, pass);
  if (threats.size() == 1) {
    const float swerve = kSwervePerMetre * threats[0].distanceToLaunchPoint;
    return Avoiding(pass, threats[0], swerve).Foot(receiver);
  }
  return threats.size() == 2 ? Splitting(pass, threats).Foot(receiver) : catchPoint;
}

Vec3 PassLane::SteerIntoRun(float runDistance, Vec3 aim) const {
  const Line pass = Through(launchPoint, catchPoint);
  const Threats threats = FindThreatsToRun(*this, pass);
  if (threats.empty() || threats.size() > 2) return catchPoint;

  const Line steered =
      threats.size() == 1 ? Avoiding(pass, threats[0], kThroughSwerve) : Splitting(pass, threats);
  const float across = steered.DistanceTo(receiver);
  const float run = across < runDistance ? runDistance : across + 0.5f;
  const Vec3 met =
      steered.Foot(receiver) + steered.direction * std::sqrt(Square(run) - Square(across));
  if (FlatDistance(met, catchPoint) <= kFarthestStray) return met;
  return Line{pass.origin, Normalized(Flat(aim))}.Foot(catchPoint);
}

}  // namespace soccer
