/*
 * Runs the connection to the game server as a state machine and turns what the server says into
 * the game's events. A step early in the frame polls the client, which queues reports; the fixed
 * update reads them, and they drive `Enter` from connection through login to readiness. `Enter`
 * does the work of each state: it makes or drops the client, sets the deadlines and calls the
 * listeners. `isInitFinished` is the gate for sending, open from a finished login until the loss
 * is read. After a loss, `Init` has to be called again, and it builds a new client.
 */
#include "net/backends/net_work_realtime.h"

#include "engine/canvas/text/markup.h"
#include "engine/scene/scene.h"
#include "foundation/game_preferences.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "net/backends/net_dump.h"
#include "net/backends/realtime_client.h"
#include "net/servercalls/game_url.h"
#include "net/servercalls/match_calls.h"
#include "proto/room.pb.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

using Status = NetWorkRealtime::NETWORK_STAUS;

// All in seconds.
constexpr float kConnectLimit = 30;
constexpr float kLagInterval = 5;
// The check begins after the login and then repeats every 2 seconds, so a silence is noticed up to
// about 2 seconds after it passes the limit.
constexpr float kFirstHeartbeatCheck = 5, kHeartbeatCheckInterval = 2;
// With a lag probe every 5 seconds, some 12 answers in a row must fail to come before the line
// counts as dead.
constexpr float kLongestSilence = 60;

constexpr char kAnswerTooLong[] = "server_answer_too_large";
constexpr char kLoginIncomplete[] = "realtime_login_incomplete";

engine::PerRuntime<bool> is_line_serviced;

// A code without a text of its own falls back to the server's message.
std::string CreationErrorText(int code, const std::string& message) {
  if (code == realtime::kRoomNameTaken) return "房间名重复";
  if (code == realtime::kZoneFull || code == realtime::kTooManyOwnRooms) return "创建达上限";
  return message;
}

std::string JoinErrorText(int code, const std::string& message) {
  switch (code) {
    case realtime::kAlreadyJoined:
      return "房间已进入";
    case realtime::kRoomFull:
      return "房间已满";
    case realtime::kWrongPassword:
      return "房间密码错误";
    case realtime::kNoSuchRoom:
      return "错误的房间";
    case realtime::kRoomLocked:
      return "房间已锁定";
    default:
      return message;
  }
}

void ShowRefusal(const NetObject& error) {
  const int code = error.Get<int>("code");
  MessageBox::Content content = std::to_string(code);
  // Only these codes come with a value to fill in, so `params` is read for them alone and other
  // refusals may lack it. An empty list still adds an empty string.
  const bool has_placeholder = code == realtime::kRoomIsGone || code == realtime::kRatingTooLow ||
                               code == realtime::kUserUnavailable ||
                               code == realtime::kWrongRoomSize || code == realtime::kTextTooLong;
  if (has_placeholder) {
    const NetTexts& values = error.Get<NetTexts>("params");
    content.push_back(values.empty() ? "" : engine::Literal(values.front()));
  }
  const Ref<MessageBox> box = MessageBox::ShowMessageBox(content, 1);
  // Only a room that is gone gives the button a further effect: it sends the main menu its return
  // event.
  if (code != realtime::kRoomIsGone) return;
  box->SetButtonEvent(1, [] {
    ZOR_UIManager::SendMessageToWindow(kMainMenuWindow,
                                       WndMessaeID::WndMessage_主页调用返回按钮事件);
  });
}

NetMessage MessageIn(const NetObject& frame) {
  // A frame without `from`, or with 0 there, counts as the server's own; any other number names
  // the user who sent it.
  const int user = frame.GetOr("from", 0);
  return {frame.Get<std::string>("c"), frame.Get<NetObject>("p"),
          user != 0 ? NetSender::User(user) : NetSender::Server()};
}

void LogExtensionResponse(const NetMessage& message) {
  // Tested first because both dumps are built before the logger is called, which would cost time
  // on every message even with this log hidden.
  if (!VormDebug::IsShown(DebugFilterType::TCPGET)) return;
  const NetValue* record = message.payload.Find(CommonTool::kRecordKey);
  VormDebug::Log(DebugFilterType::TCPGET, "收到服务端扩展消息\nCmd:{}\nobj:{}\nParams:{}\n",
                 message.command, Dump(message.payload),
                 record ? HexDump(record->As<NetBytes>().data) : "null");
}

}  // namespace

NetWorkRealtime& NetWorkRealtime::Instance() {
  // Asked before the instance is made, so the table is read only on creation. An address set
  // afterwards survives later calls.
  if (!engine::InstanceSlot<NetWorkRealtime>()) UseAddressTable();
  return engine::SingleComponent<NetWorkRealtime>("NetWorkRealtime");
}

void NetWorkRealtime::UseAddressTable() {
  const GameURL& table = GameURL::Instance();
  *serverIp = table.GetIPForTCP();
  *tcpPort = table.RealtimeTcpPort;
  *udpPort = table.RealtimeUdpPort;
}

NetWorkRealtime::NetWorkRealtime() {
  NetWorkType = Enum_NetWorkType::Realtime;
  // Once for the runtime, for whichever instance there is then. The server gives up on a user who
  // says nothing for a minute, and the game's clock may stand still that long: the warning of an
  // unplugged pad stops it on every screen but a match.
  if (std::exchange(*is_line_serviced, true)) return;
  engine::Runtime::Current().AddStep(engine::Phase::kStart, &NetWorkRealtime::ServiceLine);
}
NetWorkRealtime::~NetWorkRealtime() = default;

void NetWorkRealtime::Init(Action<> onInit) {
  // Just after `Disconnect` the loss has not been read yet, and the dead client would pass as
  // ready.
  if (client_ && !client_->IsConnected()) ReadReports();
  // Stored before the branch below, so that the immediate callback of a connection that is already
  // logged in reaches it too.
  SetOnInitFinished(this, std::move(onInit));
  // A call while a connection is still under way does not join it: that client is dropped and a
  // new attempt starts.
  isInitFinished ? OnCallBackInitFinished() : StartConnecting();
}

void NetWorkRealtime::StartConnecting() {
  VormDebug::Log("Start Init Network");
  // Silence is counted from here until the first lag answer moves the time on.
  lastPingPongTime = Time().Now();
  ++attempt_;
  Enter(Status::CONNECTIONG);
}

// The status is set first, so listeners see the new one. Each callback is the last act of its
// case, because a listener may call `Init` and so come back into this method; code added after a
// callback could work on a replaced client.
void NetWorkRealtime::Enter(NETWORK_STAUS status) {
  currStatus = status;
  switch (status) {
    case Status::INIT:
      return StartConnecting();
    case Status::CONNECTIONG:
      // Each connection may use one answer to its login, so the mark is cleared with the new
      // client.
      is_login_answered_ = false;
      VormDebug::Log("Realtime client version {}", RealtimeClient::kVersion);
      client_ = std::make_unique<RealtimeClient>(*serverIp, *tcpPort);
      // One handle serves both deadlines, the one for connecting and the one for the login's
      // answer; the old one is stopped before it is replaced.
      connect_check_.Stop();
      connect_check_ = CallAfter(kConnectLimit, [this] {
        if (currStatus != Status::CONNECTIONG) return;
        VormDebug::Log("连接超时! ");
        Enter(Status::CONNECT_TIMEOUT);
      });
      return;
    case Status::CONNECT_SUCCESS:
      // The session id of the HTTP calls serves as the account name.
      Login(*HttpRequestBase::CURR_SESSION_ID, "", *loginZone,
            {{"v", GamePreferences::Instance().ClientVersion}});
      connect_check_.Stop();
      // A server that takes the connection but never answers the login would leave the player
      // waiting for ever: its silence counts as a connection that timed out.
      connect_check_ = CallAfter(kConnectLimit, [this] {
        // The status alone is not enough: it stays `CONNECT_SUCCESS` while the web server is asked
        // for the operator. The mark keeps an answered login from being ended in that time.
        if (currStatus != Status::CONNECT_SUCCESS || is_login_answered_) return;
        VormDebug::Log("登录无应答");
        isInitFinished = false;
        // This queues a loss as well. Listeners hear of the timeout first and of the loss at a
        // later read, unless one of them calls `Init` and the queue goes with the old client.
        if (client_) client_->Disconnect();
        Enter(Status::CONNECT_TIMEOUT);
      });
      return;
    case Status::CONNECT_FAIL:
      connect_check_.Stop();
      isInitFinished = false;
      return onCallBackConnectFail();
    case Status::CONNECT_TIMEOUT:
      isInitFinished = false;
      return onCallBackConnectTimeout();
    case Status::LOGIN_SUCCESS:
      client_->StartLagMonitor(kLagInterval);
      // Not possible before the login, whose answer brings the key and the secret of the datagram
      // line. Without them the client reports a failure and all messages stay on the connection.
      client_->OpenUdp(*udpPort);
      heartbeat_check_ =
          CallEvery(kFirstHeartbeatCheck, kHeartbeatCheckInterval, [this] { CheckHeartbeat(); });
      // Raised before the callback, so that listeners can send at once.
      isInitFinished = true;
      return OnCallBackInitFinished();
    case Status::LOGIN_FAIL:
      isInitFinished = false;
      return OnCallBackLoginFail("");
    case Status::DISCONNECT:
      isInitFinished = false;
      // Has to stop before the client goes: a later check could enter `PINGPONG_TIMEOUT`, which
      // uses `client_` without a test.
      heartbeat_check_.Stop();
      client_.reset();
      return onCallBackConnectLost();
    case Status::PINGPONG_TIMEOUT:
      client_->StopLagMonitor();
      // Only queues the loss. `isInitFinished` falls when that report is read and `DISCONNECT` is
      // entered, so listeners are told of the timeout and then of the loss.
      client_->Disconnect();
      heartbeat_check_.Stop();
      return onCallBackPingpongTimeout();
    case Status::LOGOUT:
      client_->StopLagMonitor();
      return client_->Disconnect();
    case Status::RECONNECT_TRY:
    case Status::RECONNECT_SUCCESS:
      return VormDebug::LogError("Drive Machine Error");
  }
}

void NetWorkRealtime::CheckHeartbeat() {
  // Exactly 60 seconds still pass: with the last answer at 100, a check at 160 does nothing and
  // one at 162 ends the connection. Both times are on the game's clock, so a pause does not count
  // as silence.
  if (Time().Now() - lastPingPongTime <= kLongestSilence) return;
  VormDebug::Log("心跳超时连接丢失");
  Enter(Status::PINGPONG_TIMEOUT);
}

void NetWorkRealtime::Login(Text account, Text password, Text zoneID, const NetObject& extend) {
  if (client_) client_->Login(account, password, zoneID, extend);
}

void NetWorkRealtime::Disconnect() {
  if (client_) client_->Disconnect();
}

void NetWorkRealtime::SendJoinRoomRequest(int64_t id, Text password) {
  // Room ids on the line are `int`. An id that does not fit goes out as 0, since cutting it could
  // name another room: 4294967297 would become 1.
  if (client_) client_->JoinRoom(std::in_range<int>(id) ? static_cast<int>(id) : 0, password);
}

void NetWorkRealtime::SendLeaveRoomRequest(Text roomName) {
  if (!client_ || !isInitFinished) return;
  const int room = client_->RoomByName(roomName);
  // An empty name sends the request even if no room is known. A name that is given but unknown
  // sends nothing, so that a stale name cannot take the player out of the current room.
  if (roomName.empty() || room != 0) client_->LeaveRoom(room);
}

void NetWorkRealtime::SendMessageFindPlayer(int, int max) {
  userCount = max;
  SendNormalMessage(MASTER_ID_ZONE_LEVEL_ROOM, SECONDARY_ID_ZONE_LEVEL_MATCHING,
                    {{"num", max},
                     {"vtq", UserGlobalInfo::Instance().vtq},
                     {"v", GamePreferences::Instance().ClientVersion}});
}

void NetWorkRealtime::SendMessageFindPlayerWithWinRate(int, int max) {
  userCount = max;
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // `num` comes from the settings here, while `max` only sets `userCount`. `xl` is the operator
  // settled at login, so it means something only after that.
  NetObject request{{"v", GamePreferences::Instance().ClientVersion},
                    {"vtq", user.vtq},
                    {"num", GlobalGameSettings::ONLINEingPlayerNum()},
                    {"xl", std::string(EnumName(currOperator))},
                    {"area", GlobalGameSettings::ONLINEingArea()},
                    {"round", user.cupMatchRound},
                    {"ability", user.teamAbility},
                    {"icon", user.myTeamIcon + "|" + user.myTeamIconFrame},
                    {"isLottery", GlobalGameSettings::QuickGameChoiceMode() == 1}};
  // The key is left out altogether for every other type of match.
  if (MatchDatas::Instance().matchType == protobuf::FREE_KICKVsRealPeople) {
    request.Put("isFreeKick", true);
  }
  SendNormalMessage(MASTER_ID_ZONE_LEVEL_ROOM, SECONDARY_ID_ZONE_LEVEL_MATCHING, request);
}

void NetWorkRealtime::SendPublicMessage(Text msg, const NetObject& obj) {
  // `isInitFinished` also vouches for `client_`: it is lowered before the only place that resets
  // the client.
  if (isInitFinished) client_->SendPublicMessage(msg, obj);
}

void NetWorkRealtime::Send(Text area, Text command, const NetObject& payload, Text room,
                           bool unreliable) {
  if (!isInitFinished) return;
  // Only the game area carries a room; the others send 0. There an empty name means the room
  // joined last, and a name the client does not know gives 0 too.
  const int room_id = area != MASTER_ID_ROOM_LEVEL_GAME ? 0
                      : room.empty()                    ? client_->LastJoinedRoom()
                                                        : client_->RoomByName(room);
  // Area and command travel as one name, so "a" and "b" become "a.b". `unreliable` is a wish:
  // until the datagram line is open, the message goes over the connection.
  client_->SendExtension(area + "." + command, payload, room_id, unreliable);
}

// Looks the instance up on each run, so the step outlives any one of them and does nothing while
// there is none. It only moves bytes and queues reports; the game's handlers run later, in
// `ReadReports`.
void NetWorkRealtime::ServiceLine() {
  const Ref<NetWorkRealtime>& instance = engine::InstanceSlot<NetWorkRealtime>();
  if (instance && instance->client_) instance->client_->Poll(Time().SinceStartup());
}

void NetWorkRealtime::ReadReports() {
  using Kind = RealtimeClient::Report::Kind;
  // Any handler may drop or replace the client.
  while (const auto report = client_ ? client_->NextReport() : std::nullopt) {
    switch (report->kind) {
      case Kind::kConnected:
      case Kind::kConnectFailed:
        OnConnection(report->kind == Kind::kConnected);
        break;
      case Kind::kConnectionLost: {
        const std::string reason = report->data.Get<std::string>("reason");
        VormDebug::Log("连接丢失,Reason: {}", reason);
        // Settled before `Enter` runs the listeners of the loss, who may ask `WasClosedByServer`
        // right there. Any reason but these two counts as the server's.
        was_closed_by_server_ =
            reason != RealtimeClient::kClosedByGame && reason != engine::kFrameTooLong;
        Enter(Status::DISCONNECT);
        // The one loss whose cause is the server's own, and worth telling.
        if (reason == engine::kFrameTooLong) MessageBox::ShowMessageBox(kAnswerTooLong, 1);
        break;
      }
      case Kind::kLag:
        OnLag(report->data.Get<int>("ms"));
        break;
      case Kind::kUdpReady:
        VormDebug::Log(report->data.Get<bool>("success") ? "UDP初始化成功" : "Udp init fail");
        break;
      case Kind::kSocketError:
        VormDebug::LogWarning(report->data.Get<std::string>("reason"));
        break;
      case Kind::kFrame:
        // A missing or mistyped field costs this one frame and the loop goes on. Listeners run
        // inside the `try` too, so a `DecodeError` of theirs ends here as well.
        try {
          OnFrame(report->data);
        } catch (const DecodeError& error) {
          VormDebug::LogWarning("Dropped a frame of the server: {}", error.what());
        }
        break;
    }
  }
}

void NetWorkRealtime::OnConnection(bool success) {
  VormDebug::Log("Tcp connection {}:{} {}", *serverIp, *tcpPort, success ? "success" : "fail.");
  Enter(success ? Status::CONNECT_SUCCESS : Status::CONNECT_FAIL);
}

void NetWorkRealtime::OnLag(int milliseconds) {
  // Any lag report counts as a sign of life, even one whose value is not passed on.
  lastPingPongTime = Time().Now();
  // A negative time is not shown to listeners; the next probe is set a full interval ahead
  // instead.
  if (milliseconds < 0) return client_->StartLagMonitor(kLagInterval);
  VormDebug::Log(DebugFilterType::LEVEL1, "{}ms", milliseconds);
  onCallBackPingPong(std::to_string(milliseconds));
}

void NetWorkRealtime::OnFrame(const NetObject& frame) {
  const auto text = [&](const char* key) { return frame.Get<std::string>(key); };
  const auto number = [&](const char* key) { return frame.Get<int>(key); };
  // There is no default case: an operation that is not listed is ignored.
  switch (number("op")) {
    case realtime::kLogin:
      return OnLogin(frame.GetOr<NetObject>("p", {}));
    case realtime::kLoginError:
      VormDebug::Log("登陆失败Error message:{}.Error code:{}", text("message"), number("code"));
      // The login's deadline may still be running, but it acts only in `CONNECT_SUCCESS` and so
      // finds nothing to do. The server's message goes to the log alone; listeners get no text.
      return Enter(Status::LOGIN_FAIL);
    case realtime::kExtension:
      return OnExtensionResponse(MessageIn(frame));
    case realtime::kPublicMessage:
      return onCallBackPublicMessage(MessageIn(frame));
    case realtime::kAdminMessage:
      return VormDebug::Log("管理员:{} 说:{}", text("name"), text("message"));
    case realtime::kJoinRoom:
      return VormDebug::Log("成功加入房间:{}ID:{}", text("name"), number("id"));
    case realtime::kJoinRoomError:
      VormDebug::Log("房间加入失败errorMsg:{} errCode:{}", text("message"), number("code"));
      return onCallBackError(JoinErrorText(number("code"), text("message")));
    case realtime::kCreateRoomError:
      VormDebug::LogWarning("房间创建失败{}code:{}", text("message"), number("code"));
      return onCallBackError(CreationErrorText(number("code"), text("message")));
    case realtime::kUserEntered:
      return VormDebug::Log("玩家进入房间:{}", text("name"));
    case realtime::kUserLeft:
      return VormDebug::Log("玩家离开房间:{}", text("name"));
    case realtime::kUserCount:
      VormDebug::Log("房间:{}当前有{}个玩家,0个旁观者", text("name"), number("users"));
      return onCallBackRoomPlayerCountChange(text("name"), number("users"));
  }
}

void NetWorkRealtime::OnLogin(const NetObject& parameters) {
  // Takes the first answer of a connection that waits for one. A repeated answer, or one after the
  // deadline, changes nothing.
  if (currStatus != Status::CONNECT_SUCCESS || std::exchange(is_login_answered_, true)) return;
  const NetValue* address = parameters.Find("clientIp");
  // Checked by hand, not left to a `DecodeError`. That would only drop the frame, and as the login
  // is already marked as answered, the deadline would not act either: the player would wait for
  // ever.
  if (!address || !address->Is<std::string>()) {
    VormDebug::LogWarning("The login's answer lacks the client's address");
    connect_check_.Stop();
    client_->Disconnect();
    // Set directly because `Enter` would call the listeners with an empty text, and here they are
    // to get the reason.
    currStatus = Status::LOGIN_FAIL;
    isInitFinished = false;
    return OnCallBackLoginFail(kLoginIncomplete);
  }
  clientIp = address->As<std::string>();
  VormDebug::Log("登陆成功:{}", Dump(parameters));
  const auto finish = [this, attempt = attempt_](Enum_NetWorkOperator line) {
    // The web server's reply may come late. If it was asked for in attempt 1 and `Init` has since
    // begun attempt 2, the numbers differ and the reply is dropped; the status test catches a
    // connection that has ended meanwhile.
    if (attempt != attempt_ || currStatus != Status::CONNECT_SUCCESS) return;
    currOperator = line;
    Enter(Status::LOGIN_SUCCESS);
  };
  const Enum_NetWorkOperator saved = GlobalGameSettings::NetworkOperator();
  // A choice saved by the player completes the login at once, without a web request.
  if (saved != Enum_NetWorkOperator::AUTO) return finish(saved);
  RequestNetOperator(clientIp).doRequest([finish](const protobuf::VexaStatusCode& reply) {
    const auto line = static_cast<Enum_NetWorkOperator>(reply.statuscode());
    // The number comes from outside, and a cast does not check it; anything beyond the range of
    // the enumeration is taken as `AUTO`.
    const bool known = line >= Enum_NetWorkOperator::AUTO && line <= Enum_NetWorkOperator::LTE;
    finish(known ? line : Enum_NetWorkOperator::AUTO);
  });
}

void NetWorkRealtime::OnExtensionResponse(const NetMessage& message) {
  LogExtensionResponse(message);
  const NetObject& payload = message.payload;
  // Refusals, players coming and going, and invitations have events of their own.
  if (message.command == SPECAIL_ID_ERR) {
    ShowRefusal(payload);
    OnEventRefused(payload.Get<int>("code"));
  } else if (message.command == SECONDARY_ID_ROOM_LEVEL_PLAYER_JOIN) {
    const auto player =
        CommonTool::GetLocalObjectFromNetObject<protobuf::RoomPlayerInfoProtoc>(payload);
    // `rid` and `hostId` fall back to 0 and `pn` to 2 when the payload lacks them.
    OnCallBackAddPlayer(CommonTool::GetNetObjectFromLocalObject(player), payload.GetOr("rid", 0),
                        payload.GetOr<int64_t>("hostId", 0), payload.GetOr("pn", 2));
  } else if (message.command == SECONDARY_ID_ROOM_LEVEL_PLAYER_LEAVE) {
    OnCallBackLostPlayer(payload.Get<std::string>("name"));
  } else if (message.command == SECONDARY_ID_ZONE_LEVEL_INVITE) {
    OnCallInviteReceived(payload);
  } else {
    // Everything else lands here, so a new command of the server reaches the listeners of received
    // data without a change in this method.
    OnCallBackReceiveData(message);
  }
}

}  // namespace soccer
