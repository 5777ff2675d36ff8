#pragma once

#include "engine/core/enum_names.h"

namespace soccer {

// The sound effects.
// clang-format off
ENGINE_ENUM(ENUM_AUDIO_KEY,
  进球1 = 0, 进球2,  // goal
  弹出 = 2,  // a dialog pops up
  升级成功 = 3,  // upgrade done
  球砸地 = 4,  // ball hits the ground
  球被守门员挡 = 5,  // keeper stops the ball
  射门1 = 6, 射门2, 射门3,  // kick
  球碰网1 = 9, 球碰网2,  // ball hits the net
  球碰门柱1 = 11, 球碰门柱2,  // ball hits the post
  接球1 = 13, 接球2,  // catch
  挡球1 = 15,  // block
  任意球miss = 16,  // free kick missed
  口哨1 = 17, 口哨2, 口哨3,  // whistle
  划铲1 = 20,  // slide
  撞倒1 = 21, 撞倒2, 撞倒3,  // knocked down
  跳1 = 24, 跳2,  // jump
  角色升级 = 26,  // player levels up
  切页切换 = 27,  // page slides
  button1 = 28,
  pickControlChangeItem = 29,
  toggleButton1 = 30,
  Noice2 = 31,
  偷球 = 32,  // steal
  JumpUnground = 33,
  HighlightMove = 34,
  观众比赛开始2 = 35, 观众比赛开始3,  // crowd at the kick-off
  观众欢呼进球1 = 37, 观众欢呼进球2, 观众欢呼进球3, 观众欢呼进球4,  // crowd cheers a goal
  观众欢呼射失1 = 41, 观众欢呼射失2, 观众欢呼射失3, 观众欢呼射失4,  // crowd groans at a miss
  Ouch1 = 45, Ouch2, Ouch3, Ouch4,
  加金币1 = 49, 加金币2,  // coins
  Laugh2 = 51, Laugh3, Laugh4, Laugh5, Laugh6,
  AddScore1 = 56,
  ShotClock = 57,
  观众倒计时1 = 58, 观众倒计时2, 观众倒计时3, 观众倒计时4, 观众倒计时5,  // crowd counts down
  铲球碰到1 = 63, 铲球碰到2,  // tackle connects
  BeHit1 = 65, BeHit2,
  HitGoalPostSurprise1 = 67, HitGoalPostSurprise2,
  GetCupCheers = 69,
  经验升级 = 70,  // experience counts up
  Drink1 = 71,
  tutorialSuccess = 72,
  magicShoot = 73,
  billboard = 74,
  fallDown1 = 75, fallDown2,
  hitByMagicBall = 77,
  storm1 = 78,
  landMineExplosion = 79,
  hitShell = 80,
  道具香蕉发射 = 81,  // banana thrown
  道具香蕉销毁 = 82,  // banana gone
  道具盾牌发射 = 83,  // shield up
  道具盾牌销毁 = 84,  // shield gone
  道具毒发射 = 85,  // poison thrown
  道具UFO发射 = 86,  // saucer launched
  道具UFO飞 = 87,  // saucer flying
  道具点发射 = 88,  // thunder fired
  PropEletricity1 = 89, PropEletricity2,
  道具冰门发射 = 91,  // ice door up
  道具冰门销毁 = 92,  // ice door gone
  道具被香蕉摔倒 = 93,  // slips on a banana
  PropButton_Enable = 94
);
// clang-format on

}  // namespace soccer
