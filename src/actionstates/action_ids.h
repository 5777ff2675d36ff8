#pragma once

// Row ids of the animation tables that the code names. The tables' own comments explain the rest.
namespace soccer {

// DribbleBallInfo.
inline constexpr int kDribbleStopId = 1;
inline constexpr int kDribbleJogId = 2;
inline constexpr int kDribbleSprintId = 3;

// StopBallInfo.
inline constexpr int kStandingTrapId = 1000;
inline constexpr int kRunningTrapId = 2000;
inline constexpr int kFirstGatherId = 5000;  // from here on a keeper uses his hands

inline constexpr int kJumpWithBallId = 1;
inline constexpr int kFirstParryId = 1000;
inline constexpr int kFreeKickShotId = 6000;
inline constexpr int kKeeperTackleId = 5000;

// The tables count frames, at 60 a second.
constexpr float FramesToSeconds(int frames) { return static_cast<float>(frames) / 60; }

// From the start of the ceremony until the cup is in the keeper's hands.
inline constexpr float kSecondsToTakeCup = 2.33f;

}  // namespace soccer
