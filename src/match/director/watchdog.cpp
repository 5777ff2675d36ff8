// Giving up on an online match that never starts.

#include "actors/player_behaviour_manager.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "match/match_dialogs.h"
#include "match/match_manager.h"
#include "net/global_game_manager.h"

namespace soccer {
namespace {

constexpr float kStartTimeLimit = 30;  // seconds

}  // namespace

void MatchManager::ArmStartWatchdog() {
  CancelStartWatchdog();
  watchdog_ = CallAfter(kStartTimeLimit, [this] { MatchStartTimeoutChecker(); });
}

void MatchManager::CancelStartWatchdog() { watchdog_.Stop(); }

void MatchManager::MatchStartTimeoutChecker() {
  // Loading closes the menus as soon as the pitch is in.
  const bool isMenuGone = isInitMatchResource;
  SetIsConnectTimeout(true);
  deleteAllMatchGameObject();
  PlayerBehaviourManager::DestoryItself();
  DestroyNow(GetObject());

  if (isMenuGone) {
    GlobalGameManager::LeaveRoom();
    ZOR_UIManager::DestroyAllNormalWindows();
    ZOR_UIManager::ShowWindow(kMainMenuWindow);
    return ShowMatchNotice("连接对方超时");
  }
  ShowMatchNotice("连接对方超时", [] {
    ZOR_UIManager::SendMessageToWindow(kMainMenuWindow,
                                       WndMessaeID::WndMessage_主页调用返回按钮事件);
  });
}

}  // namespace soccer
