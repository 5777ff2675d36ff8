/*
 * Runs the lobby page that lists the server's rooms beside the world chat. Once its opening
 * animation is over, the page makes the realtime back end current, logs in and, in `Listen`,
 * registers its handlers and requests the rooms and the chat so far. Replies come back through
 * `OnMessage`, which rebuilds the list, adds a chat line or opens the line-up. Joins start from a
 * row, a dialog or an invitation, and all end in `OpenLineup` when the room's players arrive.
 */
#include "ui/lobby/rooms/room_list.h"

#include <span>

#include "engine/core/text.h"

#include "foundation/game_preferences.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "net/backends/net_work_realtime.h"
#include "net/global_game_manager.h"
#include "ui/lobby/rooms/chat.h"
#include "ui/lobby/rooms/room_dialogs.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr size_t kMostChatLines = 30;
// All in seconds.
constexpr float kRefreshPause = 3;
constexpr float kJoinPatience = 15;
constexpr float kNoticeTime = 1.5f;

Ref<NetWorkBase> Server() { return GlobalGameManager::Instance().NetForGame; }

void RequestRooms() {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  Server()->SendNormalMessage("room", "getRooms",
                              {{"v", GamePreferences::Instance().ClientVersion},
                               {"ability", user.teamAbility},
                               {"courtLevel", user.mainCourtLevel},
                               {"icon", user.myTeamIcon + "|" + user.myTeamIconFrame}});
}

// Tells the user as well as the caller: with one player it shows a notice for `kNoticeTime` and
// returns false, with two it returns true silently. Callers ask before they open a dialog or send
// a join.
bool checkPlayerCountCanPlay() {
  constexpr int kFewest = 2;
  if (std::ssize(UserGlobalInfo::Instance().userTeamInfo.players) >= kFewest) return true;
  MessageBox::ShowMessageBoxWithoutButton({"球员数量不足", std::to_string(kFewest)}, kNoticeTime);
  return false;
}

// False for a player type that no room has.
bool SetRoomType(ENUM_PLAYER_TYPE players) {
  MatchDatas::Instance().matchPlayerType = players;
  // The two types accepted here match the capacities in `Join`: 2 users give the two-user match
  // type, 4 users the four-user one.
  const bool four_users = players == ENUM_PLAYER_TYPE::玩家2对22球员;
  if (!four_users && players != ENUM_PLAYER_TYPE::玩家1对12球员) return false;
  MatchDatas::SetMatchType(four_users ? protobuf::ONLINERoomCreate4User
                                      : protobuf::ONLINERoomCreate2User);
  return true;
}

Vec3 CentreOf(Ref<Button> button) { return button->GetRect().WorldCenter(); }

// Control and direction characters would garble the row, and no room's name is longer than the
// server allows.
std::string ShownName(std::string_view name) {
  // The limit counts decoded characters, not bytes, so a cut never splits a UTF-8 sequence.
  // Dropped direction marks don't count towards it. For example "a", a line feed, U+202E and "b"
  // come out as "a b".
  std::u32string shown;
  for (const char32_t c : engine::DecodeUtf8(name)) {
    const bool is_control = c < 0x20 || (c >= 0x7f && c < 0xa0);
    const bool is_direction =
        c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    if (is_direction) continue;
    shown.push_back(is_control ? U' ' : c);
    if (std::ssize(shown) == realtime::kLongestRoomName) break;
  }
  return engine::EncodeUtf8(shown);
}

}  // namespace

ENGINE_COMPONENT(ElementRoomInfoItem);

void ElementRoomInfoItem::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, roomInfo, matchType, playerAmount, matchStatus, isPasswordProtected,
                imageLock, enter);
}

void ElementRoomInfoItem::setRoomInfo(const std::string& roomName, int roomId) {
  roomInfo->SetLiteral(fmt::format("{}:{} {}:{}", Localization::GetText("房间ID"), roomId,
                                   Localization::GetText("房间名"), roomName));
}

void ElementRoomInfoItem::setMatchType(int capatity) {
  // Capacity counts users in both teams, the label those on one side: 2 is "1P", 4 is "2P", and
  // other values are shown as unknown.
  const char* kind = capatity == 2 ? "1P" : capatity == 4 ? "2P" : "对战类型未知";
  matchType->SetText(Localization::GetText("对战类型") + ":" + Localization::GetText(kind));
}

void ElementRoomInfoItem::setPlayerAmount(int curr, int max) {
  // The maximum is stored first because `updatePlayerAmount` compares with it, also later, when
  // the server reports only a new count.
  maxPlayerCount = max;
  updatePlayerAmount(curr);
}

void ElementRoomInfoItem::updatePlayerAmount(int curr) {
  // A full room counts as playing: 2 of 2 is shown muted as in a match, 1 of 2 as waiting.
  const bool full = curr == maxPlayerCount;
  playerAmount->SetText(Localization::Format("房间人数", curr, maxPlayerCount));
  matchStatus->SetKey(full ? "房间比赛中" : "房间等待中");
  matchStatus->color = ThemeColor(full ? "muted" : "good");
}

void ElementRoomInfoItem::setIsPasswordProtected(bool have) {
  isPasswordProtected->SetKey(have ? "房间有密码" : "房间无密码");
  imageLock->sprite = Sprite::Named(have ? "icon_lock" : "icon_room");
}

ENGINE_COMPONENT(MainViewRoomList);

void MainViewRoomList::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, roomList, createRoom, searchRoom, refreshRoom, chatList, if_message,
                buttonSendMessage, goDelaySendButton, textCountdownDelaySend);
}

void MainViewRoomList::OnCreate() {
  PagePanelBase::OnCreate();
  ActiveAnimRoot();
  SetWhenDestroyIsImmediate(true);
  roomList->loading = true;
  createRoom->on_click.Add(this, [this] {
    if (checkPlayerCountCanPlay()) DialogPopCreateRoomItem::ShowCreateRoom(CentreOf(createRoom));
  });
  searchRoom->on_click.Add(this, [this] {
    if (checkPlayerCountCanPlay()) DialogPopSearchRoomItem::ShowPopSearchRoom(CentreOf(searchRoom));
  });
  refreshRoom->on_click.Add(this, [this] { Start(Refresh()); });
  buttonSendMessage->on_click.Add(this, &MainViewRoomList::SendChatLine);
  if_message->on_submit.Add(this, [this](const std::string&) { SendChatLine(); });
}

void MainViewRoomList::OnAnimComplete() {
  // After a match the page can come back with any back end current.
  GlobalGameManager::SetCurrentGameNetWork(NetWorkRealtime::Instance());
  // Registered before `Init`, so that the indicator can already be closed while the connection is
  // being made. The other handlers wait for `Listen`, after login.
  GlobalGameManager::registerNetworkCommonEvent(Bound(this, &MainViewRoomList::CloseIndicator));
  Server()->Init(Bound(this, &MainViewRoomList::Listen));
}

// The rooms come later, and may be none: making one is always there.
void MainViewRoomList::OnSelect() { DefaultSelect(createRoom); }

void MainViewRoomList::Listen() {
  GlobalGameManager::registerErrorHandler(Bound(this, &MainViewRoomList::CloseIndicator));
  const Ref<NetWorkBase> server = Server();
  server->SetOnEventReceiveDada(this, [this](const NetMessage& message) { OnMessage(message); });
  server->SetOnEventAddPlayer(this, OnRoomJoined);
  server->SetOnRoomPlayerCountChange(this, [this](const std::string& name, int users) {
    // The event may name a room that the last listing didn't contain; it is then ignored until the
    // next refresh.
    if (const auto row = roomsDict.find(name); row != roomsDict.end())
      row->second->updatePlayerAmount(users);
  });
  server->SetOnEventInviteReceived(this, [this](const NetObject& from) { OnInvitation(from); });
  RequestRooms();
  // The lines said before the page opened, or while the user was in a room, are the server's to
  // tell: they come again in order, in place of what the page holds.
  chatList->Clear();
  // The deque refers to the rows just cleared, so both are emptied together. Otherwise
  // `AppendChatLine` would later trim rows that are no longer in the list.
  listChatElement.clear();
  server->SendNormalMessage("room", "getchat");
}

void MainViewRoomList::ReturnToLastPage() {
  GlobalGameManager::LeaveRoom();
  PagePanelBase::ReturnToLastPage();
}

void MainViewRoomList::OnMessage(const NetMessage& message) {
  // Chat is accepted from any sender. The messages below replace the list or change the page, so
  // they must come from the server.
  if (message.command == "chat") return AppendChatLine(message.payload);
  if (message.sender.kind != NetSender::Kind::kServer) return;
  if (message.command == "getRooms") {
    ShowRooms(message.payload.Get<NetArray>("gt"));
  } else if (message.command == "api") {
    OpenLineup(message.payload);
  }
}

void MainViewRoomList::CloseIndicator() {
  roomList->loading = false;
  // Several events can end the same wait. The member is emptied before the box is destroyed, so a
  // repeated or nested call finds null and does nothing.
  if (const Ref<MessageBox> box = std::exchange(mb_indicate, nullptr)) box->DestroyWindow();
}

Sequence MainViewRoomList::Refresh() {
  // Runs as a sequence: the button stays off for `kRefreshPause` whether or not the answer has
  // come, which limits how often the user can ask.
  refreshRoom->interactable = false;
  // All of `Listen`: the first connection may have failed before it ran.
  Server()->Init(Bound(this, &MainViewRoomList::Listen));
  co_await Seconds(kRefreshPause);
  refreshRoom->interactable = true;
}

void MainViewRoomList::ShowRooms(const NetArray& rooms) {
  enum Column { kName, kId, kCapacity, kUsers, kHasPassword, kColumns };
  CloseIndicator();
  roomList->Clear();
  roomsDict.clear();
  // The server lists no more, and a list of thousands would hold the game for minutes.
  if (rooms.size() > realtime::kMostRoomsListed) {
    VormDebug::LogWarning("The server listed {} rooms; the first {} are shown", rooms.size(),
                          realtime::kMostRoomsListed);
  }
  for (const NetValue& value :
       std::span(rooms).first(std::min(rooms.size(), realtime::kMostRoomsListed))) {
    const NetArray& room = value.As<NetArray>();
    // The values are read by position, so a short row has to be refused before it is indexed. A
    // row of "Fun", 12, 2, 1, false becomes room 12, "1P", with 1 of 2 users and no password.
    // Values after the fifth are ignored.
    if (room.size() < kColumns) throw DecodeError("A room lacks values");
    const std::string& name = room[kName].As<std::string>();
    const int id = room[kId].As<int>();
    const int capacity = room[kCapacity].As<int>();
    const bool has_password = room[kHasPassword].As<bool>();

    const auto row = roomList->Add<ElementRoomInfoItem>("NotToBundle/UI/Elements/UIRoomInfo");
    row->setRoomInfo(ShownName(name), id);
    row->setMatchType(capacity);
    row->setPlayerAmount(room[kUsers].As<int>(), capacity);
    row->setIsPasswordProtected(has_password);
    row->enter->on_click.Add(this, [=, this] { Join(id, capacity, has_password); });
    // The key is the name as the server sent it, not the cleaned one on the row, because count
    // changes are looked up by the server's name.
    roomsDict[name] = row;
  }
}

void MainViewRoomList::Join(int id, int capacity, bool has_password) {
  if (!checkPlayerCountCanPlay()) return;
  if (capacity == 2) SetRoomType(ENUM_PLAYER_TYPE::玩家1对12球员);
  if (capacity == 4) SetRoomType(ENUM_PLAYER_TYPE::玩家2对22球员);
  // The password dialog sends its own join request, so no indicator is opened here. `setRoomId`
  // can follow the opening because the id is read only on confirming.
  if (has_password)
    return DialogPopPasswordItem::ShowPopPassword(CentreOf(searchRoom))->setRoomId(id);
  mb_indicate = MessageBox::ShowIndicate(kJoinPatience);
  Server()->SendJoinRoomRequest(id);
}

void MainViewRoomList::OnInvitation(const NetObject& invitation) {
  const auto players = static_cast<ENUM_PLAYER_TYPE>(invitation.Get<int>("type"));
  const int room = invitation.Get<int>("roomId");
  const std::string password = invitation.Get<std::string>("pwd");
  // Only the name goes through `Literal`; the colour tags are put round it afterwards and so
  // remain markup.
  const std::string host = Literal(invitation.Get<std::string>("name"));
  MessageBox::ShowMessageBox({"收到邀请", "<color='red'>" + host + "</color>"}, 2)
      ->SetButtonName(1, "LOBBY_ACCEPT")
      ->SetButtonName(2, "LOBBY_DECLINE")
      ->SetButtonEvent(1, Bound(this, [=] {
                         // The lottery mode is provisional: `OpenLineup` sets the room's real one.
                         // The password came with the invitation, so the user isn't asked for it.
                         if (SetRoomType(players)) MatchDatas::SetMatchIsLotteryMode(true);
                         Server()->SendJoinRoomRequest(room, password);
                       }));
}

void MainViewRoomList::OpenLineup(const NetObject& reply) {
  CloseIndicator();
  const auto room = CommonTool::GetLocalObjectFromNetObject<protobuf::RoomPlayers>(reply);
  MainViewChoicePlayerDatas& lineup = MainViewChoicePlayerDatas::Instance();
  // The reply holds the whole room, so the line-up is rebuilt from nothing; users from an earlier
  // reply would otherwise stay in it.
  lineup.Clear();
  for (const protobuf::RoomPlayerInfoProtoc& user : room.infos()) {
    lineup.addPlayer(user.nickname(), user.isredteam(), user.isready(), user.teamability(),
                     user.courtlevel(), user.userid(), "0", "0");
    // The master client is taken from the team that isn't red.
    if (!user.isredteam()) MatchManager::SetMasterClientUserID(user.userid());
  }
  MatchDatas::SetMatchIsLotteryMode(room.islottery());
  ShowSubPageWithAnim(kLineupWindow);
}

void MainViewRoomList::SendChatLine() {
  // The button and the field's submit both lead here, so the pause is checked here as well as
  // shown on the button. Empty text is dropped without starting a pause.
  if (if_message->GetText().empty() || WorldChatPaused(goDelaySendButton, chatList->GetObject()))
    return;
  Server()->SendNormalMessage("room", "chat", {{"c", if_message->GetText()}});
  if_message->SetText("");
  Start(WorldChatPause(buttonSendMessage, goDelaySendButton, textCountdownDelaySend));
}

void MainViewRoomList::AppendChatLine(const NetObject& line) {
  const ChatLine said(line);
  const auto row =
      chatList->Add<ElementRoomChatElementItem>("NotToBundle/UI/Elements/UIRoomChatInfo");
  row->Init(said.name, said.userId, said.content);
  row->ActiveButton();
  listChatElement.push_back(row);
  // Each call adds one line, so removing one is enough: the 31st line pushes out the oldest and 30
  // remain. The row is destroyed before the pop, while `front` still refers to it.
  if (listChatElement.size() > kMostChatLines) {
    DestroyNow(listChatElement.front()->GetObject());
    listChatElement.pop_front();
  }
  chatList->ScrollToEnd();
}

}  // namespace soccer
