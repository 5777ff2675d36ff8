/*
 * Keeps the clocks of a match and decides when a period is over. The match clock advances each
 * update at a rate that fits the chosen half length, while a second clock counts real time since
 * the launch, online by way of an estimate of the master client's clock. InitMatchTime() must run
 * first, since it sets the rate. A period's end is a single pending callback, set by
 * SetTheMatchTimeOut() and dropped as it fires. Frames per second are measured here too.
 */
#include "match/time_manager.h"

#include "ball/match_ball.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "match/match_cues.h"
#include "match/match_manager.h"
#include "proto/replay.pb.h"

namespace soccer {
namespace {

// When this holds, the match clock stands still and new time-outs are ignored.
bool IsTimeUnlimited() {
  return GamePreferences::Instance().isInfinitMatchTime ||
         MatchDatas::Instance().matchType == protobuf::TRANNING;
}

float HalfLengthOfChoice(int choice) {
  const ConstValue& constants = ConstValue::Instance();
  switch (choice) {
    case 0:
      return constants.f_3MinSeconds;
    case 1:
      return constants.f_5MinSeconds;
    case 2:
      return constants.f_8MinSeconds;
    default:
      return constants.f_matchTotalTime;
  }
}

}  // namespace

void TimeManager::InitMatchTime() {
  f_halfMatchTimeSeconds = GetMatchHalfTimeSeconds();
  // Match time per real second. Halves of 180 and 300 real seconds both end at kHalfTime; the
  // shorter one just runs faster.
  f_matchTimeRate = kHalfTime / f_halfMatchTimeSeconds;
  f_currentMatchTime = 0;
}

// A replay is asked first, because its clock must run at the recorded match's rate whatever the
// current settings say. Online matches ignore the local choice, so that every client uses the same
// constant.
float TimeManager::GetMatchHalfTimeSeconds() const {
  const GameRecordReplayManager& recorder = MatchManager::Instance().recordReplayManager;
  if (recorder.IsReplayGame) return recorder.recordOrReplayInfo->totalhalfmatchtime();
  if (MatchManager::IsOnlineGame()) return ConstValue::Instance().f_matchTotalTime;
  switch (MatchDatas::Instance().matchType) {
    case protobuf::QUICK_MATCH:
    case protobuf::CHALLENGE:
      return HalfLengthOfChoice(GlobalGameSettings::QuickGameChiceTime());
    case protobuf::CUP:
      return HalfLengthOfChoice(GlobalGameSettings::CupGameChiceTime());
    case protobuf::LEAGUE:
      return HalfLengthOfChoice(GlobalGameSettings::LeagueGameChoiceTime());
    default:
      return ConstValue::Instance().f_3MinSeconds;
  }
}

// Lasts only offline, where updates add to it; online, the next update computes the value anew.
void TimeManager::SetMatchElapseTime(float time) {
  VormDebug::Log("SetMatchElapseTime {}", time);
  f_realTimeElapseForMatch = time;
}

void TimeManager::SetMatsterRealTimeFistKickOffForElapse(float masterRealKickOffTime) {
  if (MatchManager::IsOnlineGame()) f_matsterRealTimeLaunchMatchForElapse = masterRealKickOffTime;
}

// Starts the round trip that UpdateMasterTime() measures, so it belongs right at the sending of
// the request.
void TimeManager::SetLocalClientSendRealTime() {
  f_localClientSendRealtimeSinceStartup = Time().SinceStartup();
}

void TimeManager::UpdateMasterTime(float masterRealTimeFromMaster) {
  const float now = Time().SinceStartup();
  // Assumes that both directions take equally long. Sent at 10.0 and answered at 10.2 gives 0.1;
  // if the master reported 50.0, its clock now reads about 50.1, and the offset from local time is
  // 40.1 - 0.2 = 39.9.
  const float oneWay = (now - f_localClientSendRealtimeSinceStartup) * 0.5f;
  if (f_delayTimeMasterToLocal == 0 || oneWay < f_delayTimeMasterToLocal) {
    f_masterClientRealTimeSinceStartup = oneWay + masterRealTimeFromMaster;
    f_deltaMasterTimeFromlocal = f_masterClientRealTimeSinceStartup - now;
  }
  f_delayTimeMasterToLocal = oneWay;
  TellMatchScreen(WndMessaeID::UIMatch_更新服务器延迟显示, {oneWay});
  VormDebug::Log(
      "刷新主机对时：主机发送主机本地时 :{}  主机和客机相差时间：{}预期主机本地时:{}延时：{}",
      masterRealTimeFromMaster, f_deltaMasterTimeFromlocal, f_masterClientRealTimeSinceStartup,
      oneWay);
}

// The end is given in match time, not real seconds. Only one time-out can be pending, so a new one
// replaces the last.
void TimeManager::SetTheMatchTimeOut(float endTimeSeconds, std::function<void()> onEvent) {
  if (IsTimeUnlimited()) return;
  onEventTimeOut = std::move(onEvent);
  f_endTimeSeconds = endTimeSeconds;
}

// An end of 0 means that none is set. The clock must have passed the end, not just reached it, and
// only the master client ever sees true.
bool TimeManager::CheckTimeToHalfTimeOrExtraTime() const {
  return onEventTimeOut && isRateTime && f_endTimeSeconds != 0 &&
         f_currentMatchTime > f_endTimeSeconds && MatchManager::IsMasterClientMe();
}

bool TimeManager::FireTimeOutIfDue() {
  if (!CheckTimeToHalfTimeOrExtraTime()) return false;
  // The callback is taken out before it runs, so it fires once and may itself set the next
  // time-out without having it erased.
  std::exchange(onEventTimeOut, nullptr)();
  return true;
}

// The clock pauses during the break after a time-out, but the current value is still returned.
float TimeManager::UpdateMatchTime() {
  const bool isBreak = MatchManager::Instance().matchState == ENUM_MATCH_STATE::restAfterTimeOut;
  if (!isBreak && !IsTimeUnlimited()) {
    f_currentMatchTime += isRateTime ? Time().Delta() * f_matchTimeRate : Time().Delta();
  }
  return f_currentMatchTime;
}

void TimeManager::UpdateForRealElapseTimeForMatch() {
  if (MatchManager::IsOnlineGame()) {
    // Computed from the clocks instead of summed, so frame times cannot add up to a drift. With
    // local time 12, offset 39.9 and a launch at 48 on the master's clock, 3.9 seconds have
    // passed.
    f_realTimeElapseForMatch =
        Time().SinceStartup() + f_deltaMasterTimeFromlocal - f_matsterRealTimeLaunchMatchForElapse;
  } else {
    f_realTimeElapseForMatch += Time().Delta();
  }
}

void TimeManager::UpdateCheckTheMatchTimeOut() {
  if (!CheckTimeToHalfTimeOrExtraTime()) return;
  // A ball in flight may still go in.
  const Ref<MatchBall> ball = MatchManager::Instance().ballBase;
  // The period ends only once the ball is dribbled or at rest; until then the time-out stays
  // pending and is checked again on the next update.
  if (ball->BallState == protobuf::dribbling || ball->f_currentSpeed == 0) FireTimeOutIfDue();
}

void TimeManager::UpdateFPSFrame() {
  // Unscaled time keeps the count right when the game runs in slow motion.
  const float now = Time().UnscaledNow();
  if (timeA < 0) timeA = now;
  ++fps;
  if (now - timeA <= 1) return;

  const int lastFPS = std::exchange(fps, 0);
  timeA = now;
  if (GlobalGameSettings::IsShowFPS()) {
    TellMatchScreen(WndMessaeID::UIMatch_刷新FPS, {std::to_string(lastFPS)});
  }
  // The first measurement is taken as it is; later ones are blended in, so an average of 60
  // followed by a second at 50 gives about 36 + 20 = 56.
  i_averageFPS = countGetFPS++ == 0 ? lastFPS : ToInt(i_averageFPS * 0.6f + lastFPS * 0.4f);
}

}  // namespace soccer
