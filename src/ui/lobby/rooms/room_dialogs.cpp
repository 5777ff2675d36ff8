/*
 * Runs the dialogs that create a room, find one by number, or ask for a room's password. Each one
 * sends its request through the current back end, and the add-player event that answers it arrives
 * at the handler set in `RoomDialog::InitWindow`. That handler records the room through
 * `OnRoomJoined`, closes the dialog and asks for the room's players, whose arrival makes the list
 * page open the line-up.
 */
#include "ui/lobby/rooms/room_dialogs.h"

#include <charconv>

#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "net/backends/net_work_peer_link.h"
#include "net/global_game_manager.h"
#include "ui/lobby/online/matching_dialogs.h"
#include "ui/lobby/quick_match.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Agrees with the two-user match type that `RequestRoom` and `OnRoomJoined` set; the room list
// shows this capacity as "1P".
constexpr int kUsersInARoom = 2;

Ref<NetWorkBase> Server() { return GlobalGameManager::Instance().NetForGame; }

}  // namespace

void OnRoomJoined(const NetObject&, int roomId, int64_t hostId, int playersASide) {
  MatchDatas::Instance().roomId = roomId;
  const Ref<NetWorkBase> link = GlobalGameManager::Instance().P2PNetForGame;
  // The creator sent his own link's id as `hostId`, so getting it back marks the room as his. With
  // host 7, a user whose link has id 7 asks for nothing, while one with another id or no link
  // sends host 7 a join request. A `hostId` of 0 never leads to a request.
  const bool is_own_room = link && link->uniqueId == hostId;
  if (hostId != 0 && !is_own_room) {
    GlobalGameManager::SetCurrentGameP2PNetWork(NetWorkPeerLinkClient::Instance())
        ->SendJoinRoomRequest(hostId);
  }
  if (!QuickMatch::SetPlayersASide(playersASide)) return;
  MatchDatas::SetMatchType(protobuf::ONLINERoomCreate2User);
  MatchDatas::SetMatchIsLotteryMode(true);
}

// The handler outlives the dialog: after a cancelled one the list's own joins come here too. The
// creator comes through it as well: his own room needs no link to join, the sizes are those he
// asked for, and the room's players, which follow, bring its mode.
void RoomDialog::InitWindow(const WindowArg&) {
  Server()->SetOnEventAddPlayer(
      Server(), [dialog = Ref(this)](const NetObject& player, int room, int64_t host, int side) {
        // The match data is set before the players are asked for, because their reply opens the
        // line-up and replaces the provisional lottery mode.
        OnRoomJoined(player, room, host, side);
        if (dialog) dialog->ShowDestroyAnim();
        Server()->SendNormalMessage("game", "api");
      });
}

void RoomDialog::Join(int roomId, const std::string& password) {
  // Both arguments are captured by value: the login may finish after the caller's password string
  // has changed or gone.
  Server()->Init(Bound(this, [=] { Server()->SendJoinRoomRequest(roomId, password); }));
}

ENGINE_COMPONENT(DialogPopCreateRoomItem);

Ref<DialogPopCreateRoomItem> DialogPopCreateRoomItem::ShowCreateRoom(Vec3 worldFrom) {
  return Open<DialogPopCreateRoomItem>("NotToBundle/UI/Pop/PopCreateRoom", worldFrom);
}

void DialogPopCreateRoomItem::DescribeFields(FieldList& fields) {
  RoomDialog::DescribeFields(fields);
  ENGINE_FIELDS(fields, tgNormal, tgLottery, tgUserPassword, roomName, password, create);
}

void DialogPopCreateRoomItem::OnCreate() {
  RoomDialog::OnCreate();
  roomName->SetText(UserGlobalInfo::Instance().str_myNick);
  BindModeToggles(tgNormal, tgLottery);
  // `RequestRoom` sends the password text without looking at this toggle, so switching it off has
  // to empty the field; otherwise the room would still be locked with the old text.
  tgUserPassword->on_change.Add(this, [this](bool on) {
    password->interactable = on;
    if (!on) password->SetText("");
  });
  create->on_click.Add(
      this, [this] { Server()->Init(Bound(this, &DialogPopCreateRoomItem::RequestRoom)); });
}

// The name is filled in already, so the keys start on the way on.
void DialogPopCreateRoomItem::OnSelect() { DefaultSelect(create); }

void DialogPopCreateRoomItem::RequestRoom() {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  const int side = GlobalGameSettings::ONLINEingPlayerNum();
  // With five a side, a user who owns four players gets the notice, and nothing is sent or changed
  // on the link.
  if (QuickMatch::SetPlayersASide(side) && std::ssize(user.myPlayerDict) < side) {
    MessageBox::ShowMessageBox({"球员数量不足", std::to_string(side)});
    return;
  }
  // The link is chosen before the message is built, since the message carries its `uniqueId` for
  // guests to connect to.
  const auto host = GlobalGameManager::SetCurrentGameP2PNetWork(NetWorkPeerLinkServer::Instance());
  const bool with_props = GlobalGameSettings::QuickGameChoiceMode() == 1;
  MatchDatas::SetMatchType(protobuf::ONLINERoomCreate2User);
  MatchDatas::SetMatchIsLotteryMode(with_props);
  Server()->SendNormalMessage(
      "room", "createRoom",
      {{"roomName", roomName->GetText().empty() ? user.str_myNick : roomName->GetText()},
       {"pwd", password->GetText()},
       {"pn", side},
       {"maxUser", kUsersInARoom},
       {"hostId", host->uniqueId},
       {"isLottery", with_props}});
}

ENGINE_COMPONENT(DialogPopSearchRoomItem);

Ref<DialogPopSearchRoomItem> DialogPopSearchRoomItem::ShowPopSearchRoom(Vec3 worldFrom) {
  return Open<DialogPopSearchRoomItem>("NotToBundle/UI/Pop/PopSearchRoom", worldFrom);
}

void DialogPopSearchRoomItem::DescribeFields(FieldList& fields) {
  RoomDialog::DescribeFields(fields);
  ENGINE_FIELDS(fields, roomNumber, roomPassword, search, tips);
}

void DialogPopSearchRoomItem::OnCreate() {
  RoomDialog::OnCreate();
  search->on_click.Add(this, &DialogPopSearchRoomItem::Search);
}

// There is nothing to do here before the number is typed, and typing goes into the field.
void DialogPopSearchRoomItem::OnSelect() {
  if (IsDesktopEdition()) DefaultSelect(roomNumber);
}

void DialogPopSearchRoomItem::Search() {
  const std::string& digits = roomNumber->GetText();
  int number = 0;
  // Empty text, a leading letter and a number too large for `int` all give an error code, so they
  // show the tip and send nothing. "4711" goes on as 4711.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
    return tips->SetKey("输入房号");
  Join(number, roomPassword->GetText());
}

ENGINE_COMPONENT(DialogPopPasswordItem);

Ref<DialogPopPasswordItem> DialogPopPasswordItem::ShowPopPassword(Vec3 worldFrom) {
  return Open<DialogPopPasswordItem>("NotToBundle/UI/Pop/PopPassword", worldFrom);
}

void DialogPopPasswordItem::DescribeFields(FieldList& fields) {
  RoomDialog::DescribeFields(fields);
  ENGINE_FIELDS(fields, password, confirm, tips);
}

void DialogPopPasswordItem::OnCreate() {
  RoomDialog::OnCreate();
  confirm->on_click.Add(this, &DialogPopPasswordItem::Confirm);
  password->on_submit.Add(this, [this](const std::string&) { Confirm(); });
}

void DialogPopPasswordItem::OnSelect() {
  if (IsDesktopEdition()) DefaultSelect(password);
}

// Reached from both the button and the field's submit. `roomId` must have been set by then; the
// room list does so right after it opens the dialog.
void DialogPopPasswordItem::Confirm() {
  password->GetText().empty() ? tips->SetKey("输入密码") : Join(roomId, password->GetText());
}

}  // namespace soccer
