/*
 * Bends a planned pass away from opponents who could cut it out, and returns the point where it
 * should be met instead. Between takes a snapshot of the positions, and SteerToFeet and
 * SteerIntoRun work from that copy alone. Both draw the ground line from launch to catch point,
 * measure the opponents against it, keep those who threaten it and turn the line: away from one
 * threat, or between two. With no threat, or more than two, the planned catch point comes back
 * unchanged. The two differ in who counts as a threat and in where the receiver meets the ball on
 * the new line.
 */
#include "ball/pass_lanes.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ai/ai_team_base.h"
#include "ball/ball_log.h"
#include "ball/ballistics.h"
#include "match/tools/action_rules.h"

namespace soccer {

using namespace ballistics;

namespace {

// To feet. An opponent gets there first when the ball has this many times his way to go.
constexpr float kInterceptRatio = 1.8f;
// Above this ratio an opponent counts as close to the receiver: on a 20 m pass, when he is less
// than 8 m from him.
constexpr float kMarkingRatio = 2.5f;  // pass length over his distance from the receiver
constexpr float kBeyondReceiver = 2;   // metres
constexpr float kWidestThreat = 80;    // degrees off the pass
constexpr float kNarrowestGap = 30;    // degrees between two opponents
// Sideways metres per metre of the opponent's distance. One who stands near the line so turns the
// pass by about the same angle wherever he is: 3 m at 10 m and 6 m at 20 m are both near 17
// degrees.
constexpr float kSwervePerMetre = 0.3f;

// Into a run.
constexpr float kWidestThroughThreat = 40;  // degrees
constexpr float kThroughReach = 2.5f;       // metres from the line
constexpr float kThroughSwerve = 1;         // metres
constexpr float kFarthestStray = 3;         // metres

// An opponent who could cut a pass out.
struct OpponentStealPassBall {
  bool IsLeft() const { return eulerToPassDirection < 0; }
  // An opponent exactly on the line has angle 0, which makes the product 0, so he is beside no
  // one.
  bool IsBeside(const OpponentStealPassBall& other) const {
    return eulerToPassDirection * other.eulerToPassDirection > 0;
  }
  float OffLine() const { return std::abs(eulerToPassDirection); }

  Vec3 position;
  Vec3 vec3DirectionPassToOpp;
  float distanceToLaunchPoint;
  float eulerToPassDirection;  // degrees, positive to the right
  std::uint64_t playerID = 0;
  // Filled in by ThreatensPassToFeet; the search for a through ball leaves it at 0.
  float f_disOppToVerticalPassLine = 0;  // from where he would cut the pass out
  bool isCloseToCatchPlayer = false;
};
using Threats = std::vector<OpponentStealPassBall>;

// A line on the ground.
struct Line {
  // Projects onto the line, which needs `direction` to have length 1. The line has no ends, so the
  // foot can lie behind `origin`.
  Vec3 Foot(Vec3 point) const { return origin + direction * Dot(point - origin, direction); }
  float DistanceTo(Vec3 point) const { return FlatDistance(point, Foot(point)); }

  Vec3 origin;
  Vec3 direction;
};

Line Through(Vec3 from, Vec3 to) { return {Flat(from), FlatDirection(from, to)}; }

OpponentStealPassBall Measure(const Line& pass, Vec3 opponent, std::uint64_t playerID) {
  const Vec3 direction = FlatDirection(pass.origin, opponent);
  return {.position = Flat(opponent),
          .vec3DirectionPassToOpp = direction,
          .distanceToLaunchPoint = FlatDistance(pass.origin, opponent),
          .eulerToPassDirection = SignedAngle(pass.direction, direction),
          .playerID = playerID};
}

void LogThreat(std::string_view what, const OpponentStealPassBall& threat) {
  VormDebug::LogError(
      "{}{}  distanceToLaunchPoint:{}  distanceClostToPassLine:{}  "
      "eulerToPassDirection{}",
      what, threat.playerID, threat.distanceToLaunchPoint, threat.f_disOppToVerticalPassLine,
      threat.eulerToPassDirection);
}

// The line that passes `swerve` wider of the opponent, measured abreast of him.
// Abreast of the opponent, `swerve` wider of him.
Vec3 SwervePoint(const Line& pass, const OpponentStealPassBall& threat, float swerve) {
  // The offset starts from the line, not from the opponent, so his own distance comes on top. For
  // one 2 m to the left, a swerve of 3 m gives a point 3 m right of the line and 5 m from him.
  const Vec3 away = Turned(pass.direction, threat.IsLeft() ? 90 : -90);
  return pass.Foot(threat.position) + away * swerve;
}

// The line that passes `swerve` wider of the opponent, measured abreast of him.
Line Avoiding(const Line& pass, const OpponentStealPassBall& threat, float swerve) {
  return Through(pass.origin, SwervePoint(pass, threat, swerve));
}

void LogSteering(const PassLane& lane, const Threats& threats, Vec3 steered) {
  // Needs at least one threat, as front() is read next.
  if (!VormDebug::IsShown(DebugFilterType::TEST)) return;
  const OpponentStealPassBall& first = threats.front();
  std::string line = fmt::format(
      "count{}传球: {}   接球：{}修正传球路线: 原点: {}  修正点:{}  威胁球员{}{}   "
      "distanceClostToPassLine: {}",
      threats.size(), lane.passerID, lane.receiverID, ForLog(lane.catchPoint), ForLog(steered),
      first.playerID, first.isCloseToCatchPlayer, first.f_disOppToVerticalPassLine);
  if (threats.size() == 2) {
    line += fmt::format("{}  distanceClostToPassLine {}", threats[1].playerID,
                        threats[1].f_disOppToVerticalPassLine);
  }
  VormDebug::Log(line);
}

// Halves the angle between the two, starting from the left one and turning right, so they must
// stand on opposite sides of the line. At -20 and +30 degrees the gap is 50, and 25 to the right
// of -20 gives a line at +5.
Line Splitting(const Line& pass, const Threats& pair) {
  const Vec3 left = pair[pair[0].IsLeft() ? 0 : 1].vec3DirectionPassToOpp;
  const float gap = Angle(pair[0].vec3DirectionPassToOpp, pair[1].vec3DirectionPassToOpp);
  return {pass.origin, Normalized(Turned(left, gap / 2))};
}

// Fills in how near he is to cutting the pass out, and whether that makes him a threat.
bool ThreatensPassToFeet(const PassLane& lane, const Line& pass, OpponentStealPassBall& opponent) {
  const float length = FlatDistance(lane.launchPoint, lane.catchPoint);
  Vec3 interception = pass.Foot(opponent.position);
  if (Dot(interception - pass.origin, pass.direction) < 0) interception = Flat(lane.catchPoint);
  const float ballWay = Distance(pass.origin, interception);
  opponent.f_disOppToVerticalPassLine = Distance(opponent.position, interception);
  VormDebug::Log("{}   rateSteal_Pass:{}   断球点到传球点:{}  到断球点距离{}", opponent.playerID,
                 ballWay / opponent.f_disOppToVerticalPassLine, ballWay,
                 opponent.f_disOppToVerticalPassLine);
  // With 18 m for the ball to go, an opponent 5 m from the interception has a ratio of 3.6 and
  // stays in; one 12 m from it has 1.5 and drops out.
  if (ballWay / opponent.f_disOppToVerticalPassLine < kInterceptRatio) return false;

  opponent.isCloseToCatchPlayer =
      length / FlatDistance(opponent.position, lane.receiver) > kMarkingRatio;
  // One who stands well past the receiver matters only if he is close to him.
  if (!opponent.isCloseToCatchPlayer && opponent.distanceToLaunchPoint > length + kBeyondReceiver) {
    return false;
  }
  return opponent.OffLine() <= kWidestThreat;
}

std::uint64_t IDOf(const PassLane& lane, size_t opponent) {
  return opponent < lane.opponentIDs.size() ? lane.opponentIDs[opponent] : 0;
}

// One threat a side, the nearest the line; two with no gap between them count as one.
Threats FindThreatsToFeet(const PassLane& lane, const Line& pass) {
  VormDebug::Log("原接球点离出球点距离:{}", FlatDistance(lane.launchPoint, lane.catchPoint));
  const Vec3 toReceiver = FlatDirection(lane.launchPoint, lane.receiver);
  Threats threats;
  for (size_t i = 0; i < lane.opponents.size(); ++i) {
    OpponentStealPassBall opponent = Measure(pass, lane.opponents[i], IDOf(lane, i));
    // Once three threats are known no more are taken, since only one or two can bend the pass.
    if (!ThreatensPassToFeet(lane, pass, opponent) || threats.size() > 2) continue;

    bool isCovered = false;
    for (OpponentStealPassBall& known : threats) {
      if (opponent.IsBeside(known)) {
        isCovered = true;
        if (opponent.OffLine() < known.OffLine()) {
          known = opponent;
          LogThreat("1修改威胁球员", known);
        }
      } else if (opponent.OffLine() + known.OffLine() < kNarrowestGap) {
        // Less than 30 degrees between opposite sides leaves no lane to split, so one entry stands
        // for both: the one whose direction lies farther from the receiver's. At -10 and +15 the
        // gap is 25 and they merge.
        isCovered = true;
        if (Dot(toReceiver, known.vec3DirectionPassToOpp) >
            Dot(toReceiver, opponent.vec3DirectionPassToOpp)) {
          known = opponent;
          LogThreat("2修改威胁球员", known);
        }
      }
    }
    if (isCovered) continue;
    threats.push_back(opponent);
    LogThreat("添加威胁球员", opponent);
  }
  return threats;
}

Threats FindThreatsToRun(const PassLane& lane, const Line& pass) {
  const float length = FlatDistance(lane.launchPoint, lane.catchPoint);
  Threats threats;
  for (size_t i = 0; i < lane.opponents.size(); ++i) {
    const Vec3& position = lane.opponents[i];
    const OpponentStealPassBall opponent = Measure(pass, position, IDOf(lane, i));
    // The angle matters only near the passer: from about 4 m out, standing within 2.5 m of the
    // line already means less than 40 degrees.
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
  lane.passerID = passer->playerID;
  lane.receiverID = receiver->playerID;
  for (const Ref<AIPlayerBase>& opponent : passer->aiPlayer->opponentTeam->listMyTeamPlayer) {
    // Position and id are pushed together, so that the same index means the same player.
    if (GameCommonTool::CheckCurrentActionCanOneTouchBall(opponent->playerAnimBase)) {
      lane.opponents.push_back(opponent->playerAnimBase->Position());
      lane.opponentIDs.push_back(opponent->playerAnimBase->playerID);
    }
  }
  return lane;
}

Vec3 PassLane::SteerToFeet() const {
  const Line pass = Through(launchPoint, catchPoint);
  const Threats threats = FindThreatsToFeet(*this, pass);
  Vec3 steered = catchPoint;
  if (threats.size() == 1) {
    const OpponentStealPassBall& threat = threats[0];
    const float swerve = kSwervePerMetre * threat.distanceToLaunchPoint;
    const Vec3 aim = SwervePoint(pass, threat, swerve);
    // The nearest point of the new line gives the receiver the shortest way to the ball.
    steered = Through(pass.origin, aim).Foot(receiver);
    VormDebug::LogError(
        "{}  distanceToLaunchPoint: {}pointLiveOpp:  {}  newPassDirection:{}  "
        "detalMove:  {}",
        threat.playerID, threat.distanceToLaunchPoint, ForLog(aim), ForLog(aim - pass.origin),
        ForLog(aim - pass.Foot(threat.position)));
  } else if (threats.size() == 2) {
    steered = Splitting(pass, threats).Foot(receiver);
  }
  if (!threats.empty()) LogSteering(*this, threats, steered);
  return steered;
}

Vec3 PassLane::SteerIntoRun(float runDistance, Vec3 aim) const {
  const Line pass = Through(launchPoint, catchPoint);
  const Threats threats = FindThreatsToRun(*this, pass);
  if (threats.empty() || threats.size() > 2) return catchPoint;

  const Line steered =
      threats.size() == 1 ? Avoiding(pass, threats[0], kThroughSwerve) : Splitting(pass, threats);
  const float across = steered.DistanceTo(receiver);
  // The new line may lie farther off than his run reaches. The run then grows to half a metre more
  // than that distance, which keeps the root below from going negative.
  const float run = across < runDistance ? runDistance : across + 0.5f;
  // Of the points on the line that are `run` away from him, this is the one farther on. With
  // `across` 3 and a run of 5 it lies 4 m past the foot; with `across` 6 the run becomes 6.5 and
  // it lies 2.5 m past.
  const Vec3 met =
      steered.Foot(receiver) + steered.direction * std::sqrt(Square(run) - Square(across));
  // Beyond 3 m the bent line is given up, and the planned point moves onto the line along `aim`
  // without regard to the threats.
  if (FlatDistance(met, catchPoint) <= kFarthestStray) return met;
  return Line{pass.origin, Normalized(Flat(aim))}.Foot(catchPoint);
}

}  // namespace soccer
