/*
 * Checks where a pass is aimed when opponents stand near its path, for passes to feet and into a
 * run, and which long passes may curve. Two helpers fix passer, target and receiver, so a test
 * gives only the opponents.
 */
#include "ball/pass_lanes.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ball/ball_move_line.h"

namespace soccer {
namespace {

// Ten metres along +x, to a receiver who stands on the spot.
Vec3 ToFeet(std::vector<Vec3> opponents) {
  return PassLane{kZero, {10, 0, 0}, {10, 0, 0}, std::move(opponents)}.SteerToFeet();
}

// To a receiver at x = 8, who runs four metres on.
Vec3 IntoRun(std::vector<Vec3> opponents, Vec3 aim = kRight) {
  return PassLane{kZero, {12, 0, 0}, {8, 0, 0}, std::move(opponents)}.SteerIntoRun(4, aim);
}

TEST(PassLane, IgnoresOpponentsWhoCannotGetThere) {
  // One stands behind the passer, one 4 m to the side and one beyond the receiver.
  for (const Vec3& opponent : {Vec3(-3, 0, 0.1f), Vec3(5, 0, 4), Vec3(16, 0, 0.5f)}) {
    EXPECT_EQ(ToFeet({opponent}), Vec3(10, 0, 0));
    EXPECT_EQ(IntoRun({opponent}), Vec3(12, 0, 0));
  }
}

TEST(PassLane, BendsAwayFromTheOpponentNearestTheLine) {
  for (const float side : {1.f, -1.f}) {
    const Vec3 toFeet = ToFeet({{6, 0, 2 * side}, {4, 0, 0.9f * side}});
    // The nearer opponent, listed second, decides. He is 4.1 m from the passer, the root of 4 * 4
    // + 0.9 * 0.9.
    EXPECT_NEAR(toFeet.z / toFeet.x, -side * 0.3f * 4.1f / 4, 1e-4f);
    // A right angle here means the new target is the point of the bent line closest to the
    // receiver.
    EXPECT_NEAR(Dot(toFeet, toFeet - Vec3(10, 0, 0)), 0, 1e-3f);

    const Vec3 intoRun = IntoRun({{6, 0, 2 * side}, {8, 0, side}});
    EXPECT_NEAR(intoRun.z / intoRun.x, -side / 8, 1e-4f);
    EXPECT_NEAR(Distance(intoRun, {8, 0, 0}), 4, 1e-3f);
  }
}

TEST(PassLane, SplitsTwoOpponents) {
  // The opponents stand at 21.8 and -11.3 degrees, so the middle is 5.25, in whichever order they
  // are given.
  const float bisector = (std::atan2(2.f, 5.f) - std::atan2(1.f, 5.f)) / 2;
  for (const Vec3& met : {ToFeet({{5, 0, 2}, {5, 0, -1}}), ToFeet({{5, 0, -1}, {5, 0, 2}}),
                          IntoRun({{5, 0, -1}, {5, 0, 2}})}) {
    EXPECT_NEAR(std::atan2(met.z, met.x), bisector, 1e-3f);
  }
}

TEST(PassLane, AThroughBallThatWouldStrayFollowsThePassersAim) {
  // (6, 0, 6) is the point on the aimed diagonal closest to the original target at x = 12.
  EXPECT_LT(Distance(IntoRun({{1.5f, 0, 0.2f}}, {1, 0, 1}), {6, 0, 6}), 1e-3f);
}

TEST(PassLane, OnlyLongCrossesAreBent) {
  const auto bends = &BallMoveLine::CheckLongPassCanCurve;
  EXPECT_TRUE(bends({3, 0, -11}, protobuf::PASS_TYPE_LONG_PASS, 0));
  EXPECT_FALSE(bends({0, 0, 10}, protobuf::PASS_TYPE_LONG_PASS, 0));
  EXPECT_FALSE(bends({20, 0, 11}, protobuf::PASS_TYPE_LONG_PASS, 0));
  EXPECT_FALSE(bends({3, 0, 11}, protobuf::PASS_TYPE_LONG_PASS, 1));
  EXPECT_FALSE(bends({3, 0, 11}, protobuf::PASS_TYPE_THROUGH_LONG_PASS, 0));
}

}  // namespace
}  // namespace soccer
