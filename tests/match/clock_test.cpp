/*
 * Runs the match clock frame by frame and checks how it turns real time into match time, when it
 * stands still, who may end a half and how it estimates the host's time. The tests set the clock's
 * inputs directly and then let frames pass to see their effect.
 */
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "match/pitch_fixture.h"

namespace soccer::test {
namespace {

class MatchClock : public OnPitch {
 protected:
  TimeManager& clock = Match().timeManager;
};

TEST_F(MatchClock, AHalfOfPlayIsFortyFiveMinutesAndStoppagesRunAtRealSpeed) {
  GlobalGameSettings::SetQuickGameChiceTime(1);
  clock.InitMatchTime();
  runtime.Run(10);
  EXPECT_NEAR(clock.f_currentMatchTime, 10, 0.05);
  clock.isRateTime = true;
  runtime.Run(10);
  // A half of 2700 seconds is played in 300 real ones, 9 to 1, so 10 real seconds add 90 to the 10
  // already there.
  EXPECT_NEAR(clock.f_currentMatchTime, 10 + 10 * 2700 / 300, 0.3);
}

TEST_F(MatchClock, StandsStillInAPauseAndInTraining) {
  clock.InitMatchTime();
  Match().StopMatch();
  runtime.Run(1);
  EXPECT_EQ(clock.f_currentMatchTime, 0);
  EXPECT_EQ(Match().Now(), 0);

  Match().ResumMatch();
  MatchDatas::SetMatchType(protobuf::TRANNING);
  runtime.Run(1);
  EXPECT_EQ(clock.f_currentMatchTime, 0);
  // Training holds only the match clock. Now goes on, and the second spent in the pause is not in
  // it.
  EXPECT_NEAR(Match().Now(), 1, 0.05);
}

TEST_F(MatchClock, OnlyTheHostEndsAHalfOnceAndNotUnderAMovingBall) {
  AddPlayer(1, false, kZero);
  Match().ballBase->SetEnabled(false);
  int whistles = 0;
  clock.SetTheMatchTimeOut(kHalfTime, [&] { ++whistles; });
  clock.SetCurrentMatchTime(kHalfTime + 1);
  clock.isRateTime = true;
  Match().ballBase->f_currentSpeed = 9;
  runtime.RunFrames(2);
  EXPECT_EQ(whistles, 0);

  const int host = MatchManager::MasterClientUserID();
  MatchManager::SetMasterClientUserID(host + 1);
  // With the ball at rest, only the wrong host holds back the whistle.
  Match().ballBase->f_currentSpeed = 0;
  runtime.RunFrames(2);
  EXPECT_EQ(whistles, 0);

  MatchManager::SetMasterClientUserID(host);
  runtime.RunFrames(5);
  EXPECT_EQ(whistles, 1);
}

TEST_F(MatchClock, OnlyAnAnswerFasterThanTheLastMovesTheOffset) {
  const struct {
    float oneWay, hostAhead, offset;
  } answers[] = {{0.1f, 50, 50}, {0.3f, 60, 50}, {0.2f, 70, 70}};
  for (const auto& answer : answers) {
    // Both ways take one frame of oneWay. In the first answer the host stamps 50.1 at 0.1 and it
    // arrives at 0.2, so 50.1 + 0.1 - 0.2 gives 50. The third moves the offset because 0.2 beats
    // the last delay, 0.3, though not the best, 0.1.
    clock.SetLocalClientSendRealTime();
    runtime.RunFrames(1, answer.oneWay);
    const float hostTime = Time().SinceStartup() + answer.hostAhead;
    runtime.RunFrames(1, answer.oneWay);
    clock.UpdateMasterTime(hostTime);
    EXPECT_NEAR(clock.f_deltaMasterTimeFromlocal, answer.offset, 1e-3);
    EXPECT_NEAR(clock.f_delayTimeMasterToLocal, answer.oneWay, 1e-3);
  }
}

TEST_F(MatchClock, AveragesTheFrameRate) {
  runtime.Run(1.5, 1.0 / 60);
  EXPECT_NEAR(clock.i_averageFPS, 60, 2);
  runtime.Run(12, 1.0 / 25);
  // An average over the whole run would be 390 frames in 13.5 seconds, about 29, and would fail.
  EXPECT_NEAR(clock.i_averageFPS, 25, 2);
}

}  // namespace
}  // namespace soccer::test
