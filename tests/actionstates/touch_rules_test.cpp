/*
 * Pins down the rules that turn directions, heights, ball positions and finger strokes into move
 * numbers, verdicts and free kicks. The tests pass plain values straight to the functions and
 * compare what comes back, so none of them needs a running match. Many of the inputs sit just
 * beside a limit, and moving a threshold in the rules shows up here.
 */
#include "actionstates/touch_rules.h"

#include <gmock/gmock.h>

namespace soccer {
namespace {

TEST(TouchRules, ADribbleTurnIsTheClockwiseSectorBeyondFortyDegrees) {
  // The turn is to minus from, wrapped into 0 to 360: from 350 to 80 is -270, hence 90. A turn of
  // 67.5, midway between 45 and 90, yields 0.
  const struct {
    float from, to;
    int turn;
  } cases[] = {{0, 40, 0},    {0, 45, 45},    {350, 80, 90}, {90, 270, 180},
               {90, 45, 315}, {45, 315, 270}, {0, 67.5f, 0}};
  for (const auto& [from, to, turn] : cases) EXPECT_EQ(DribbleTurn(from, to), turn) << from << to;
}

TEST(TouchRules, TrapsAndBlocksAreChosenByDirectionAndHeight) {
  EXPECT_EQ(TrapId(false, 90, std::nullopt, 0.4f), 1000);
  EXPECT_EQ(TrapId(true, 90, std::nullopt, 0.9f), 2001);
  // In these three ids the hundreds digit is the turn divided by 45, plus one: 90 to 90 gives 1,
  // 315 to 45 turns by 90 and gives 3, and 0 to 315 gives 8.
  EXPECT_EQ(TrapId(false, 90, 90, 1), 1102);
  EXPECT_EQ(TrapId(true, 315, 45, 0), 2300);
  EXPECT_EQ(TrapId(true, 0, 315, 0), 2800);
  EXPECT_EQ(BlockId(0.4f, -41), 11);
  EXPECT_EQ(BlockId(1, 40), 20);
  EXPECT_EQ(BlockId(1.1f, 90), 32);
}

TEST(TouchRules, APlayerKeepingOffBacksAwayOrGoesRoundTheBall) {
  EXPECT_EQ(KeepOffDirection(kZero, kForward), -kForward);
  EXPECT_EQ(KeepOffDirection({0.1f, 0, 1}, kForward), kRight);
  EXPECT_EQ(KeepOffDirection({-0.1f, 0, 1}, kForward), -kRight);
  // With both directions equal there is no side to choose, and the result is zero.
  EXPECT_EQ(KeepOffDirection(kForward, kForward), kZero);
  EXPECT_EQ(KeepOffDirection({1, 0, -1}, kForward), Vec3(1, 0, -1));
}

TEST(TouchRules, ADiveIsJudgedByTheFirstThingWrongWithIt) {
  const Dive good{.stick = {0, 0, 1},
                  .keeperX = 25,
                  .goalX = 26,
                  .ballXSoon = 20,
                  .aside = 2,
                  .height = 1,
                  .goesWide = false,
                  .isStoppedEarlier = false};
  using enum DiveVerdict;
  // Where two things are wrong, the order of the checks decides: going wide outranks lateness,
  // lateness outranks an earlier stop, and side outranks height, which outranks distance.
  const std::pair<void (*)(Dive&), DiveVerdict> cases[] = {
      {[](Dive&) {}, kSaved},
      {[](Dive& it) { it.stick = kZero; }, kSaved},
      {[](Dive& it) { it.stick.x = 1, it.height = 0.3f; }, kSaved},
      {[](Dive& it) { it.keeperX = -25, it.goalX = -26, it.ballXSoon = -20; }, kSaved},
      {[](Dive& it) { it.keeperX = -25, it.goalX = -26, it.ballXSoon = -24.9f; }, kTooLate},
      {[](Dive& it) { it.ballXSoon = 24.9f, it.isStoppedEarlier = true; }, kTooLate},
      {[](Dive& it) { it.ballXSoon = 24.9f, it.goesWide = true; }, kNotNeeded},
      {[](Dive& it) { it.isStoppedEarlier = true; }, kNotNeeded},
      {[](Dive& it) { it.aside = -3, it.height = 0.3f; }, kWrongSide},
      {[](Dive& it) { it.aside = 3, it.height = 0.3f; }, kWrongHeight},
      {[](Dive& it) { it.aside = 2.6f; }, kTooFar},
  };
  for (const auto& it : cases) {
    Dive dive = good;
    it.first(dive);
    EXPECT_EQ(JudgeDive(dive), it.second) << "case " << &it - cases;
  }
}

// Upwards, seen along +z, with its middle pushed to the right.
std::optional<StrokeShot> Stroke(float bulge, float seconds) {
  const SwapPointInfo points[] = {
      {0, {0, 0, 1}}, {seconds / 2, {bulge, 0.5f, 1}}, {seconds, {0, 1, 1}}};
  return ReadStroke(points, kForward);
}

TEST(TouchRules, AStrokesPaceAndBulgeMakeTheFreeKick) {
  // A bulge of 0 gives no shot at all, while 0.02 already gives one, though without a curve.
  EXPECT_FALSE(Stroke(0, 0.5f));
  EXPECT_FLOAT_EQ(Stroke(0.02f, 0.05f)->speed, 20);
  EXPECT_FLOAT_EQ(Stroke(0.02f, 5)->speed, 11);
  EXPECT_EQ(Stroke(0.02f, 1)->curve, protobuf::curveTypeNone);
  EXPECT_FLOAT_EQ(Stroke(0.02f, 1)->curveRadius, 45);
  EXPECT_EQ(Stroke(0.2f, 1)->curve, protobuf::curveLeft);
  EXPECT_EQ(Stroke(-0.2f, 1)->curve, protobuf::curveRight);
  EXPECT_NEAR(Stroke(0.2f, 1)->curveRadius, 15, 1e-4f);
}

TEST(TouchRules, APoorSightPushesTheAimOutwards) {
  const Vec3 eye{6, 2, 0};
  // The line of sight gains 0.1 in z for each unit of x, so 20 units on it reaches z = 2.
  EXPECT_LT(Distance(StrokeTarget(eye, {7, 2, 0.1f}, 26, 1, 0.15f), {26, 2, 2}), 1e-3f);
  // This line would arrive at y = -18 and z = -2. The height is raised to the floor of 0.15, and a
  // sight of 0 doubles z to -4.
  EXPECT_LT(Distance(StrokeTarget(eye, {7, 1, -0.1f}, 26, 0, 0.15f), {26, 0.15f, -4}), 1e-3f);
}

}  // namespace
}  // namespace soccer
