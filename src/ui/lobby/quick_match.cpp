/*
 * Turns a press of a match button into a search for opponents. The ways in follow one order: check
 * the squad where that is required, write the match type, player type and prop mode into the
 * shared `MatchDatas`, then call `Search` with a back end. `Search` makes that back end current
 * and logs in at once, so the settings must be written before it. The two `Offer` functions stand
 * a step earlier and refuse while another search runs.
 */
#include "ui/lobby/quick_match.h"

#include "foundation/analytics.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "net/backends/net_work_bluetooth.h"
#include "net/backends/net_work_local_wireless.h"
#include "net/backends/net_work_realtime.h"
#include "net/global_game_manager.h"
#include "net/servercalls/shop_calls.h"
#include "ui/lobby/online/matching_dialogs.h"
#include "ui/shell/menu_actions.h"
#include "ui/toolkit/ui.h"

namespace soccer::QuickMatch {
namespace {

// The value of the saved area that turns a quick game into a cup match.
constexpr int kOnlineCupArea = 10;
constexpr int kSmallestSquad = 6;

void Search(Ref<NetWorkBase> network, int users = 2) {
  // The platform modes pass whatever back end is current, which may be none; nothing starts then.
  if (!network) return;
  GlobalGameManager::SetCurrentGameNetWork(network);
  // The same number serves as the fewest and the most users, so a search is for exactly 2, or 4 on
  // a platform's game of four.
  GlobalGameManager::LoginGameNetWork(users, users, network, kSmallestSquad);
}

void UseSavedPropMode() {
  MatchDatas::SetMatchIsLotteryMode(GlobalGameSettings::QuickGameChoiceMode() == 1);
}

// False when the saved number is neither 2 nor 3; the callers then leave the match type as it was.
bool UseSavedPlayersASide() { return SetPlayersASide(GlobalGameSettings::ONLINEingPlayerNum()); }

bool RefuseSecondSearch() {
  if (!GlobalGameManager::Instance().isMatching) return false;
  // The search may end, with an opponent found, while the user still reads it.
  MessageBox::ShowMessageBox("正在匹配中")->CloseWhen([] {
    return !GlobalGameManager::Instance().isMatching;
  });
  return true;
}

MessageBox::Content PenaltyText(int seconds) { return {"惩罚剩余", std::to_string(seconds)}; }

Sequence EscapeTimeLeftAnim(Ref<MessageBox> box, int seconds) {
  // The user can close the box during any wait, so it is tested before each change. From 3 seconds
  // the box goes on to 2, 1 and 0, and closes as soon as it reaches 0.
  while (seconds > 0) {
    co_await Seconds(1);
    if (!box) co_return;
    box->SetContent(PenaltyText(--seconds));
  }
  box->DestroyWindow();
}

void SetUpBluetoothMatch() {
  if (UseSavedPlayersASide()) MatchDatas::SetMatchType(protobuf::ONLINEBluetooth2User);
  UseSavedPropMode();
}

}  // namespace

bool SetPlayersASide(int players) {
  if (players != 2 && players != 3) return false;
  MatchDatas::Instance().matchPlayerType =
      players == 3 ? ENUM_PLAYER_TYPE::玩家1对13球员 : ENUM_PLAYER_TYPE::玩家1对12球员;
  return true;
}

void OfferQuickGame(Ref<PagePanelBase> page) {
  if (RefuseSecondSearch()) return;
  const auto dialog = DialogPopOnlineMatchingItem::Show();
  dialog->CloseAndRun(dialog->btnMatching, Bound(page, [page] { QuickGame(page); }));
}

void QuickGame(Ref<PagePanelBase> page) {
  if (!RequireFullSquad(1)) return;
  if (const int penalty = UserGlobalInfo::Instance().getEscapeTimeLeft(); penalty > 0) {
    // The box opens with the full penalty, because the countdown writes its first number only
    // after a second.
    page->Start(EscapeTimeLeftAnim(MessageBox::ShowMessageBox(PenaltyText(penalty)), penalty));
    return;
  }
  if (UseSavedPlayersASide()) {
    const bool three = GlobalGameSettings::ONLINEingPlayerNum() == 3;
    GA_Manager::Event(three ? "Click2v2Quick" : "Click1v1Quick");
    MatchDatas::SetMatchType(three ? protobuf::ONLINEQuickMatching2User6Player
                                   : protobuf::ONLINEQuickMatching2User);
    UseSavedPropMode();
  }
  // Must come after the block above, as the cup replaces the match type set there but keeps the
  // player type. The prop mode is set again because that block is skipped for an unusual saved
  // number.
  if (GlobalGameSettings::ONLINEingArea() == kOnlineCupArea) {
    MatchDatas::SetMatchType(protobuf::OnlineCUP);
    UseSavedPropMode();
  }
  Search(NetWorkRealtime::Instance());
}

void OfferFreeKickDuel() {
  if (RefuseSecondSearch()) return;
  RequestVerifyCoins stake;
  stake.SetCoinsNeed(protobuf::SILVERCOIN, ConstValue::Instance().freekickMatchNeedSilver);
  // The search is handed over as the request's next step, so the squad is checked only after the
  // stake.
  stake.doRequest(Action<>(FREE_KICKMaking));
}

void FREE_KICKMaking() {
  if (!RequireFullSquad(2)) return;
  MatchDatas::Instance().matchPlayerType = ENUM_PLAYER_TYPE::TrainingPlayer2V0;
  MatchDatas::SetMatchType(protobuf::FREE_KICKVsRealPeople);
  // A duel has no props, whatever mode the user saved for quick games.
  MatchDatas::SetMatchIsLotteryMode(false);
  Search(NetWorkRealtime::Instance());
}

void LocalCreateGame() {
  if (!RequireFullSquad(1)) return;
  GA_Manager::Event("LocalCreateGame");
  MatchDatas::SetMatchType(protobuf::ONLINELocalWireless2User);
  UseSavedPropMode();
  // The creator runs the server end of the link and `LocalJoinGame` the client end; both set the
  // same match type.
  Search(NetWorkLocalWirelessServer::Instance());
}

void LocalJoinGame() {
  if (!RequireFullSquad(1)) return;
  GA_Manager::Event("LocalJoinGame");
  MatchDatas::SetMatchType(protobuf::ONLINELocalWireless2User);
  Search(NetWorkLocalWirelessClient::Instance());
}

void BluetoothCreateGame() {
  if (!RequireFullSquad(1)) return;
  // Both ends run the same set-up, each from its own device's saved settings.
  SetUpBluetoothMatch();
  Search(NetWorkBluetoothServer::Instance());
}

void BluetoothJoinGame() {
  if (!RequireFullSquad(1)) return;
  SetUpBluetoothMatch();
  Search(NetWorkBluetoothClient::Instance());
}

void QuickGameCenter() {
  GA_Manager::Event("Click1v1GameCenter");
  if (UseSavedPlayersASide()) {
    MatchDatas::SetMatchType(protobuf::ONLINEGameCenter2User);
    MatchDatas::SetMatchIsLotteryMode(true);
  }
  Search(GlobalGameManager::Instance().NetForGame);
}

void QuickGameCenter2V2() {
  GA_Manager::Event("Click2v2GameCenter");
  MatchDatas::Instance().matchPlayerType = ENUM_PLAYER_TYPE::玩家2对22球员;
  MatchDatas::SetMatchType(protobuf::ONLINEGameCenter4User);
  // Prop mode is fixed here, and the saved mode is not read.
  MatchDatas::SetMatchIsLotteryMode(true);
  Search(GlobalGameManager::Instance().NetForGame, 4);
}

}  // namespace soccer::QuickMatch
