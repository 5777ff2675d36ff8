#pragma once

#include "engine/core/enum_names.h"

namespace soccer {

// What a window can be told. Each receiver defines the arguments that go with a message.
// clang-format off
ENGINE_ENUM(WndMessaeID,
  // The main menu and its pages.
  WndMessage_主页切页 = 0,  // switch tab
  WndMessage_主页进入下一级页面 = 1,  // open a sub-page
  WndMessage_次页进入下一级页面 = 2,  // open a sub-page from a sub-page
  WndMessage_MainUIGotoNextPage = 3,  // go to the next page
  WndMessage_主页退出登陆 = 4,  // log out
  WndMessage_主页注册返回按钮和标题 = 5,  // show the return button and title
  WndMessage_主页隐藏返回按钮和标题 = 6,  // hide the return button and title
  WndMessage_主页是否冻结返回按钮调用 = 7,  // freeze or thaw the return button
  WndMessage_主页显示切页标签隐藏返回按钮 = 8,  // show the tabs, hide the return button
  WndMessage_主页注销返回按钮事件 = 9,  // clear the return button's actions
  WndMessage_主页返回按钮添加事件 = 10,  // add an action to the return button
  WndMessage_主页更新金币显示 = 11,  // gold changed
  WndMessage_主页更新银币显示 = 12,  // silver changed
  WndMessage_主页更新昵称显示 = 13,  // nickname changed
  WndMessage_主页更新队标显示 = 14,  // team badge changed
  WndMessage_主页更新VIP显示 = 15,  // VIP state changed
  WndMessage_主页更新VIP剩余时间 = 16,  // VIP time left changed
  WndMessage_主页调用返回按钮事件 = 17,  // press the return button
  WndMessage_主页更新邮件数量 = 18,  // mail count changed
  WndMessage_主页显示或隐藏上部按钮遮障 = 19,  // cover or uncover the top buttons
  WndMessage_主页更新金币VIP = 20,  // coins and VIP changed
  WndMessage_主页更新能量饮料数量 = 21,  // energy drink count changed
  WndMessage_主页显示加能量引导 = 22,  // show the energy hint
  WndMessage_主页更新红色标记 = 23,  // refresh the red markers
  WndMessage_主页显示每日登录 = 24,  // show the daily reward
  WndMessage_主页匹配取消 = 25,  // matchmaking was cancelled
  WndMessage_主页匹配进入 = 26,  // matchmaking began
  WndMessage_主页匹配停止 = 27,  // stop matchmaking
  WndMessage_主页设置进入其它界面焦点 = 28,  // link the focus to another page
  WndMessage_我的球队创建刷新新球员 = 29,  // a player was created
  WndMessage_我的球队解雇球员 = 30,  // a player was dismissed
  WndMessage_我的球队挂牌球员 = 31,  // a player was listed for transfer
  WndMessage_我的球队更新体力 = 32,  // stamina changed
  WndMessage_我的球队更新能力 = 33,  // abilities changed
  WndMessage_显示推荐位置 = 34,  // show the suggested position
  WndMessage_隐藏推荐位置 = 35,  // hide the suggested position
  WndMessage_显示等待换人 = 36,  // show the pending substitution
  WndMessage_隐藏等待换人 = 37,  // hide the pending substitution
  WndMessage_新增道具 = 38,  // an item was added
  WndMessage_减少道具 = 39,  // an item was removed
  WndMessage_我的物品刷新球员信息 = 40,  // refresh the player on the items page
  WndMessage_显示游戏提示 = 41,  // show a game tip
  WndMessage_主页刷新球队总评 = 42,  // refresh the team rating
  WndMessage_在线游玩刷新VTQ = 43,  // refresh the online rating points
  WndMessage_在线游玩更换线路 = 44,  // the network line changed
  WndMessage_商店更换高亮道具 = 45,  // highlight another shop item
  WndMessage_商店刷新导航 = 46,  // relink the shop's focus
  WndMessage_主页刷新邮件数量 = 47,  // fetch the mail count
  WndMessage_进入下一级页面 = 48,  // go on to the next page
  WndMessage_开启或关闭背景音乐 = 49,  // music on or off
  WndMessage_键盘修改按键修改 = 50,  // a key was rebound
  WndMessage_手柄修改按键修改 = 51,  // a pad button was rebound
  WndMessage_向下翻页 = 52,  // page down
  WndMessage_向上翻页 = 53,  // page up
  WndMessage_设置高亮球员 = 54,  // highlight a player
  WndMessage_主页显示底部Banner = 55,  // show the bottom banner
  WndMessage_主页隐藏底部Banner = 56,  // hide the bottom banner
  WndMessage_刷新切换键盘或者手柄图标 = 57,  // switch between key and pad icons
  WndMessage_更新主机按键提示信息 = 58,  // refresh the button hints
  WndMessage_选择攻击道具 = 59,  // an attack prop was chosen
  WndMessage_刷新攻击道具数量 = 60,  // refresh the attack prop counts
  设置我的信息弹出框 = 62,  // set up the player info dialog
  WndMessage_我的信息弹出框进入装备界面 = 63,  // go to the equipment page
  WndMessage_我的信息弹出框刷新装备 = 64,  // refresh the equipment
  WndMessage_我的信息刷新球员名字 = 65,  // refresh the player's name

  // The in-match screen.
  UIMatch_更新延迟显示 = 66,  // peer lag
  UIMatch_更新难度显示 = 67,  // difficulty
  UIMatch_更新服务器延迟显示 = 68,  // server lag
  UIMatch_倒计时 = 69,  // countdown
  UIMatch_更新队阵型等级 = 70,  // formation level
  UIMatch_更新队AI状态 = 71,  // team AI state
  UIMatch_返回到球员选择界面 = 72,  // back to the lineup
  UIMatch_显示比赛状态提示 = 73,  // show a match state text
  UIMatch_显示通知提示 = 74,  // show a notice
  UIMatch_结算 = 75,  // settle the match
  UIMatch_比赛返回 = 76,  // leave the match
  UIMatch_比赛中途逃跑 = 77,  // the user ran away
  UIMatch_比赛中途异常退出 = 78,  // the match broke off
  UIMatch_隐藏 = 79,  // hide
  UIMatch_显示 = 80,  // show
  UIMatch_刷新FPS = 81,  // frame rate
  UIMatch_是否显示道具模式UI = 82,  // show or hide the prop controls
  UIMatch_刷新开球类型 = 83,  // kind of kick-off
  UIMatch_分享屏幕 = 84,  // share the screen
  UIMatch_刷新比赛时间 = 85,  // match time
  UIMatch_3分球结算剩余时间和连击累计给分数 = 86,  // three-pointers: final score
  UIMatch_3分球加连击 = 87,  // three-pointers: add to the combo
  UIMatch_3分球结算连击 = 88,  // three-pointers: settle the combo
  UIMatch_3分球中断连击 = 89,  // three-pointers: break the combo
  UIMatch_对手逃跑结算 = 90,  // the opponent ran away
  UIMatch_对方请求本方重新发球 = 91,  // the opponent asks for a re-serve
  UIMatch_录像返回 = 92,  // leave the replay
  UIMatch_显示射门准心 = 93,  // show the shot sight
  UIMatch_隐藏射门准心 = 94,  // hide the shot sight
  UIMatch_动画显示隐藏数据和按键 = 95,  // slide the score and buttons in or out
  UIMatch_进球界面动画 = 96,  // goal banner
  UIMatch_进球刷新比分 = 97,  // score changed
  UIMatch_进球或失球任意球刷新轮数 = 98,  // free-kick round result
  UIMatch_改变控制角色光标 = 99,  // move the control cursor
  UIMatch_初始化小地图 = 100,  // set up the mini-map
  UIMatch_刷新魔球能力条 = 101,  // refresh the magic bar
  UIMatch_使用魔球能力条 = 102,  // spend the magic bar
  UIMatch_打开或关闭魔球特效 = 103,  // magic effect on or off
  UIMatch_等待对方设置人墙 = 104,  // wait for their wall
  UIMatch_本方正在设置人墙 = 105,  // we are placing the wall
  UIMatch_等待对方任意球射门 = 106,  // wait for their free kick
  UIMatch_本方任意球射门操作 = 107,  // we take the free kick
  UIMatch_任意球倒计时和事件 = 108,  // start the free-kick countdown
  UIMatch_刷新任意球倒计时时间 = 109,  // refresh the free-kick countdown
  UIMatch_结束任意球倒计时时间 = 110,  // end the free-kick countdown
  UIMatch_刷新任意球轮数 = 111,  // free-kick round number
  UIMatch_打开或关闭任意球射门精准度 = 112,  // accuracy gauge on or off
  UIMatch_获得任意球准心值 = 113,  // read the accuracy gauge
  UIMatch_继续任意球准心移动 = 114,  // let the accuracy gauge run on

  // The shirt-number page and the tutorial match.
  UIExchangePlayerNumber_激活或停止可拖动模式 = 115,  // dragging on or off
  UITutorialMatch_更改比赛引导事件 = 116,  // change the tutorial's step
  UITutorialMatch_关闭 = 117,  // close the tutorial overlay

  // What the tutorial highlights.
  新手引导_非主页按钮高亮 = 118,  // a page's button
  新手引导_主页返回按钮高亮 = 119,  // the return button
  新手引导_主页菜单文字我的球队高亮 = 120,  // the "my team" tab
  新手引导_主页菜单文字单机游戏高亮 = 121,  // the offline tab
  新手引导_主页菜单文字在线游戏高亮 = 122,  // the online tab
  新手引导_主页球队图标高亮 = 123,  // the team badge
  新手引导_删除引导窗口 = 124,  // remove the guide
  新手引导_我的球队按钮高亮 = 125,  // the "my team" button
  新手引导_计分板高亮 = 126,  // the scoreboard
  新手引导_聊天高亮 = 127,  // the chat

  // The end screen and the input panels.
  播放球员经验增加音效 = 128,  // start the experience sound
  停止球员经验增加音效 = 129,  // stop the experience sound
  刷新红队乐透技能倒计时 = 130,  // red prop countdown
  刷新蓝队乐透技能倒计时 = 131,  // blue prop countdown
  刷新红队乐透技能 = 132,  // red props
  刷新蓝队乐透技能 = 133,  // blue props
  刷新红队乐透值 = 134,  // red prop value
  刷新蓝队乐透值 = 135,  // blue prop value
  设置比赛界面队伍名和队标 = 136,  // team names and badges
  删除比赛摇杆 = 137,  // remove the match controls
  Joystick设置摇杆按钮文字 = 138,  // set the buttons' captions
  JoyStick是否隐藏摇杆 = 139,  // hide or show the stick
  JoyStick根据ID设置显示按钮 = 140,  // show a button by id
  比赛结束球员 = 141,  // players at the match's end
  比赛3分球结束 = 142,  // three-pointers are over
  Joystick投篮力条到中间 = 143,  // power bar to the middle
  Joystick投篮力条 = 144,  // power bar
  Joystick打开或显示暴力射门按钮 = 145,  // offer the power shot
  Joystick初始化道具使用按钮 = 146,  // set up the prop buttons
  Joystick刷新比赛道具按钮 = 147,  // refresh the prop buttons
  Joystick道具使用按钮动画 = 148,  // animate a prop button
  Joystick冻结或解开冻结道具按钮 = 149,  // freeze or thaw a prop button

  // Single screens.
  每日奖励_回收球 = 150,  // daily reward: take the ball back
  登录界面_删除登录界面 = 151,  // remove the login window
  比赛界面_删除比赛界面 = 152,  // remove the match screen
  选择登场球员界面_刷新所有玩家名字 = 153,  // lineup: refresh all names
  选择登场球员界面_玩家进入 = 154,  // lineup: a user came
  选择登场球员界面_玩家退出 = 155,  // lineup: a user left
  选择登场球员界面_玩家准备 = 156,  // lineup: a user is ready
  选择登场球员界面_玩家取消准备 = 157,  // lineup: a user is no longer ready
  选择登场球员界面_获得登场球员 = 158,  // lineup: a user's players arrived
  选择登场球员界面_电脑球员 = 159,  // lineup: the bot's players
  选择登场球员界面_通知谁是主机 = 160,  // lineup: who is the host
  选择登场球员界面_世界聊天 = 161,  // world chat
  选择登场球员界面_房间聊天 = 162,  // room chat
  选择登场球员界面_关闭聊天 = 163,  // close the chat
  成就榜界面_刷新成就 = 164,  // refresh the achievements
  战队列表界面_进入我的战队 = 167,  // club list: enter my club
  回放本地界面_刷新列表 = 168,  // refresh the replay list
  回放本地界面_删除某文件 = 169,  // a replay was deleted
  其他界面_禁用每日奖励 = 170,  // disable the daily reward
  其他界面_获得分享金币 = 171,  // share coins were earned
  欧冠联赛_最后比分 = 172,  // champions league: final score
  战队界面_更新战队金币 = 173,  // club gold changed
  刷新能力 = 174,  // refresh abilities
  刷新编号 = 175  // refresh shirt numbers
);
// clang-format on

}  // namespace soccer
