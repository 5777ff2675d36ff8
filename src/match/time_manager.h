#pragma once

#include <functional>

namespace soccer {

// The two clocks of a match. The game clock is the one on screen: 45 minutes a half, however long
// the half really lasts. The match time runs in real seconds, agrees between devices, and dates
// every command and flight.
class TimeManager {
 public:
  // Zeroes the game clock and sets its rate for the chosen half length.
  void InitMatchTime();
  // Real seconds that a half of the configured match lasts.
  float GetMatchHalfTimeSeconds() const;

  void SetCurrentMatchTime(float time) { f_currentMatchTime = time; }
  void SetMatchElapseTime(float time);
  // Online, the match time counts from this moment on the host's clock, starting next frame.
  void SetMatsterRealTimeFistKickOffForElapse(float masterRealKickOffTime);

  // Notes that a clock request is leaving this device.
  void SetLocalClientSendRealTime();
  // Takes the host's answer. Only one that travelled faster than the last moves the offset.
  void UpdateMasterTime(float masterRealTimeFromMaster);

  // Arms the end of a half. Does nothing where time is unlimited.
  void SetTheMatchTimeOut(float endTimeSeconds, std::function<void()> onEvent);
  // Whether the half is over. Only ever true on the host.
  bool CheckTimeToHalfTimeOrExtraTime() const;
  // Ends the half if it is over, and tells whether it was.
  bool FireTimeOutIfDue();

  // The director calls these once a frame, in this order.
  float UpdateMatchTime();
  void UpdateForRealElapseTimeForMatch();
  void UpdateCheckTheMatchTimeOut();
  void UpdateFPSFrame();

  // The match time. Refreshed once a frame: handlers that move its origin still read the old value.
  float f_realTimeElapseForMatch = 0;
  float f_matsterRealTimeLaunchMatchForElapse = 0;  // its origin online

  float f_currentMatchTime = 0;      // the game clock
  float f_halfMatchTimeSeconds = 0;  // real seconds a half
  float f_matchTimeRate = 0;         // game seconds a real second, while the ball is in play
  bool isRateTime = false;           // otherwise the game clock runs at real speed

  float f_deltaMasterTimeFromlocal = 0;  // the host's uptime minus ours
  float f_delayTimeMasterToLocal = 0;    // half the last round trip
  float f_localClientSendRealtimeSinceStartup = 0;
  float f_masterClientRealTimeSinceStartup = 0;

  std::function<void()> onEventTimeOut;
  float f_endTimeSeconds = 0;

  int i_averageFPS = 0;

 private:
  float timeA = -1;  // when the second being counted began; negative before the first frame
  int fps = 0;
  int countGetFPS = 0;
};

}  // namespace soccer
