// Whole matches between AI sides: a few of each kind that soccer-sim plays by the hundred.

#include "sim/simulation.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

namespace soccer::sim {
namespace {

MatchReport PlayedSoundly(const Simulation& simulation) {
  const MatchReport report = Simulate(simulation);
  EXPECT_TRUE(report.IsSound()) << fmt::format(
      "seed {}: {}, in the replay {}, on the other device {}\n{}\n{}{}", simulation.seed,
      report.score, report.replay_score.value_or(report.score),
      report.other_score.value_or(report.score), report.stall.value_or(""), report.play_at_stall,
      fmt::join(report.faults, "\n"));
  return report;
}

struct Kind {
  const char* name;
  Simulation simulation;
};

const Kind kKinds[] = {
    {"AtThirtyFrames", {.seed = 2, .plan = {.difficulty = Enum_GameDifficulty::超易}, .fps = 30}},
    {"WithJitter", {.seed = 3, .plan = {.difficulty = Enum_GameDifficulty::超难}, .jitter = true}},
    {"WithPropsAndItsReplay", {.seed = 4, .plan = {.props = true}, .replay = true}},
    {"AsADuel", {.seed = 5, .plan = {.type = protobuf::FREE_KICK}, .fps = 30}},
    {"BetweenDevicesAndItsReplay", {.seed = 6, .replay = true, .delay_ms = 80}},
    {"BetweenDevicesWithProps", {.seed = 7, .plan = {.props = true}, .fps = 30, .delay_ms = 80}},
    {"AsADuelBetweenDevices", {.seed = 8, .plan = {.type = protobuf::FREE_KICK}, .delay_ms = 80}},
};

// Each kind is played from two seeds.
class WholeMatch : public ::testing::TestWithParam<std::tuple<Kind, uint64_t>> {};

TEST_P(WholeMatch, EndsWithoutAStallOrFault) {
  Simulation simulation = std::get<0>(GetParam()).simulation;
  simulation.seed += std::get<1>(GetParam());
  PlayedSoundly(simulation);
}

INSTANTIATE_TEST_SUITE_P(Simulated, WholeMatch,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(uint64_t{0}, uint64_t{100})),
                         [](const auto& test) {
                           return fmt::format("{}{}", std::get<0>(test.param).name,
                                              std::get<1>(test.param) ? "Again" : "");
                         });

TEST(Simulated, OneSeedGivesOneMatchAndItLooksLikeFootball) {
  const MatchTally first = PlayedSoundly({.seed = 1}).tally;
  EXPECT_EQ(Simulate({.seed = 1}).tally.digest, first.digest);
  EXPECT_GE(first.shots, 4);
  EXPECT_GE(first.passes_completed, 10);
  EXPECT_GE(first.possession_changes, 10);
  EXPECT_EQ(first.magic_shots, 0);
}

// In this match a parried ball strikes the bar, the bar again and the post within 0.12 s, at three
// different places, and play goes on: a rattle in the top corner is not a ball caught on the frame.
TEST(Simulated, ABallThatRattlesBetweenBarAndPostIsPlayedOn) {
  EXPECT_TRUE(PlayedSoundly({.seed = 1030}).finished);
}

// Over a slow link a passer in this match asks for the same pass twice, 16 ms apart, and the second
// request reaches the host when the pass has already begun there: both devices must still play one
// pass, or the host keeps him dribbling a ball that has gone.
TEST(Simulated, ATwiceAskedPassIsPlayedOnceOnBothDevices) {
  EXPECT_TRUE(PlayedSoundly({.seed = 701, .jitter = true, .delay_ms = 150}).finished);
}

// In this match the half-time whistle stops a pass before the ball leaves. Were the pass asked for
// again all through the break, the last request would reach the other device after the kick-off
// was set up there, and start play on that device alone while the host waits for the kick-off.
TEST(Simulated, APassThatTheWhistleStoppedIsNotPlayedAfterTheBreak) {
  EXPECT_TRUE(PlayedSoundly({.seed = 39007, .jitter = true, .delay_ms = 150}).finished);
}

// In this match red's keeper gathers a ball off the post on his line while the last run order from
// the device that drives him is still on its way to the host. Both devices must put the ball in his
// hands; were it at his feet on the host, he would dribble it into his own net unjudged there.
TEST(Simulated, AKeeperWhoGathersTheBallHoldsItOnBothDevices) {
  EXPECT_TRUE(PlayedSoundly({.seed = 39034, .jitter = true, .delay_ms = 150}).finished);
}

// In this match a defender claims his touch just as a parry runs out over the goal line. The claim
// must end with the whistle: running out while the goal kick is lined up, it sent one device's
// sides after the ball, and the keeper there never took the kick the other device waited for.
TEST(Simulated, AClaimMadeAsTheBallWentOutDiesWithTheWhistle) {
  EXPECT_TRUE(PlayedSoundly({.seed = 39132, .jitter = true, .delay_ms = 150}).finished);
}

// In this match a dribbler driven by the guest stops at the touch line, where the guest's copy of
// the ball lies just over the line and the host's just inside it. Only the host may call the ball
// out: were the dribbler to wait for an out ball on his own device, nobody would ever play on.
TEST(Simulated, ADribblerAtTheTouchLineWaitsOnlyForTheHostsWhistle) {
  EXPECT_TRUE(PlayedSoundly({.seed = 3011, .fps = 12, .jitter = true, .delay_ms = 80}).finished);
}

// In this match the host calls the ball out at a dribbler's feet on the goal line as he shoots, and
// on the other device the shot goes in off the post. The goal reaches both devices before the goal
// kick fires: the kick must give way, or the keeper takes it after the kick-off has been lined up
// and play starts with the ball away from the spot while both devices wait for the kick-off.
TEST(Simulated, AGoalKickThatAGoalOvertakesGivesWayToTheKickOff) {
  EXPECT_TRUE(PlayedSoundly({.seed = 3052, .fps = 12, .jitter = true, .delay_ms = 80}).finished);
}

// In this match red's keeper parries a shot that has just struck the post, and claims the rebound
// before he knows that his save was granted. The host plays the parry, then grants him the gather;
// the other device has the grant first, and there the parry that follows takes the ball from him.
// He holds it on the host and chases it on the other: he must end up holding it on both devices,
// or the throw that his own device decides never comes.
TEST(Simulated, AKeeperWhoHoldsTheBallOnTheHostGetsItOnTheOtherDeviceToo) {
  EXPECT_TRUE(PlayedSoundly({.seed = 3001, .fps = 12, .jitter = true, .delay_ms = 80}).finished);
}

// In this match the host grants a first-time pass in the very step of a goal kick's whistle, just
// after it, on a ball that lies over the line. The claim must end once the kick is lined up: left
// to run out, it sends the host's sides chasing while the other device waits for the keeper's kick.
TEST(Simulated, AClaimGrantedJustAfterTheWhistleDiesWithThePlacement) {
  EXPECT_TRUE(PlayedSoundly({.seed = 3241, .fps = 12, .jitter = true, .delay_ms = 80}).finished);
}

// In these matches the other device sends two claims on one ball, the second before the answer to
// the first: a keeper's save and then the gather of its rebound, and a first-time pass and then a
// team mate's stop. The host grants the first and, once its touch has been played there, the
// second; on the other device the first touch comes only after the second grant and takes the ball
// away from it. The second claim must be refused, or one device has the ball held and the other
// sees it loose.
TEST(Simulated, AClaimSentWhileTheBallWasPromisedIsNotGrantedOnceItIsFree) {
  for (const uint64_t seed : {3194, 3199}) {
    EXPECT_TRUE(PlayedSoundly({.seed = seed, .fps = 12, .jitter = true, .delay_ms = 80}).finished)
        << "seed " << seed;
  }
}

// On a slow device a first-time shot that meets the ball at once plays its whole clip within one
// frame, and the state is left before an update has reached the moment the ball goes. The shot
// must still go: else the ball stays promised to the shooter and he waits beside it.
TEST(Simulated, AFirstTimeShotGoesWhenOneLongFrameEndsItsClip) {
  for (const Simulation& slow :
       {Simulation{.seed = 708, .fps = 12, .jitter = true}, Simulation{.seed = 1005, .fps = 10}}) {
    EXPECT_TRUE(PlayedSoundly(slow).finished) << "seed " << slow.seed;
  }
}

// In this match a pass runs over the touch line in the frame after its receiver was granted the
// stop, and his stop begins only once the ball is out. He must leave it to the throw-in: were he
// given it, play would go on with the ball off the pitch, and it rolls away from him.
TEST(Simulated, AStopThatBeginsOnceTheBallIsOutLeavesItToTheRestart) {
  EXPECT_TRUE(PlayedSoundly({.seed = 5011, .fps = 15, .jitter = true}).finished);
}

TEST(Simulated, TheFarBetterSideWinsOverSeveralMatches) {
  int red_lead = 0;
  for (const uint64_t seed : {11, 12, 13, 14}) {
    const Score score =
        PlayedSoundly({.seed = seed, .plan = {.blue_rating = 65, .red_rating = 85}, .fps = 30})
            .score;
    red_lead += score[1] - score[0];
  }
  EXPECT_GT(red_lead, 0);
}

}  // namespace
}  // namespace soccer::sim
