#pragma once

#include "engine/core/enum_names.h"

namespace soccer {

// The states of the player AI (P_) and of the team AI (T_).
// clang-format off
ENGINE_ENUM(AIStateKey,
  None = 0,

  P_本人准备开球 = 1,             // about to take the kick-off
  P_本人开球 = 2,                 // taking the kick-off
  P_等待开球 = 3,                 // waiting for the kick-off
  P_防守移动 = 4,                 // holding a defensive position
  P_防守追击对方拿球球员 = 5,     // chasing the dribbler
  P_防守堵截对方拿球球员 = 6,     // standing between the dribbler and the goal
  P_防守抢断 = 7,                 // going for a steal
  P_持球进攻移动 = 8,             // attacking with the ball
  P_带球跳 = 9,                   // hurdling a tackle
  P_无球进攻移动 = 10,            // making a run off the ball
  P_无球接应进攻移动 = 11,        // showing for the ball
  P_追球移动 = 12,                // running for a loose ball
  P_接球移动 = 13,                // meeting a pass
  P_一脚触球停球 = 14,            // trapping
  P_一脚触球传球 = 15,            // passing first time
  P_一脚触球射门 = 16,            // shooting first time
  P_一脚触球挡射门 = 17,          // blocking a shot
  P_争抢高空球 = 18,              // going up for a high ball
  P_手抛界外球 = 19,              // throwing in
  P_接应界外球 = 20,              // showing for a throw-in
  P_准备踢角球 = 21,              // taking a corner
  P_接应守门员球门球 = 22,        // showing for a goal kick
  P_等待角球开出 = 23,            // waiting for a corner
  P_空闲等待 = 24,                // standing by
  P_守门员移动到有利位置 = 25,    // keeper: covering the angle
  P_守门员为扑球移动准备 = 26,    // keeper: getting across to a shot
  P_守门员扑球中 = 27,            // keeper: diving
  P_守门员扑任意球 = 28,          // keeper: meeting a free kick
  P_守门员扑出任意球庆祝 = 29,    // keeper: cheering a saved free kick
  P_守门员出击抢对方脚下球 = 30,  // keeper: rushing out at the dribbler
  P_守门员检测准备扑球 = 31,      // keeper: timing the save
  P_等待守门员手抛球 = 32,        // waiting for their keeper's throw
  P_无球接应守门员手抛球 = 33,    // showing for our keeper's throw
  P_守门员准备手抛球发球 = 34,    // keeper: about to throw
  P_守门员准备发球门球 = 35,      // keeper: taking a goal kick
  P_移动到挡拆位置 = 36,          // setting a screen (no state)
  P_持球不能再移动 = 37,          // may not dribble on (no state)
  P_回防 = 38,                    // running back (no state)
  P_捡球准备发球 = 39,            // fetching the ball (no state)
  P_移动到发球点 = 40,            // walking to the restart (no state)
  P_移动准备接应发球 = 41,        // showing for the restart (no state)
  P_铲球 = 42,                    // sliding in
  P_攻击 = 43,                    // charging
  P_进球庆祝 = 44,                // celebrating
  P_被进球沮丧 = 45,              // dejected
  P_罚任意球 = 46,                // taking a free kick
  P_防守任意球 = 47,              // keeper: waiting for a free kick
  P_设人墙 = 48,                  // lining up the wall
  P_等待设人墙 = 49,              // waiting for their wall
  P_站人墙 = 50,                  // standing in the wall

  T_本方准备开球 = 51,        // our kick-off, lining up
  T_等待对方开球 = 52,        // their kick-off
  T_本方开球 = 53,            // our kick-off, whistled
  T_防守 = 54,                // defending
  T_进攻 = 55,                // attacking
  T_追球 = 56,                // loose ball
  T_争抢高空球 = 57,          // high ball
  T_回防 = 58,                // running back
  T_挡射门 = 59,              // facing a shot
  T_挡任意球 = 60,            // facing a free kick in flight
  T_进攻球门球 = 61,          // our goal kick
  T_防守球门球 = 62,          // their goal kick
  T_进攻界外球 = 63,          // our throw-in
  T_防守界外球 = 64,          // their throw-in
  T_进攻角球 = 65,            // our corner
  T_防守角球 = 66,            // their corner
  T_等待对方任意球人墙 = 67,  // waiting for their wall
  T_任意球排人墙 = 68,        // lining up our wall
  T_进攻任意球 = 69,          // our free kick
  T_防守任意球 = 70,          // their free kick
  T_进球庆祝 = 71,            // we scored
  T_被进球沮丧 = 72,          // we conceded
  T_对方守门员手抛球 = 73,    // their keeper holds the ball
  T_本方守门员手抛球 = 74,    // our keeper holds the ball
  T_死球状态 = 75,            // dead ball
  T_时间结束_平手 = 76,       // full time: drawn
  T_时间结束_庆祝 = 77,       // full time: won
  T_时间结束_失望 = 78       // full time: lost
);
// clang-format on

}  // namespace soccer
