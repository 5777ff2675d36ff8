// From everyone pressing "ready" to the clock exchange, in an online match.

#include <algorithm>

#include <google/protobuf/util/json_util.h>

#include "actors/player_behaviour_manager.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "net/global_game_manager.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

// All that a device link can say of whom it has lost.
constexpr char kTheOpponent[] = "对手";

void TellLineup(WndMessaeID id, const WindowArgs& args) {
  ZOR_UIManager::SendMessageToWindow(kLineupWindow, id, args);
}

bool MayStartTheGame(const NetSender& sender) {
  return sender.kind == NetSender::Kind::kServer ||
         sender.Is(MatchManager::MasterClientUserID(), UserGlobalInfo::Instance().myUserId);
}

// A peer's record of more players than a side fields, or too few to play, would be taken onto the
// pitch as it stands.
bool FieldsALegalSide(const protobuf::UserTeamInfo& team) {
  // A free kick match has its own lower limit, but the upper limit is the full match's number in
  // both cases.
  const ConstValue& rules = ConstValue::Instance();
  const int fewest = MatchDatas::IsFreeKickMatch() ? rules.soccer_need_player_num_for_free_kick
                                                   : rules.soccer_need_player_num;
  return team.players_size() >= fewest && team.players_size() <= rules.soccer_need_player_num;
}

bool IsPlayedOverALink(protobuf::ENUM_MATCH_TYPE type) {
  // The last test relies on the order of the enum: every type numbered from
  // ONLINEQuickMatching2User upwards counts as played over a link, so the number given to a new
  // type matters.
  return type == protobuf::FREE_KICKVsRealPeople || type == protobuf::OnlineCUP ||
         type >= protobuf::ONLINEQuickMatching2User;
}

}  // namespace

// Hooks the lineup screen up to the current network and does nothing when there is none. The
// handlers hold no state of their own and reach the lineup through Instance().
void MainViewChoicePlayerDatas::RegistEvent() {
  const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame;
  if (!network) return;
  network->SetOnEventReceiveDada(network,
                                 [](const NetMessage& message) { Instance().OnCommand(message); });
  network->SetOnPublicMessage(network, [](const NetMessage& line) {
    VormDebug::LogWarning("{}说：{}", line.payload.GetOr<std::string>("name", ""), line.command);
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::选择登场球员界面_房间聊天, {line.payload});
  });
  network->SetOnEventLostPlayer(network, [](const std::string& name) {
    // The generic word for a lost opponent is swapped for the stored name, since the window is
    // told of players by name.
    TellLineup(WndMessaeID::选择登场球员界面_玩家退出,
               {name == kTheOpponent ? Instance().oppoName : name});
  });
  network->SetOnEventAddPlayer(network, [](const NetObject& player, int roomId, int64_t, int) {
    MatchDatas::Instance().roomId = roomId;
    TellLineup(WndMessaeID::选择登场球员界面_玩家进入,
               {CommonTool::GetLocalObjectFromNetObject<protobuf::RoomPlayerInfoProtoc>(player)});
  });
}

// Decides whether a sender may act for a named player. A name missing from userIdDict is refused
// even from the server. Other senders must have the user id that belongs to the name.
bool MainViewChoicePlayerDatas::SpeaksFor(const NetSender& sender, const std::string& name) const {
  const auto listed = userIdDict.find(name);
  if (listed == userIdDict.end()) return false;
  // The server speaks for its robots.
  if (sender.kind == NetSender::Kind::kServer) return true;
  const UserGlobalInfo& me = UserGlobalInfo::Instance();
  // For this device's own nickname the local user id is used, not the one listed.
  return sender.Is(name == me.str_myNick ? me.myUserId : listed->second, me.myUserId);
}

// Commands are matched by name and, where it matters, by sender. One that fails its sender check
// in the conditions below falls through to the end and is dropped without a log line, while a
// refused "ready" is logged.
void MainViewChoicePlayerDatas::OnCommand(const NetMessage& message) {
  const std::string& command = message.command;
  if (command == "ready" || command == "cancelReady") {
    const auto name = message.payload.GetOr<std::string>("name", "");
    if (!SpeaksFor(message.sender, name))
      return VormDebug::LogWarning("Refused \"{}\" for {}", command, name);
    TellLineup(command == "ready" ? WndMessaeID::选择登场球员界面_玩家准备
                                  : WndMessaeID::选择登场球员界面_玩家取消准备,
               {name});
  } else if (command == "readyOut" && message.sender.kind == NetSender::Kind::kServer) {
    MessageBox::ShowMessageBox("准备超时");
    ZOR_UIManager::SendMessageToWindow(kMainMenuWindow,
                                       WndMessaeID::WndMessage_主页调用返回按钮事件);
  } else if (command == "gs" && MayStartTheGame(message.sender)) {
    VormDebug::Log("游戏开始");
    // The master has to be settled before the teams are exchanged, because OnAllTeamsPresent asks
    // who it is to decide which side sends its clock.
    if (message.sender.kind == NetSender::Kind::kLinkPeer) TakeLinkPeerAsMaster();
    SendPlayerInfoToOther();
  } else if (command == "umbp") {
    TakeTeamRecord(message);
  } else if (command == "chat") {
    VormDebug::Log("{}说：{}", message.payload.GetOr<std::string>("name", ""),
                   message.payload.GetOr<std::string>("c", ""));
    ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::选择登场球员界面_世界聊天,
                                          {message.payload});
  }
}

// On a device link only the host knows the master at first, and only the master starts the game:
// from then on the others take the host's word on the match. The host has the highest user id.
void MainViewChoicePlayerDatas::TakeLinkPeerAsMaster() {
  // A master that is already known is never replaced.
  if (MatchManager::MasterClientUserID() != 0) return;
  const int me = UserGlobalInfo::Instance().myUserId;
  int host = 0;
  for (const auto& [name, userId] : userIdDict) {
    // This device is left out, since the start came from a peer. With ids 3 (own), 5 and 7 the
    // host is 7. If nobody else is listed, the master stays unset.
    if (userId != me) host = std::max(host, userId);
  }
  if (host != 0) MatchManager::SetMasterClientUserID(host);
}

void MainViewChoicePlayerDatas::SendPlayerInfoToOther() {
  VormDebug::Log("发我的球员信息SendPlayerInfoToOther");
  // Armed before the record goes out, because the other side's record may never arrive. Free kick
  // matches go without it.
  if (!MatchDatas::IsFreeKickMatch()) MatchManager::Instance().ArmStartWatchdog();
  MatchManager::SetIsConnectTimeout(false);
  SendMyUserPlayerInfoToOtherUser();
}

void MainViewChoicePlayerDatas::SendMyUserPlayerInfoToOtherUser() {
  const protobuf::UserTeamInfo team = GetMyUserPlayerInfo()->ToRecord();
  // The JSON text serves only the log line; what is sent is the NetObject made below.
  std::string json;
  (void)google::protobuf::util::MessageToJsonString(team, &json);
  VormDebug::Log("发送我的登场球员信息给其它玩家 {} {} {} {}", team.name(), team.deskid(),
                 team.isredteam(), json);
  const NetObject payload = CommonTool::GetNetObjectFromLocalObject(team);
  const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame;
  network->SendNormalMessage("game", "umbp", payload);
  // On these networks the record is also fed back in locally as a message from this device, so the
  // user's own team is checked and stored by the same path as everybody else's.
  if (network && network->NetWorkType != Enum_NetWorkType::Realtime)
    network->OnCallBackReceiveData({"umbp", payload, NetSender::ThisDevice()});
}

// Checks and stores one side's record, then goes on once every seat is filled. Records may arrive
// in any order: with A and B expected, B's record alone ends at the missing A, and A's record then
// completes the pair.
void MainViewChoicePlayerDatas::TakeTeamRecord(const NetMessage& message) {
  protobuf::UserTeamInfo team;
  try {
    // Decoding throws on a malformed payload. The record is dropped before any shared state has
    // been touched.
    team = CommonTool::GetLocalObjectFromNetObject<protobuf::UserTeamInfo>(message.payload);
  } catch (const DecodeError& error) {
    return VormDebug::LogWarning("Dropped a team record: {}", error.what());
  }
  // SpeaksFor must be asked first: it proves that the name is listed, without which at() would
  // throw. The server is excused from the id comparison, as it also sends for its robots.
  const bool genuine =
      SpeaksFor(message.sender, team.name()) && (message.sender.kind == NetSender::Kind::kServer ||
                                                 team.userid() == userIdDict.at(team.name()));
  if (!genuine || !FieldsALegalSide(team))
    return VormDebug::LogWarning("Refused a team record for {}", team.name());

  AddUserPlayerInfo(MakeShared<UserTeamInfo>(UserTeamInfo::FromRecord(team)));
  VormDebug::Log("收到球员信息,座位号:{} {} {} {} {}", team.deskid(), team.name(), team.userid(),
                 team.isredteam(), team.players_size());

  std::vector<Shared<UserTeamInfo>>& teams = MatchDatas::Instance().listUserPlayerInfo;
  std::vector<Shared<UserTeamInfo>> seated;
  // Gathers the teams in the order of nameList, whatever the order of arrival.
  for (const std::string& name : nameList) {
    const auto found = std::ranges::find(
        teams, name, [](const Shared<UserTeamInfo>& entry) { return entry->name; });
    // Someone's record is still to come, so the list is left as it is until the next one arrives.
    if (found == teams.end()) return;
    seated.push_back(*found);
  }
  // With the opponent gone there is no match to load; the watchdog tells the user.
  if (seated.size() < 2) return;
  // From here the list holds just the seated teams, in seat order. Entries under names no longer
  // in nameList are dropped.
  teams = std::move(seated);
  OnAllTeamsPresent();
}

// Against a robot or in a solo free kick there is nobody to wait for, so loading starts at once.
// Over a link, the side that is not the master opens the clock exchange by sending its local time,
// and the master sends nothing from here.
void MainViewChoicePlayerDatas::OnAllTeamsPresent() {
  MatchManager::Instance().SetMatchState(ENUM_MATCH_STATE::match_not_start);
  PlayerBehaviourManager::CheckHaveInstance();
  const protobuf::ENUM_MATCH_TYPE type = MatchDatas::Instance().matchType;
  VormDebug::Log("比赛模式{}  我是主机吗：{}", static_cast<int>(type),
                 MatchManager::IsMasterClientMe());
  if (type == protobuf::ONLINEVsRobot || type == protobuf::FREE_KICK) {
    InitGameResource();
  } else if (IsPlayedOverALink(type) && !MatchManager::IsMasterClientMe()) {
    PlayerBehaviourManager::SendLocalClientTime();
  }
}

}  // namespace soccer
