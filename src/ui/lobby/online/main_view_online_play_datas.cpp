#include "ui/lobby/online/main_view_online_play_datas.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "net/backends/net_work_peer_link.h"
#include "net/backends/net_work_realtime.h"
#include "net/global_game_manager.h"
#include "ui/lobby/quick_match.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using CommonTool::GetLocalObjectFromNetObject, CommonTool::GetNetObjectFromLocalObject;
using Participant = protobuf::RoomPlayerInfoProtoc;

constexpr int kMostUsersInQueueRequest = 4;

MainViewChoicePlayerDatas& Lineup() { return MainViewChoicePlayerDatas::Instance(); }

void StopSearchTimer() { SendToMainMenu(WndMessaeID::WndMessage_主页匹配取消); }

bool IsDeviceLink(Enum_NetWorkType type) {
  using enum Enum_NetWorkType;
  return type == GameCenter || type == GooglePlay || type == BlueTooth || type == LocalWireless;
}

// `badge` is "icon|frame"; anything else gives the default one.
void Seat(const Participant& user, const std::string& badge = "") {
  const bool valid = std::ranges::count(badge, '|') == 1;
  const size_t bar = badge.find('|');
  Lineup().addPlayer(user.nickname(), user.isredteam(), false, user.teamability(),
                     user.courtlevel(), user.userid(), valid ? badge.substr(0, bar) : "0",
                     valid ? badge.substr(bar + 1) : "0");
}

int64_t HostIdIn(const std::string& decimal) {
  int64_t id = 0;
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), id);
  return id;
}

// The opponent may accept and get ready while this user still looks at the match-found box.
void NoteEarlyReadiness(const NetMessage& message) {
  const auto user = Lineup().userIdDict.find(message.payload.GetOr<std::string>("name", ""));
  if (user != Lineup().userIdDict.end() &&
      message.sender.Is(user->second, UserGlobalInfo::Instance().myUserId))
    Lineup().readyTeamDict[user->first] = message.command == "ready";
}

constexpr char kUnseatableRoom[] = "match_room_unseatable";
constexpr char kSearchCutOff[] = "search_cut_off";

bool AreAllDifferent(const std::vector<Participant>& users) {
  std::set<int> ids;
  std::set<std::string> names;
  return std::ranges::all_of(users, [&](const Participant& user) {
    return ids.insert(user.userid()).second && names.insert(user.nickname()).second;
  });
}

void AcceptMatch() {
  if (!IsDesktopEdition()) ZOR_UIManager::DestroyAllNormalWindowsButMainPage();
  QuickMatch::SetPlayersASide(GlobalGameSettings::ONLINEingPlayerNum());
  // The user may have gone on to any page during the search.
  OpenFromFrontPage(MatchDatas::IsFreeKickMatch() ? PageKeys::kFreeKickStart : kLineupWindow);
}

}  // namespace

void MainViewOnlinePlayDatas::RegistEvent(int minUserCount, int maxUserCount,
                                          Ref<NetWorkBase> network) {
  network_ = network;
  min_users_ = minUserCount;
  match_type_ = MatchDatas::Instance().matchType;
  prop_mode_ = MatchDatas::Instance().isLotteryMode;
  GlobalGameManager::registerNetworkCommonEvent(Bound(this, &MainViewOnlinePlayDatas::EndSearch));
  // A search that the server cuts off is told of; one that the game ended itself, or whose cause
  // has been told already, is not.
  const Ref<NetWorkBase> current = GlobalGameManager::Instance().NetForGame;
  current->SetOnConnectLost(current, Bound(this, &MainViewOnlinePlayDatas::OnConnectionLost));
  if (IsDeviceLink(network->NetWorkType)) {
    ListenToLink();
    network->SendMessageFindPlayer(minUserCount, maxUserCount);
  }
  if (network) network->Init(Bound(this, &MainViewOnlinePlayDatas::ListenToServer));
}

void MainViewOnlinePlayDatas::ExecuteToChoicePlayer() {
  EndSearch();
  PlayUiSound(ENUM_AUDIO_KEY::观众欢呼射失2);
  mb_indicate = MessageBox::ShowMessageBox("匹配到玩家", 2)
                    ->SetButtonName(1, "LOBBY_ACCEPT")
                    ->SetButtonName(2, "LOBBY_DECLINE")
                    ->SetButtonEvent(1, AcceptMatch)
                    ->SetButtonEvent(2, Bound(this, &MainViewOnlinePlayDatas::DeclineMatch));
}

void MainViewOnlinePlayDatas::DeclineMatch() {
  has_declined_ = true;
  UserGlobalInfo::Instance().setMatchEscapeTime();
  GlobalGameManager::LeaveRoom();
}

void MainViewOnlinePlayDatas::CancelSearch(Ref<NetWorkBase> network) {
  is_searching_ = false;
  if (network) network->SendNormalMessage("room", "match1v1Cancel");
}

void MainViewOnlinePlayDatas::EndSearch() {
  is_searching_ = false;
  StopSearchTimer();
}

void MainViewOnlinePlayDatas::CloseMatchFoundBox() {
  if (mb_indicate) mb_indicate->DestoryItSelfNow();
}

// The game server.

void MainViewOnlinePlayDatas::ListenToServer() {
  // The user may have chosen another kind of match while the login was under way.
  if (GlobalGameManager::Instance().NetForGame != network_) return;
  isEnterChoicePlayer = false;
  GlobalGameManager::registerErrorHandler(Bound(this, &MainViewOnlinePlayDatas::EndSearch));
  network_->SetOnEventAddPlayer(this, [](const NetObject&, int room_id, int64_t, int) {
    MatchDatas::Instance().roomId = room_id;
  });
  network_->SetOnEventLostPlayer(this, [this](const std::string&) { OnOpponentLeft(); });
  network_->SetOnEventReceiveDada(this,
                                  [this](const NetMessage& message) { OnServerMessage(message); });
  if (const auto server = network_.As<NetWorkRealtime>())
    server->OnEventRefused.Set(this, [this](int) { OnRefused(); });
  EnterQueue();
}

void MainViewOnlinePlayDatas::EnterQueue() {
  has_declined_ = false;
  MatchDatas::SetMatchType(match_type_);
  MatchDatas::SetMatchIsLotteryMode(prop_mode_);
  is_searching_ = true;
  network_->SendMessageFindPlayerWithWinRate(min_users_, kMostUsersInQueueRequest);
}

void MainViewOnlinePlayDatas::OnServerMessage(const NetMessage& message) {
  const std::string& command = message.command;
  if (command == "ready" || command == "cancelReady") return NoteEarlyReadiness(message);
  if (message.sender.kind != NetSender::Kind::kServer) return;
  if (!is_searching_) return;
  if (command == "match1v1") {
    OnQueued(message.payload);
  } else if (command == "mpc") {
    queuePlayerNum = message.payload.Get<int>("num");
  } else if (command == "matchfail") {
    EndSearch();
    MessageBox::ShowMessageBox("匹配失败");
  } else if (command == "api" && !std::exchange(isEnterChoicePlayer, true)) {
    TakeServerRoom(GetLocalObjectFromNetObject<protobuf::RoomPlayers>(message.payload));
  }
}

void MainViewOnlinePlayDatas::OnQueued(const NetObject& reply) {
  isEnterChoicePlayer = false;
  SendToMainMenu(WndMessaeID::WndMessage_主页匹配进入);
  MatchManager::SetAiLevel(static_cast<ENUM_GAMEDIFICULT>(reply.Get<int>("lv")));
  queuePlayerNum = reply.Get<int>("size");
  // Of any two who are paired, exactly one is told an odd size, and hosts the peer link.
  if (queuePlayerNum % 2 == 0) {
    GlobalGameManager::SetCurrentGameP2PNetWork(NetWorkPeerLinkClient::Instance());
    return;
  }
  const auto host = GlobalGameManager::SetCurrentGameP2PNetWork(NetWorkPeerLinkServer::Instance());
  network_->SendNormalMessage("room", "umhi", {{"hostId", host->uniqueId}});
}

void MainViewOnlinePlayDatas::TakeServerRoom(const protobuf::RoomPlayers& room) {
  // A room that does not seat this user once beside someone else holds no match that could start:
  // the line-up would wait for ever.
  const std::vector<Participant> users(room.infos().begin(), room.infos().end());
  const int me = UserGlobalInfo::Instance().myUserId;
  if (users.size() < 2 || !AreAllDifferent(users) ||
      std::ranges::count(users, me, &Participant::userid) != 1) {
    VormDebug::LogWarning("A room of {} users that cannot seat this one", users.size());
    GlobalGameManager::LeaveRoom();
    EndSearch();
    MessageBox::ShowMessageBox(kUnseatableRoom);
    return;
  }
  Lineup().SetOpponentTeamInfo(nullptr);
  int64_t host_id = 0;
  for (const Participant& user : room.infos()) {
    Seat(user, user.icon());
    if (!user.isredteam()) MatchManager::SetMasterClientUserID(user.userid());
    if (!user.ip().empty()) host_id = HostIdIn(user.ip());
  }
  const Ref<NetWorkBase> link = GlobalGameManager::Instance().P2PNetForGame;
  if (link && host_id != 0) link->SendJoinRoomRequest(host_id);
  if (std::ranges::any_of(room.infos(), &Participant::isrobot)) {
    MatchDatas::SetMatchType(match_type_ == protobuf::FREE_KICKVsRealPeople
                                 ? protobuf::FREE_KICK
                                 : protobuf::ONLINEVsRobot);
    MatchManager::SetMasterClientUserID(UserGlobalInfo::Instance().myUserId);
  }
  ExecuteToChoicePlayer();
}

// While the search waits, the server hears only of the search from this user: whatever it refuses
// ends it, as the user's own cancel would, since no answer is coming.
void MainViewOnlinePlayDatas::OnRefused() {
  if (!is_searching_ || isEnterChoicePlayer) return;
  GlobalGameManager::LeaveRoom();
  CancelSearch(network_);
  EndSearch();
}

void MainViewOnlinePlayDatas::OnConnectionLost() {
  const auto server = GlobalGameManager::Instance().NetForGame.As<NetWorkRealtime>();
  if (is_searching_ && server && server->WasClosedByServer())
    MessageBox::ShowMessageBox(kSearchCutOff);
  EndSearch();
}

void MainViewOnlinePlayDatas::OnOpponentLeft() {
  // Both may decline at once; the news of the other one's leaving then finds a room that this user
  // has already left, and a search offered on it would pass over his penalty.
  if (has_declined_) return;
  CloseMatchFoundBox();
  GlobalGameManager::LeaveRoom();
  MessageBox::ShowMessageBox("对手已退出重新匹配")
      ->SetButtonEvent(1, Bound(this, &MainViewOnlinePlayDatas::EnterQueue));
}

// Device links.

void MainViewOnlinePlayDatas::ListenToLink() {
  isEnterChoicePlayer = false;
  // A master left from an earlier match would make a joining device take itself for the host.
  MatchManager::SetMasterClientUserID(0);
  Lineup().listPlayerInfo.clear();
  network_->SetUserCount(0);
  network_->SetOnEventReceiveDada(this,
                                  [this](const NetMessage& message) { OnLinkMessage(message); });
  network_->SetOnEventMatchStarted(this, [this](const std::string&) { OnLinkUp(); });
  network_->SetOnEventLostPlayer(this, [this](const std::string&) { OnLinkLost(); });
}

void MainViewOnlinePlayDatas::OnLinkUp() {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  Participant me;
  me.set_nickname(user.str_myNick);
  me.set_userid(user.myUserId);
  me.set_teamability(user.teamAbility);
  me.set_courtlevel(user.mainCourtLevel);
  // First, so that it cannot be overtaken by the room that this record may complete.
  network_->SendNormalMessage("", "playerJoin", GetNetObjectFromLocalObject(me));
  AddPlayerToList(me);
}

void MainViewOnlinePlayDatas::OnLinkMessage(const NetMessage& message) try {
  if (message.command == "ready" || message.command == "cancelReady")
    return NoteEarlyReadiness(message);
  if (isEnterChoicePlayer) return;
  if (message.command == "playerJoin") {
    AddPlayerToList(GetLocalObjectFromNetObject<Participant>(message.payload));
  } else if (message.command == "api") {
    TakeLinkRoom(GetLocalObjectFromNetObject<protobuf::RoomPlayers>(message.payload));
  }
} catch (const DecodeError& error) {
  VormDebug::LogWarning("Dropped \"{}\": {}", message.command, error.what());
}

void MainViewOnlinePlayDatas::AddPlayerToList(const Participant& record) {
  std::vector<Participant>& users = Lineup().listPlayerInfo;
  users.push_back(record);
  if (std::ssize(users) != network_->userCount) return;
  if (!AreAllDifferent(users)) return RefuseLink();
  for (size_t seat = 0; seat < users.size(); ++seat) users[seat].set_isredteam(seat % 2 == 0);

  // Only the host names the master here; the other device learns it when the host starts the game.
  const int host = std::ranges::max_element(users, {}, &Participant::userid)->userid();
  if (host != UserGlobalInfo::Instance().myUserId) return;
  MatchManager::SetMasterClientUserID(host);
  HostLinkRoom();
}

void MainViewOnlinePlayDatas::HostLinkRoom() {
  protobuf::RoomPlayers room;
  room.set_islottery(GlobalGameSettings::QuickGameChoiceMode() == 1);
  for (const Participant& user : Lineup().listPlayerInfo) *room.add_infos() = user;
  network_->SendNormalMessage("", "api", GetNetObjectFromLocalObject(room));
  TakeLinkRoom(room);
}

void MainViewOnlinePlayDatas::TakeLinkRoom(const protobuf::RoomPlayers& room) {
  std::vector<Participant>& users = Lineup().listPlayerInfo;
  const auto same_user = [](const Participant& a, const Participant& b) {
    return a.userid() == b.userid() && a.nickname() == b.nickname();
  };
  if (std::ssize(users) != network_->userCount ||
      !std::ranges::is_permutation(room.infos(), users, same_user))
    return VormDebug::LogWarning("Refused a room of other users than the link's");

  isEnterChoicePlayer = true;
  // Each device has listed itself first; the host's seats are the ones that count.
  users.assign(room.infos().begin(), room.infos().end());
  MatchDatas::SetMatchIsLotteryMode(room.islottery());
  for (const Participant& user : room.infos()) Seat(user);
  ExecuteToChoicePlayer();
}

// The link stays until the box closes, so that the other device learns the reason too.
void MainViewOnlinePlayDatas::RefuseLink() {
  isEnterChoicePlayer = true;
  network_->OnEventLostPlayer.Clear();
  MessageBox::ShowMessageBox("LOBBY_SAME_USER")->SetButtonEvent(1, GlobalGameManager::LeaveRoom);
}

void MainViewOnlinePlayDatas::OnLinkLost() {
  CloseMatchFoundBox();
  GlobalGameManager::LeaveRoom();
  MessageBox::ShowMessageBox("LOBBY_OPPONENT_LEFT");
}

}  // namespace soccer
