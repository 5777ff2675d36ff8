/*
 * Checks the match's small calculations against values worked by hand: circles through points,
 * offsets from a player, remembered distances, and the numbers that pick a kick or a save. Only
 * the distance test needs a runtime, because it depends on the clock.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "match/tools/distances.h"
#include "match/tools/geometry.h"
#include "match/tools/keeper_saves.h"
#include "match/tools/kicks.h"
#include "support/test_runtime.h"

namespace soccer::GameCommonTool {
namespace {

TEST(MatchTools, FindsTheCircleThroughThreePoints) {
  // The height of 9 must be ignored. On the ground, all three points are 5 m from (2, -1).
  const SphereData ground = GetSphereDataBy3Point({7, 9, -1}, {5, 0, 3}, {-3, 0, -1});
  EXPECT_LT(Distance(ground.vec3_radiumPos, {2, 0, -1}), 1e-5f);
  EXPECT_FLOAT_EQ(ground.f_radium, 5);
  const SphereData upright = GetSphereDataBy3PointWithoutZ({7, -1, 9}, {5, 3, 0}, {-3, -1, 0});
  EXPECT_LT(Distance(upright.vec3_radiumPos, {2, -1, 0}), 1e-5f);
  // This circle ends at x = 7, so no point has x = 8 and the root of 25 - 36 gives NaN.
  EXPECT_TRUE(std::isnan(GetThrouhCurvePointByX({2, 0, -1}, 5, 8).f_valueZ1));
}

TEST(MatchTools, AnOffsetTurnsWithThePlayer) {
  // Facing +x, his right hand is towards -z.
  const Vec3 foot = GetWorldPointByLocalDeltaPosition({10, 0, 5}, kRight, {1, 0.5f, 2});
  EXPECT_LT(Distance(foot, {12, 0.5f, 4}), 1e-5f);
  EXPECT_LT(
      Distance(GetWoldPlayerPositionByLocalDeltaPosition(foot, kRight, {1, 0, 2}), {10, 0, 5}),
      1e-5f);
}

TEST(MatchTools, ADistanceIsAsOldAsItsAskerAllows) {
  test::TestRuntime runtime;
  // Height is left out, so 3 and 4 give 5.
  EXPECT_EQ(GetDistance("pair", kZero, {3, 9, 4}, 1), 5);
  runtime.Run(0.5);
  // The stored value is half a second old: young enough for a limit of 1, too old for 0.1. The
  // recalculated 8 then replaces it for the next asker.
  EXPECT_EQ(GetDistance("pair", kZero, {8, 0, 0}, 1), 5);
  EXPECT_EQ(GetDistance("pair", kZero, {8, 0, 0}, 0.1f), 8);
  EXPECT_EQ(GetDistance("pair", kZero, {9, 0, 0}, 1), 8);
}

TEST(MatchTools, PicksTheKickForATurn) {
  const std::pair<float, int> cases[] = {{0, 100},     {40, 100}, {-40, 100}, {41, 200},
                                         {67.5f, 100}, {90, 300}, {180, 500}, {-135, 600},
                                         {-90, 700},   {-41, 800}};
  for (const auto& [turn, sector] : cases) EXPECT_EQ(GetTurnSector(turn), sector) << turn;
}

TEST(MatchTools, PicksTheSaveForAPointOfTheGoal) {
  // Columns count up as x falls, and points far to either side still get an end column.
  for (const auto& [x, column] : {std::pair{5.f, 1}, {0.25f, 4}, {0.f, 5}, {-1.6f, 8}, {-9.f, 9}}) {
    EXPECT_EQ(GetSaveBallID_X(x), column) << x;
  }
  for (const auto& [y, row] : {std::pair{3.f, 1}, {2.2f, 1}, {1.3f, 3}, {0.f, 5}}) {
    EXPECT_EQ(GetSaveBallID_Y(y), row) << y;
  }
  for (const auto& [y, row] : {std::pair{3.5f, 0}, {1.3f, 4}, {0.1f, 6}}) {
    EXPECT_EQ(GetSaveBallID_YEX(y), row) << y;
  }
}

}  // namespace
}  // namespace soccer::GameCommonTool
