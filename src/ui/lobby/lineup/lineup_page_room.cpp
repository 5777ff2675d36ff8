// The line-up page as a room: who is there, who is ready, and the way out.

#include <algorithm>

#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "net/global_game_manager.h"
#include "ui/lobby/lineup/lineup_page.h"
#include "ui/lobby/lineup/ready_row.h"
#include "ui/lobby/rooms/chat.h"
#include "ui/lobby/rooms/online_users.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Row = Ref<ElementPlayerReadyInfoItem>;

bool OnGameServer() {
  const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame;
  return network && network->NetWorkType == Enum_NetWorkType::Realtime;
}

void GiveUpWaiting(const std::string&) {
  MessageBox::ShowMessageBox("准备超时");
  ZOR_UIManager::SendMessageToWindow(DialogPopChatWindowItem::kKey,
                                     WndMessaeID::选择登场球员界面_关闭聊天);
  SendToMainMenu(WndMessaeID::WndMessage_主页调用返回按钮事件);
}

// The master tells the room its pitch. No device answers it.
void AnnouncePitch() {
  const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame;
  if (!network || !MatchManager::IsMasterClientMe()) return;
  network->SendNormalMessage("game", "sc", {{"id", UserGlobalInfo::Instance().mainCourtLevel}});
}

void Seat(const Row& row, const std::string& name) {
  row->WaittingForReady(name);
  row->SetTeamAbility(MainViewChoicePlayerDatas::Instance().getTeamAbility(name));
}

}  // namespace

bool MainViewChoicePlayer::isMe(const std::string& name) {
  return name == UserGlobalInfo::Instance().str_myNick;
}

void MainViewChoicePlayer::InitWindow(const WindowArg&) { roomChatlist->clear(); }

void MainViewChoicePlayer::InitRoom() {
  for (const Row& row : readyInfos) {
    row->Exist();
    row->setOnReadyTimeout(GiveUpWaiting);
  }
  UpdateAllUserName();
  ShowRoomId();
  textReady->SetKey("准备");
  buttonReady->on_click.Set(this, [this] { OnClickReady(); });
  MainViewChoicePlayerDatas::Instance().RegistEvent();
  if (MatchManager::IsOnlineGame()) {
    AnnouncePitch();
    // Whoever got ready before this page was open. That holds for one match only.
    for (auto& [name, ready] : MainViewChoicePlayerDatas::Instance().readyTeamDict) {
      if (std::exchange(ready, false)) UpdateUserReady(name);
    }
  }

  SetShown(buttonInvite, OnGameServer());
  SetShown(btnChat, OnGameServer());
  buttonInvite->on_click.Add(
      this, [this] { DialogPopOnlineUsersItem::Show(buttonInvite->GetObject().Position()); });
  btnChat->on_click.Add(this, [this] {
    imgChatTip->SetActive(false);
    DialogPopChatWindowItem::Show();
  });
}

void MainViewChoicePlayer::ShowRoomId() {
  objRoomId->SetActive(OnGameServer());
  objRoomId->Find("Id")->GetComponent<Text>()->SetText(
      std::to_string(MatchDatas::Instance().roomId));
}

void MainViewChoicePlayer::TakeRoomChat(const WindowArg& line) {
  imgChatTip->SetActive(true);
  roomChatlist->push_back(line.As<NetObject>());
}

Row MainViewChoicePlayer::RowOf(const std::string& name) const {
  const auto found =
      std::ranges::find(readyInfos, name, [](const Row& row) { return row->getNickName(); });
  return found == readyInfos.end() ? nullptr : *found;
}

void MainViewChoicePlayer::UpdateAllUserName() {
  const std::vector<std::string>& names = MainViewChoicePlayerDatas::Instance().nameList;
  for (size_t i = 0; i < std::min(names.size(), readyInfos.size()); ++i)
    Seat(readyInfos[i], names[i]);
  KeepTimeToGetReady();
}

// The time to get ready runs only while every seat is taken: who made a room for a friend waits for
// him as long as he likes, and each newcomer, or a seat taken again, gives the full time.
void MainViewChoicePlayer::KeepTimeToGetReady() {
  const bool full =
      std::ranges::none_of(readyInfos, [](const Row& row) { return row->getNickName().empty(); });
  if (const Row mine = RowOf(UserGlobalInfo::Instance().str_myNick)) mine->SetCountingDown(full);
}

void MainViewChoicePlayer::UpdateUserEnter(const protobuf::RoomPlayerInfoProtoc& info) {
  const Row row = RowOf("");
  // A name seated twice could never be all ready.
  if (!row || RowOf(info.nickname())) return;
  MainViewChoicePlayerDatas::Instance().addPlayer(info.nickname(), info.isredteam(), false,
                                                  info.teamability(), info.courtlevel(),
                                                  info.userid(), "0", "0");
  Seat(row, info.nickname());
  KeepTimeToGetReady();
}

void MainViewChoicePlayer::UpdateUserExist(const std::string& nickName) {
  MainViewChoicePlayerDatas::Instance().removePlayer(nickName);
  if (const Row row = RowOf(nickName)) row->Exist();
  KeepTimeToGetReady();
}

void MainViewChoicePlayer::OnClickReady() {
  if (!checkPlayerStateCanPlay()) return;
  if (!MatchManager::IsOnlineGame()) return ReadyForOffline();
  GetMyTeamPlayerDatas();
  AnnounceReady(true);
}

void MainViewChoicePlayer::AnnounceReady(bool ready) {
  const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame;
  if (!network) return;
  const std::string me = UserGlobalInfo::Instance().str_myNick;
  const bool echoes = network->NetWorkType == Enum_NetWorkType::Realtime ||
                      network->NetWorkType == Enum_NetWorkType::PeerToPeer;
  network->SendNormalMessage("game", ready ? "ready" : "cancelReady", {{"name", me}});
  if (!echoes) ready ? UpdateUserReady(me) : UpdateUserCancelReady(me);
}

void MainViewChoicePlayer::SetReadyButton(bool ready) {
  textReady->SetKey(ready ? "取消准备" : "准备");
  // Ready again after a cancel: the checks were passed once, and the lineup is taken at the start.
  buttonReady->on_click.Set(this, [this, ready] { AnnounceReady(!ready); });
}

void MainViewChoicePlayer::UpdateUserReady(const std::string& nickName) {
  const Row row = RowOf(nickName);
  // Heard twice, it would start the game twice.
  if (!row || row->isReady) return;
  row->Ready();
  if (isMe(nickName)) SetReadyButton(true);

  // The game server gives the start signal itself.
  const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame;
  if (!network || OnGameServer() || !MatchManager::IsMasterClientMe()) return;
  if (!std::ranges::all_of(readyInfos, [](const Row& each) { return each->isReady; })) return;
  network->SendNormalMessage("", "gs");
  if (network) network->OnCallBackReceiveData({"gs", {}, NetSender::ThisDevice()});
}

void MainViewChoicePlayer::UpdateUserCancelReady(const std::string& nickName) {
  if (const Row row = RowOf(nickName)) row->WaittingForReady(nickName);
  if (isMe(nickName)) SetReadyButton(false);
  KeepTimeToGetReady();
}

void MainViewChoicePlayer::ReturnToLastPage() {
  GlobalGameManager::LeaveRoom();
  TeamUIBase::ReturnToLastPage();
}

void MainViewChoicePlayer::VtqTip() {
  if (MainViewChoicePlayerDatas::Instance().nameList.size() != 2 ||
      MatchManager::isConnectTimeout())
    return ReturnToLastPage();
  MessageBox::ShowMessageBox(
      {"强退提示", std::to_string(ConstValue::Instance().escapePunishmentTime)}, 2)
      ->SetButtonEvent(1, Bound(this,
                                [this] {
                                  UserGlobalInfo::Instance().setMatchEscapeTime();
                                  ReturnToLastPage();
                                }))
      // The room may end meanwhile, as when the time to get ready runs out.
      ->GoesWith(this);
}

}  // namespace soccer
