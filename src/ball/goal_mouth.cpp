// What a flight does at the goal mouth: the post, the bar or the line.

#include <algorithm>
#include <cmath>

#include "ball/ball_log.h"
#include "ball/ball_move_line.h"
#include "ball/ballistics.h"
#include "foundation/tools/vectors.h"
#include "match/tools/geometry.h"

namespace soccer {

using namespace ballistics;

namespace {

constexpr int kBarSamples = 10;

}  // namespace

// The straight part of a flight, on its way to the goal at the end where it stops. It narrows the
// flight down to the leg (a hop or the roll) that matters, and writes the planner's `hitPostInfo`.
class BallMoveLine::StraightApproach {
 public:
  // ballJumpInfo and hitPostInfo must both be set by now, since references into them are kept.
  // side_ and goalX_ are fixed from the stop point here, while legEnd_ can move later as the leg
  // is narrowed down.
  StraightApproach(BallMoveLine& line, SamplePointInfo leg)
      : line_(line),
        rules_(line.rules),
        hops_(line.ballJumpInfo->listJumpElement),
        result_(*line.hitPostInfo),
        leg_(leg),
        legEnd_(Flat(line.ballJumpInfo->vec3_stopPoint)),
        side_(Sign(legEnd_.x)),
        goalX_(side_ < 0 ? rules_.leftGoalX : rules_.rightGoalX) {}

  // A kick that is straight from the start.
  void JudgeKick(protobuf::Enum_BallState state) {
    // A copy, because FindCrossing and MeetBar may move leg_ to a later hop, while the post and
    // width tests still look along the path from the kick itself.
    const SamplePointInfo kick = leg_;
    if (state == protobuf::passAir) {
      // Passes are never tested against the frame.
      if (ReachesLine()) CrossRolling();
      return TakeResultFromCrossing();
    }
    if (ReachesLine()) {
      line_.isMagicShot_ ? CrossInTheAir(0) : FindCrossing();
    } else {
      VormDebug::Log("过不了线： launchPos.x:  {}  stopPoint.x: {}", kick.vec3BallPos.x, legEnd_.x);
    }

    // This must follow FindCrossing, which may change the legEnd_ that the post and width tests
    // aim at. The bar is tried before the post, and a wide ball skips the bar.
    const std::optional<PostInReach> post = FindPostInReach(kick.vec3BallPos);
    if (IsWide(kick.vec3BallPos)) {
      VormDebug::Log("射在两边: {}", ForLog(result_.vec3PosThroughGoalLine));
    } else {
      if (line_.isMagicShot_) {
        if (HitBarWithMagicShot()) return;
      } else if (leg_.vec3BallVelocity.y >= 0) {
        if (MeetBar()) return;
      } else if (kick.vec3BallPos.y >= rules_.goalHeight &&
                 std::abs(kick.vec3BallPos.x) >= rules_.rightGoalX) {
        // Dropping from above the bar, behind it: that is the roof of the net.
        result_.vec3PosThroughGoalLine.y = line_.crossBarMaxY;
        // GetThroughInfo calls a point a goal only when it is below goalHeight, so the height of
        // the crossing is overwritten before the verdict.
        return TakeResultFromCrossing();
      }
    }
    if (!post || !HitPost(*post)) TakeResultFromCrossing();
  }

  // The hops and the roll that follow a curved first hop.
  void JudgeAfterCurve() {
    FindCrossing();
    const Vec3 from = leg_.vec3BallPos;
    const std::optional<PostInReach> post = FindPostInReach(from);
    if (!IsWide(from) && MeetBar()) return;
    if (!post || !HitPost(*post)) TakeResultFromCrossing();
  }

 private:
  struct PostInReach {
    EnumHitPostType type;
    Vec3 axis;
    ClostDitanceFromPointToDirection path;  // how the ball's path passes it
  };

  float LineX() const { return Sign(legEnd_.x) * rules_.outX; }
  // The pitch side of the bar: with goalX_ at 50 and checkDistacne at 0.25 it is 49.75, and -49.75
  // at the other end.
  float BarFrontX() const { return goalX_ - side_ * line_.checkDistacne; }

  bool ReachesLine() const {
    const float heading = Sign(leg_.vec3BallVelocity.x);
    // The first test accepts a kick from on or behind the line at its back: with outX at 50, a
    // start at -51 heading right gives -51 <= -50. The second accepts a leg that ends on or beyond
    // the line ahead.
    return heading * leg_.vec3BallPos.x <= -rules_.outX || heading * legEnd_.x >= rules_.outX;
  }

  // The crossing lies in the leg after the last landing in front of the line.
  void FindCrossing() {
    // Walks the landings from the last to the first, passing over those beyond the line. With outX
    // and absPostX at 50 and landings at 30, 45 and 53, the leg becomes the hop from 45 to 53. If
    // the last landing is itself in front, the ball crosses rolling.
    for (size_t i = hops_.size(); i-- > 0;) {
      const SamplePointInfo& landing = hops_[i].onGroundPointInfo;
      const float depth = std::abs(landing.vec3BallPos.x);
      if (depth >= std::max(rules_.outX, line_.absPostX)) continue;

      const bool isRolling = i + 1 == hops_.size();
      leg_ = landing;
      if (!isRolling) legEnd_ = Flat(hops_[i + 1].onGroundPointInfo.vec3BallPos);
      // Landed between the line and goals that stand well behind it.
      if (depth >= rules_.outX) return;
      return isRolling ? CrossRolling() : CrossInTheAir(line_.f_grativyY);
    }
    // No landing lies in front of the line, so the first hop carries the ball over it. A curved
    // hop doesn't obey the straight-line sums below, so the leg is left as it stands.
    if (hops_.front().is_curveMove) return;
    legEnd_ = Flat(hops_.front().onGroundPointInfo.vec3BallPos);
    CrossInTheAir(line_.f_grativyY);
  }

  void CrossRolling() {
    result_.vec3PosThroughGoalLine = {
        LineX(), rules_.ballRadius,
        GameCommonTool::GetZbyXOnLine(leg_.vec3BallPos, legEnd_, LineX())};
  }

  void CrossInTheAir(float gravity) {
    const Vec3 point = Advance(leg_, gravity, std::abs(TimeTo(LineX()))).vec3BallPos;
    // x is set to the line itself: a rounding error that left it a hair inside outX would make
    // GetThroughInfo answer DontThrough.
    result_.vec3PosThroughGoalLine = {LineX(), point.y, point.z};
  }

  // Negative when x lies behind the start of the leg. With no speed along x the result is infinite
  // or NaN, which the negated comparisons in the bar tests reject.
  float TimeTo(float x) const { return (x - leg_.vec3BallPos.x) / leg_.vec3BallVelocity.x; }

  void TakeResultFromCrossing() {
    result_.SetThroughType(line_.GetThroughInfo(result_.vec3PosThroughGoalLine));
  }

  // The left post is the one at positive z, at both ends. The path is taken along the ground from
  // `from` to the current legEnd_.
  PostInReach PassPost(EnumHitPostType type, Vec3 from) const {
    const float z =
        type == EnumHitPostType::LeftPost ? rules_.goalHalfWidth : -rules_.goalHalfWidth;
    const Vec3 axis(goalX_, 0, z);
    return {type, axis,
            CommonTool::GetClostDistanceFromPointToDirection(axis, Flat(from), legEnd_)};
  }

  std::optional<PostInReach> FindPostInReach(Vec3 from) const {
    const auto wayTo = [&](const PostInReach& post) {
      return std::abs(post.path.vec3ClostPoint.x - from.x);
    };
    std::optional<PostInReach> first;
    for (const auto type : {EnumHitPostType::RightPost, EnumHitPostType::LeftPost}) {
      const PostInReach post = PassPost(type, from);
      if (post.path.distance <= line_.checkDistacne && (!first || wayTo(post) < wayTo(*first))) {
        first = post;
      }
    }
    return first;
  }

  bool IsWide(Vec3 from) const {
    return PassPost(EnumHitPostType::LeftPost, from).path.vec3ClostPoint.z > line_.absPostMaxZ ||
           PassPost(EnumHitPostType::RightPost, from).path.vec3ClostPoint.z < -line_.absPostMaxZ;
  }

  bool HitBarWithMagicShot() {
    const SamplePointInfo atBar = Advance(leg_, 0, std::abs(TimeTo(BarFrontX())));
    // Ball radii of 0.1 and a post radius of 0.05 give 0.25 either way of goalHeight. Width isn't
    // tested here, because JudgeKick doesn't send wide balls this way.
    const float reach = 2 * rules_.ballRadius + rules_.postRadius;
    if (!(std::abs(atBar.vec3BallPos.y - rules_.goalHeight) < reach)) return false;
    line_.HitCrossBar(goalX_, atBar);
    return true;
  }

  // Whether the ball passes at the height of the bar, which settles the result: it hits the bar, or
  // clears the end of it.
  bool MeetBar() {
    // Picks the first straight hop that lands beyond the bar's front and samples from its launch;
    // if there is none, the leg stays as it was. HitPost later reads its speed and direction from
    // the leg chosen here.
    const auto reaching = std::ranges::find_if(hops_, [&](const BallJumpElementInfo& hop) {
      return !hop.is_curveMove &&
             std::abs(hop.onGroundPointInfo.vec3BallPos.x) > std::abs(BarFrontX());
    });
    if (reaching != hops_.end()) leg_ = reaching->launchPointInfo;

    // Samples run from the bar's front to just short of its back: around a bar at 50 with
    // checkDistacne at 0.25 they are at 49.75, 49.80 and so on to 50.20.
    const float band = 2 * side_ * line_.checkDistacne;
    for (int i = 0; i < kBarSamples; ++i) {
      const float elapsed = TimeTo(BarFrontX() + band * i / kBarSamples);
      if (elapsed < 0) continue;
      const SamplePointInfo sample = Advance(leg_, line_.f_grativyY, elapsed);
      const float gap = Distance(Vec2(sample.vec3BallPos), Vec2(goalX_, rules_.goalHeight));
      if (!(gap <= line_.checkDistacne)) continue;

      if (std::abs(sample.vec3BallPos.z) > line_.absPostMaxZ) {
        TakeResultFromCrossing();
      } else {
        line_.HitCrossBar(goalX_, sample);
      }
      return true;
    }
    return false;
  }

  // False when the ball clears the post, stops short of it, or starts already past the contact.
  bool HitPost(const PostInReach& post) {
    // Steps back from the closest point to where the ball's centre is hitBallPostDistance from the
    // post's axis: 0.5 with a path passing at 0.3 gives 0.4. A path that passes wider than that
    // gives NaN, for which GetPointInfoByX returns nothing.
    const float before = std::sqrt(Square(line_.hitBallPostDistance) - Square(post.path.distance));
    const Vec3 touch = post.path.vec3ClostPoint + before * FlatDirection(legEnd_, leg_.vec3BallPos);
    const std::optional<SamplePointInfo> contact = line_.GetPointInfoByX(touch.x);
    if (!contact || contact->vec3BallPos.y > line_.crossBarMaxY) return false;

    // It leaves straight out from the post, whichever way it came. A rolling ball stays down.
    const Vec3 away =
        FlatDirection(post.axis, contact->vec3BallPos) * Length(leg_.vec3BallVelocity);
    result_.hitPostType = post.type;
    result_.f_hitPostElapseTime = contact->f_timeBallToPoint;
    result_.vec3HitPoint = contact->vec3BallPos;
    result_.vec3BeforeHitVelocity = contact->vec3BallVelocity;
    // The outward speed is that at the start of the leg, while the vertical speed is taken at the
    // contact and keeps its direction: 20 out and 3 down with a bounce of 0.5 become 10 and 1.5.
    result_.vec3AfterHitVelocity = WithY(away, contact->vec3BallVelocity.y) * rules_.bounce;
    return true;
  }

  // Members are initialised in the order declared here: side_ reads legEnd_, and goalX_ reads
  // side_ and rules_.
  BallMoveLine& line_;
  const FlightRules& rules_;
  const std::vector<BallJumpElementInfo>& hops_;
  BallHitPostInfo& result_;
  SamplePointInfo leg_;  // where the leg starts
  Vec3 legEnd_;          // on the ground
  const float side_;
  const float goalX_;
};

void BallMoveLine::GetHitPostInfo(protobuf::Enum_BallState bState, Vec3 launchPos, Vec3 velocity) {
  // A new record for each flight, so an early return leaves one with neither contact nor crossing.
  // ballJumpInfo must already be planned.
  hitPostInfo = MakeShared<BallHitPostInfo>();
  if (StaysClearOfGoals()) return;

  const bool isLeaving =
      launchPos.x * velocity.x > 0 && std::abs(launchPos.x) > rules.rightGoalX + rules.ballRadius;
  if (isLeaving) {
    hitPostInfo->SetThroughType(GetThroughInfo(launchPos));
    if (hitPostInfo->enumThroughLine == EnumThroughLineInfo::Goal) {
      hitPostInfo->vec3PosThroughGoalLine = launchPos;
    }
    return;
  }
  StraightApproach(*this, {launchPos, velocity, f_launchTime}).JudgeKick(bState);
}

void BallMoveLine::GetHitPostInfoCurveBall(const BallJumpInfo& flight,
                                           protobuf::Enum_BallState /*bState*/) {
  hitPostInfo = MakeShared<BallHitPostInfo>();
  // A long curl can pass one goal and still end up in the other half.
  const float frontX = rules.rightGoalX - checkDistacne;
  // An arc that passes only one goal front is judged there, wherever the ball stops: one that
  // passes the right front and stops at -3 still gets the right goal. If it passes both or
  // neither, the stop point decides.
  const bool passesLeft = CurveCrossingByX(-frontX).has_value();
  const bool passesRight = CurveCrossingByX(frontX).has_value();
  const bool isLeftPost = passesLeft == passesRight ? flight.vec3_stopPoint.x < 0 : passesLeft;

  std::optional<PointInfoForCurve> contact = FindFrameContactOnCurve(isLeftPost);
  // This second search also serves low balls, for which the first one gives up as soon as the apex
  // is below the bar.
  if (!contact) contact = FindPostContactOnCurve();
  if (contact) {
    VormDebug::Log("应该可以碰到门柱: {} {}", EnumName(contact->hitPostType),
                   ForLog(contact->vec3PointPos));
    return HitFrameOnCurve(*contact);
  }

  if (const auto crossing = CurveCrossingByX(isLeftPost ? -rules.outX : rules.outX)) {
    VormDebug::Log("获得通过门线的点: {}", ForLog(crossing->vec3PointPos));
    hitPostInfo->vec3PosThroughGoalLine = crossing->vec3PointPos;
    hitPostInfo->vec3VelocityThroughGoalLine =
        CurveSample(crossing->f_timeToPoint).vec3BallVelocity;
    hitPostInfo->SetThroughType(GetThroughInfo(crossing->vec3PointPos));
  } else if (std::abs(flight.vec3_stopPoint.x) >= rules.outX) {
    StraightApproach(*this, flight.listJumpElement.back().launchPointInfo).JudgeAfterCurve();
  }
}

// The frame is taken as a box here: the first point where the curve meets a face of it.
std::optional<PointInfoForCurve> BallMoveLine::FindFrameContactOnCurve(bool isLeftPost) const {
  const bool fallsShort =
      std::abs(vec3_curveRadium.x) + f_curveRadium + rules.ballRadius < absPostX;
  if (fallsShort) {
    VormDebug::Log("不能碰到任何门柱");
    return std::nullopt;
  }
  if (f_heightY < crossBarMinY) {
    VormDebug::Log("无法碰横梁 {}", f_heightY);
    return std::nullopt;
  }

  std::optional<PointInfoForCurve> first;
  const auto consider = [&](PointInfoForCurve point, EnumHitPostType type) {
    point.hitPostType = type;
    KeepEarlier(first, point);
  };

  // The under and upper faces of the bar. Each height can be met once going up and once coming
  // down; elapsed >= 0 refuses a time before the launch, and NaN as well.
  for (const float height : {crossBarMinY, crossBarMaxY}) {
    const auto [rising, falling] =
        GameCommonTool::GetTimeGravityBySpeed(launchVelocity.y, height - launchPoint.y, f_grativyY);
    for (const float elapsed : {rising, falling}) {
      // Pinning the height matters: a sample rounded a hair outside crossBarMinY or crossBarMaxY
      // would fail the range check that follows.
      const Vec3 point = WithY(CurveSample(elapsed).vec3BallPos, height);
      if (elapsed >= 0 && CheckIsCanHitCrossBar(point, isLeftPost)) {
        consider({elapsed, point, GetEulerStartToPoint(point)}, EnumHitPostType::UpPost);
      }
    }
  }

  const auto considerBarFace = [&](float x) {
    const auto [z1, z2] =
        GameCommonTool::GetThrouhCurvePointByX(vec3_curveRadium, f_curveRadium, x);
    for (const float z : {z1, z2}) {
      const PointInfoForCurve point = CurvePointAt(x, z);
      if (CheckIsCanHitCrossBarByZY(point.vec3PointPos)) consider(point, EnumHitPostType::UpPost);
    }
  };
  const float goalX = isLeftPost ? rules.leftGoalX : rules.rightGoalX;
  const Vec3 landing = ballJumpInfo->listJumpElement.front().onGroundPointInfo.vec3BallPos;
  considerBarFace(goalX - Sign(goalX) * checkDistacne);
  // From behind, for a ball that bends out and comes back.
  if (std::abs(landing.x) < rules.outX) considerBarFace(goalX + Sign(goalX) * checkDistacne);

  if (std::abs(launchPoint.z) > absPostMaxZ) {
    const float z = Sign(launchPoint.z) * absPostMaxZ;
    const auto [x1, x2] =
        GameCommonTool::GetThrouhCurvePointByZ(vec3_curveRadium, f_curveRadium, z);
    for (const float x : {x1, x2}) {
      const PointInfoForCurve point = CurvePointAt(x, z);
      if (CheckIsCanHitPostByXZY(point.vec3PointPos, isLeftPost)) {
        consider(point, GetHitLeftOrRightPost(x));
      }
    }
  }
  return first;
}

std::optional<PointInfoForCurve> BallMoveLine::FindPostContactOnCurve() const {
  std::optional<PointInfoForCurve> first;
  for (const Vec3& post : {post1, post2, post3, post4}) {
    // The first test is against the whole circle, the second against the arc that is flown, so
    // both are needed.
    if (!CheckPostInBallCurve(post) || !CheckPointOnCurve(post)) continue;
    const Vec3 touch = GetPreHitPoint(post, checkDistacne);
    PointInfoForCurve point = CurvePointAt(touch.x, touch.z);
    point.hitPostType = GetHitLeftOrRightPost(touch.x);
    if (point.vec3PointPos.y < crossBarMaxY) KeepEarlier(first, point);
  }
  if (!first) VormDebug::Log("圆一定不能碰到左右门柱");
  return first;
}

void BallMoveLine::HitFrameOnCurve(const PointInfoForCurve& contact) {
  const float goalX = contact.vec3PointPos.x < 0 ? rules.leftGoalX : rules.rightGoalX;
  // Contact times count from the launch, whereas the sample carries the match clock that
  // f_hitPostElapseTime holds. The position is then taken from the contact, which was set on the
  // face that was met.
  SamplePointInfo sample = CurveSample(contact.f_timeToPoint);
  sample.vec3BallPos = contact.vec3PointPos;
  if (contact.hitPostType == EnumHitPostType::UpPost) return HitCrossBar(goalX, sample);

  const Vec3 post(goalX, 0, Sign(sample.vec3BallPos.z) * rules.goalHalfWidth);
  const Vec3 away = FlatDirection(post, sample.vec3BallPos);
  BallHitPostInfo& hit = *hitPostInfo;
  hit.hitPostType = contact.hitPostType;
  hit.f_hitPostElapseTime = sample.f_timeBallToPoint;
  hit.vec3HitPoint = WithY(post + away * hitBallPostDistance, sample.vec3BallPos.y);
  hit.vec3BeforeHitVelocity = sample.vec3BallVelocity;
  hit.vec3AfterHitVelocity =
      WithY(away * Length(launchVelocity), sample.vec3BallVelocity.y) * rules.bounce;
}

void BallMoveLine::HitCrossBar(float goalX, const SamplePointInfo& contact) {
  const Vec3 axis(goalX, rules.goalHeight, contact.vec3BallPos.z);
  const Vec3 away = Normalized(contact.vec3BallPos - axis);
  const Vec3 velocity = contact.vec3BallVelocity;
  // A ball that only brushes the bar is already leaving it; mirrored, it would strike it again.
  const float approach = std::min(0.f, Dot(velocity, away));

  BallHitPostInfo& hit = *hitPostInfo;
  hit.hitPostType = EnumHitPostType::UpPost;
  hit.f_hitPostElapseTime = contact.f_timeBallToPoint;
  hit.vec3HitPoint = axis + away * hitBallPostDistance;
  hit.vec3BeforeHitVelocity = velocity;
  // Mirrors the part of the velocity that goes into the bar: 20 straight at it with a bounce of
  // 0.5 comes back at 10. With approach at 0 the direction stays and the velocity is merely
  // scaled.
  hit.vec3AfterHitVelocity = (velocity - 2 * approach * away) * rules.bounce;
}

bool BallMoveLine::CheckIsCanHitCrossBar(Vec3 pos, bool isLeftPost) const {
  return CheckIsCanHitCrossBarByZY(pos) && IsLevelWithGoal(pos, isLeftPost);
}

// x is not looked at, so the caller must already be on a face of the bar; CheckIsCanHitCrossBar
// adds that test. A NaN z fails here.
bool BallMoveLine::CheckIsCanHitCrossBarByZY(Vec3 pos) const {
  return std::abs(pos.z) <= absPostMaxZ && pos.y >= crossBarMinY && pos.y <= crossBarMaxY;
}

bool BallMoveLine::CheckIsCanHitPostByXZY(Vec3 pos, bool isLeftPost) const {
  return pos.y <= crossBarMaxY && std::abs(pos.z) <= absPostMaxZ &&
         IsLevelWithGoal(pos, isLeftPost);
}

bool BallMoveLine::IsLevelWithGoal(Vec3 pos, bool isLeftPost) const {
  return std::abs(pos.x - (isLeftPost ? rules.leftGoalX : rules.rightGoalX)) <= checkDistacne;
}

bool BallMoveLine::CheckPostInBallCurve(Vec3 posPost) const {
  return std::abs(Distance(posPost, vec3_curveRadium) - f_curveRadium) <= checkDistacne;
}

float BallMoveLine::GetEulerPostToBallFromRadium(Vec3 postPos, float postToBallDis) const {
  // The half-angle form: on a wide circle the angle's cosine is too near 1 for a float.
  const float toPost = Distance(postPos, vec3_curveRadium);
  // By the law of cosines, sin²(a/2) = (d² - (p - r)²) / 4pr. With p and r at 20 and d at 0.4 that
  // is 0.0001, so a is about 1.15 degrees. Should the circle stay further than d from the post,
  // the clamp gives 0.
  const float slack = Square(postToBallDis) - Square(toPost - f_curveRadium);
  return 2 * std::asin(std::sqrt(Clamp01(slack / (4 * toPost * f_curveRadium)))) * kRadToDeg;
}

Vec3 BallMoveLine::GetPreHitPoint(Vec3 postPos, float postToBallDis) const {
  // Turned against the direction of travel, so the point lies on the circle before the post is
  // reached, not after it.
  const float back = -CurveSign() * GetEulerPostToBallFromRadium(postPos, postToBallDis);
  return vec3_curveRadium + f_curveRadium * Turned(FlatDirection(vec3_curveRadium, postPos), back);
}

EnumHitPostType BallMoveLine::GetHitLeftOrRightPost(float posX) {
  return posX > 0 ? EnumHitPostType::LeftPost : EnumHitPostType::RightPost;
}

}  // namespace soccer
