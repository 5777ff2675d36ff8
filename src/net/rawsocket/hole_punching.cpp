/*
 * Opens a direct path between two devices, over TCP or UDP, and carries match messages on it. In
 * both back ends the caller's request reaches the callee through the rendezvous server; the callee
 * opens his own side first and answers through the server, which sets the caller going. The TCP
 * back end tries outgoing connections while it listens on the port of its server connection, and
 * takes whichever comes through. The UDP back end uses one socket for server and peer, and needs
 * the server's introduction before it can tag a frame for the peer or accept one.
 */
#include "net/rawsocket/hole_punching.h"

#include "engine/scene/scene.h"
#include "foundation/vorm_debug.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/game_url.h"

namespace soccer {
namespace {

using namespace std::chrono_literals;
using namespace NatServerCmd;

constexpr int kPunchTries = 10;
constexpr auto kCalleePause = 3000ms;
constexpr auto kLongestPunch = 30s;

const std::string& MyNick() { return UserGlobalInfo::Instance().str_myNick; }
const std::string& CommandOf(const NetObject& frame) { return frame.Get<std::string>("cmd"); }

NetObject CallRequest(const std::string& callee) {
  return {{"cmd", CALL_SOMEONE}, {"aname", MyNick()}, {"bname", callee}};
}

constexpr char kPublicKey[] = "udpPublic";

// By value, as the fallback is a temporary. A frame without the key gives an empty string.
std::string PublicKeyOf(const NetObject& frame) { return frame.GetOr(kPublicKey, NetBytes{}).data; }

}  // namespace

void NetWorkP2P::SendLeaveRoomRequest(Text) { throw NotSupported("a punched path has no rooms"); }

// OnMatchFrame is the reverse: "hd2" becomes the message's command and "sd" its payload, while the
// area in "hd1" is only logged.
NetObject NetWorkP2P::MatchFrame(Text area, Text command, const NetObject& payload) {
  return {{"cmd", SEND_P2P_MSG}, {"hd1", area}, {"hd2", command}, {"sd", payload}};
}

void NetWorkP2P::OnMatchFrame(const NetObject& frame) {
  // The greeting on a new TCP path has neither command nor payload.
  const NetMessage message{frame.GetOr<std::string>("hd2", ""), frame.GetOr("sd", NetObject()),
                           NetSender::LinkPeer()};
  VormDebug::Log("HandleP2PDataReceived   headID1:{} headID2:{}",
                 frame.GetOr<std::string>("hd1", ""), message.command);
  OnCallBackReceiveData(message);
}

NetWorkP2PTCP& NetWorkP2PTCP::Instance() {
  // Not in the creation hook, whose failures never reach the caller.
  NetWorkP2PTCP& instance = engine::SingleComponent<NetWorkP2PTCP>("gamep2p");
  if (!instance.has_logged_in_) instance.LogInToServer();
  return instance;
}

void NetWorkP2PTCP::LogInToServer() {
  const GameURL& table = GameURL::Instance();
  clientToMainServer = std::make_unique<P2PTcpClient>(table.GetIPForTCP(), table.p2pTcpPort, 0,
                                                      table.LocalAddress());
  // Set only once the connection exists: if the constructor throws, the flag stays false and the
  // next Instance() tries again.
  has_logged_in_ = true;
  clientToMainServer->onTcpData = [this](const NetObject& frame) { OnServerFrame(frame); };
  clientToMainServer->Send({{"cmd", LOGIN},
                            {"username", MyNick()},
                            {"localport", clientToMainServer->myLocalPort},
                            {"localip", clientToMainServer->myLocalIp}});
}

void NetWorkP2PTCP::Login(Text account, Text, Text, const NetObject&) {
  if (!clientToMainServer) return;
  // First, because a callee behind the same router connects at once and only once.
  Listen();
  clientToMainServer->Send(CallRequest(account));
}

void NetWorkP2PTCP::Listen() {
  if (server) return;
  server = std::make_unique<P2PTcpServer>(clientToMainServer->myLocalPort,
                                          GameURL::Instance().LocalAddress());
  server->onTcpData = [this](const NetObject& frame) { OnAcceptedFrame(frame); };
}

void NetWorkP2PTCP::Disconnect() {
  punch_limit_.Stop();
  pounchThread.reset();
  for (auto* client : {&clientToClient, &clientToMainServer}) {
    // The member is already null when Release runs, so nothing that looks at it meanwhile finds a
    // connection on its way out.
    if (const auto released = std::move(*client)) released->Release();
  }
  server.reset();
  isNatPounchSuccess = false;
}

void NetWorkP2PTCP::OnUpdate() {
  if (clientToMainServer) clientToMainServer->Pump();
  if (pounchThread) pounchThread->Pump();
  if (clientToClient) clientToClient->Pump();
  if (server) server->Pump();
}

void NetWorkP2PTCP::Send(Text area, Text command, const NetObject& payload, Text, bool) {
  // The connection that this side made goes before the one that it accepted. With neither, the
  // message is dropped.
  if (clientToClient) return clientToClient->Send(MatchFrame(area, command, payload));
  if (server) server->Send(MatchFrame(area, command, payload));
}

void NetWorkP2PTCP::OnServerFrame(const NetObject& frame) {
  const std::string& command = CommandOf(frame);
  if (command == LOGIN) {
    // OnCalled compares myNatIp with the caller's address and answers under myName, so both rely
    // on this reply having come first.
    clientToMainServer->myName = frame.Get<std::string>("myname");
    clientToMainServer->myNatIp = frame.Get<std::string>("remoteip");
    clientToMainServer->myNatPort = frame.Get<int>("remoteport");
  } else if (command == A_TO_SERVER_TO_B) {
    OnCalled(frame);
  } else if (command == B_TO_SERVER_TO_A) {
    // The callee has begun his own tries by now. Starting from the local port of the server
    // connection matters, because that is the port whose public side the server has told him.
    Punch({frame.Get<std::string>("remoteip"), frame.Get<int>("remoteport"),
           clientToMainServer->myLocalPort, kPunchTries},
          A_TO_B);
  }
}

void NetWorkP2PTCP::OnCalled(const NetObject& frame) {
  const std::string& public_ip = frame.Get<std::string>("remoteip");
  // The same public address means the same router, so one try at the caller's local end point is
  // enough. Neither a listener nor an answer through the server is needed, as the caller began to
  // listen before he called.
  if (public_ip == clientToMainServer->myNatIp) {
    return Punch({frame.Get<std::string>("localip"), frame.Get<int>("localport"), 0, 1}, B_TO_A);
  }
  // Begun before the answer goes out, so that this side's router has seen traffic towards the
  // caller when his tries arrive.
  Punch({public_ip, frame.Get<int>("remoteport"), clientToMainServer->myLocalPort, kPunchTries,
         kCalleePause},
        B_TO_A_TRY);
  Listen();
  clientToMainServer->Send({{"cmd", B_TO_SERVER_TO_A},
                            {"name", clientToMainServer->myName},
                            {"maincallname", frame.Get<std::string>("aname")}});
}

void NetWorkP2PTCP::Punch(TcpPunch::Plan plan, const char* greeting) {
  // Introductions that come late must not disturb a path that stands.
  if (isNatPounchSuccess) return;
  const bool is_direct = plan.localPort == 0;
  plan.localAddress = GameURL::Instance().LocalAddress();
  // The callback keeps `greeting` as a bare pointer, so it must outlive the attempt; the callers
  // pass constants.
  pounchThread = std::make_unique<TcpPunch>(plan, [=, this](std::unique_ptr<P2PTcpClient> path) {
    clientToClient = std::move(path);
    // Set before the greeting goes out, so that the reply finds its handler.
    clientToClient->onTcpData = [this](const NetObject& frame) { OnOutgoingFrame(frame); };
    clientToClient->Send({{"cmd", greeting}});
    if (is_direct) VormDebug::Log("局域网内直连成功");
    isNatPounchSuccess = true;
  });
  // The limit of an earlier attempt would otherwise end this one at its own, earlier deadline.
  punch_limit_.Stop();
  punch_limit_ = Start(LimitPunching());
}

// By the wall clock, like the attempts that it limits.
Sequence NetWorkP2PTCP::LimitPunching() {
  const auto deadline = std::chrono::steady_clock::now() + kLongestPunch;
  auto over = Until([deadline] { return std::chrono::steady_clock::now() >= deadline; });
  co_await over;
  if (!isNatPounchSuccess) VormDebug::Log("打洞超时,停止打洞");
  pounchThread.reset();
}

// Frames on the connection that this side made. The other side's listener answers the greeting
// with A_TO_B or B_TO_A, and this side confirms with a match frame that carries no command.
void NetWorkP2PTCP::OnOutgoingFrame(const NetObject& frame) {
  const std::string& command = CommandOf(frame);
  if (command == SEND_P2P_MSG) return OnMatchFrame(frame);
  if (command != B_TO_A && command != A_TO_B) return;
  clientToClient->Send({{"cmd", SEND_P2P_MSG}, {"msg", "nice pounch hole success!!!"}});
  isNatPounchSuccess = true;
}

void NetWorkP2PTCP::OnAcceptedFrame(const NetObject& frame) {
  const std::string& command = CommandOf(frame);
  if (command == SEND_P2P_MSG) return OnMatchFrame(frame);
  // The callee's first try counts too: once it is through, the caller's own tries must fail, as
  // they would need the very same pair of end points.
  if (command != A_TO_B && command != B_TO_A && command != B_TO_A_TRY) return;
  // Answers a caller's A_TO_B with B_TO_A, and either greeting of a callee with A_TO_B;
  // OnOutgoingFrame at the other end takes both.
  server->Send({{"cmd", command == A_TO_B ? B_TO_A : A_TO_B}});
  isNatPounchSuccess = true;
  // Further tries are of no use, and one that came through after all would take the messages off
  // this path.
  punch_limit_.Stop();
  pounchThread.reset();
}

NetWorkP2PUDP& NetWorkP2PUDP::Instance() {
  return engine::SingleComponent<NetWorkP2PUDP>("gamep2pudp");
}

void NetWorkP2PUDP::OnCreate() {
  NetWorkP2P::OnCreate();
  VormDebug::Log("初始化p2p网络");
  // Made before anything is sent, since calls and answers carry the public key.
  keys_ = engine::NewX25519Keys();
  const GameURL& table = GameURL::Instance();
  netWorkBase = std::make_unique<P2PUdpClientServer>(table.GetIPForTCP(), table.p2pUdpPort,
                                                     table.LocalAddress());
  // Both callbacks are in place before startThread, so no frame or time-out can come without a
  // handler.
  netWorkBase->onUdpData = std::bind_front(&NetWorkP2PUDP::OnReceiveMsg, this);
  netWorkBase->onConnectTimeout = [this] { OnConnectTimeout(); };
  sendLoginRequest();
  netWorkBase->startThread();
  VormDebug::Log("初始化p2p网络完成");
}

void NetWorkP2PUDP::Init(Action<>) { VormDebug::Log("P2PUDP Init"); }

void NetWorkP2PUDP::OnUpdate() {
  if (netWorkBase) netWorkBase->Pump();
}

void NetWorkP2PUDP::Login(Text account, Text, Text, const NetObject&) {
  if (isNatPounchSuccess) return;
  otherName = account;
  // Its socket could not be made, or the server has sent it away: no path can come of a call, and
  // whoever waits for one must hear so.
  if (!netWorkBase) {
    VormDebug::LogWarning("No socket to call {} from", account);
    currentAttempt = 1;
    return onCallBackConnectTimeout();
  }
  netWorkBase->StartConnectTimeroutTimer();
  sendCallRequest();
}

void NetWorkP2PUDP::Disconnect() {
  currentAttempt = 1;
  isLogin = false;
  netWorkBase.reset();
  // Last, because it destroys the object that this back end belongs to; no member may be touched
  // after it.
  DestroyNow(GetObject());
}

void NetWorkP2PUDP::Send(Text area, Text command, const NetObject& payload, Text, bool) {
  if (!netWorkBase) return;
  // Until the path stands, a message goes the same way as the call requests, with no number or
  // tag.
  if (currRemotePoint) return SendToPeer(MatchFrame(area, command, payload), *currRemotePoint);
  netWorkBase->SendEnQueue(MatchFrame(area, command, payload));
}

// Needs the key that Introduced sets. Numbers start at 1, as the window takes only positive ones,
// and run on when the peer changes: his new window accepts a higher start.
void NetWorkP2PUDP::SendToPeer(NetObject frame, EndPoint point) {
  netWorkBase->SendEnQueue(
      realtime::SealWithin(std::move(frame), ++said_, path_key_,
                           realtime::PeersWay(keys_.public_key, peer_public_key_)),
      point);
}

void NetWorkP2PUDP::sendLoginRequest() {
  if (!isLogin) netWorkBase->Send({{"username", MyNick()}, {"cmd", LOGIN}});
}

void NetWorkP2PUDP::sendCallRequest() {
  if (otherName == MyNick()) return;
  VormDebug::Log("准备呼叫:{}", otherName);
  netWorkBase->SendEnQueue(CallRequest(otherName).Put(kPublicKey, NetBytes{keys_.public_key}));
}

// From the peer, only what he made, and each frame once however often it comes.
void NetWorkP2PUDP::OnReceiveMsg(const NetObject& frame, EndPoint sender) {
  if (sender == netWorkBase->hostPoint) return OnServerFrame(CommandOf(frame), frame);
  // Before any introduction peer_address_ is empty and equals no address, so every stranger's
  // frame stops here.
  if (sender.address != peer_address_) return;
  // The two keys stand the other way round than in SendToPeer, which gives the way of the peer's
  // frames. A frame of our own that came back would fail the check.
  const std::optional<int64_t> number = realtime::NumberIfSealedWithin(
      frame, path_key_, realtime::PeersWay(peer_public_key_, keys_.public_key));
  // The window sees a number only after its tag has been checked. Otherwise a made-up high number
  // would move the window on and shut out the peer's real frames.
  if (number && heard_.Admit(*number)) OnPeerFrame(CommandOf(frame), frame, sender);
}

void NetWorkP2PUDP::OnServerFrame(Text command, const NetObject& frame) {
  if (command == LOGIN) {
    netWorkBase->myName = frame.Get<std::string>("myname");
    netWorkBase->myNatIp = frame.Get<std::string>("ip");
    netWorkBase->myNatPort = frame.Get<int>("port");
    isLogin = true;
    netWorkBase->StartPingPongTimer();
  } else if (command == A_TO_SERVER_TO_B && MayMeet(frame)) {
    const std::string& caller = frame.Get<std::string>("aname");
    VormDebug::Log("有人想呼叫你,呼叫你的人是:{}", caller);
    // Must come before SendToPeer, which uses the key and the peer's public key set here.
    const std::optional<EndPoint> peer = Introduced(frame);
    if (!peer) return;
    NetObject answer{{"aname", caller},
                     {"bname", netWorkBase->myName},
                     {"ip", netWorkBase->myNatIp},
                     {"port", netWorkBase->myNatPort},
                     {"cmd", B_TO_A_TRY},
                     {kPublicKey, NetBytes{keys_.public_key}}};
    // It will not arrive, but it opens this side's router.
    SendToPeer(answer, *peer);
    // SendToPeer took a copy, so this answer has no number or tag and only its command changes.
    netWorkBase->SendEnQueue(answer.Put("cmd", B_TO_SERVER_TO_A));
  } else if (command == B_TO_SERVER_TO_A && MayMeet(frame)) {
    VormDebug::Log("你想要呼叫的人:{}正在呼叫你", frame.Get<std::string>("bname"));
    if (const std::optional<EndPoint> peer = Introduced(frame))
      SendToPeer({{"cmd", A_TO_B}}, *peer);
  } else if (command == LOGOUT) {
    if (!isLogin) return VormDebug::Log("you are not login");
    VormDebug::Log("Natserver say:{}", frame.GetOr<std::string>("msg", ""));
    isLogin = false;
    netWorkBase.reset();
  }
}

bool NetWorkP2PUDP::MayMeet(const NetObject& frame) const {
  // With a path standing, an introduction still passes if it names the same address and the same
  // public key, as when the peer repeats his call.
  return !currRemotePoint || (currRemotePoint->Address() == frame.Get<std::string>("ip") &&
                              PublicKeyOf(frame) == peer_public_key_);
}

std::optional<EndPoint> NetWorkP2PUDP::Introduced(const NetObject& frame) {
  const auto peer = EndPoint::Parse(frame.Get<std::string>("ip"), frame.Get<int>("port"));
  if (!peer) throw DecodeError("An introduction names no end point");
  const std::string public_key = PublicKeyOf(frame);
  // The same key keeps its window, so a repeated call does not let old frames in again. The test
  // for an empty path key matters at the start, when a missing public key would equal the empty
  // peer_public_key_ and pass for one already agreed on.
  if (public_key != peer_public_key_ || path_key_.empty()) {
    try {
      // If this throws, the former key, window and address all stay as they were.
      path_key_ = realtime::PeersLineKey(keys_, public_key);
    } catch (const engine::CodecError&) {
      VormDebug::LogWarning("The introduction to {} brings no key to agree on", peer->ToString());
      return std::nullopt;
    }
    peer_public_key_ = public_key;
    heard_ = {};
  }
  peer_address_ = peer->address;
  return *peer;
}

// The caller's A_TO_B makes the path stand at the callee, whose B_TO_A then does the same at the
// caller. A B_TO_A_TRY that does arrive matches no branch and changes nothing.
void NetWorkP2PUDP::OnPeerFrame(Text command, const NetObject& frame, EndPoint sender) {
  if (command == SEND_P2P_MSG) {
    OnMatchFrame(frame);
  } else if (command == A_TO_B) {
    VormDebug::Log("A_TO_B打洞成功并收到消息来自:{}", sender.ToString());
    SendToPeer({{"cmd", B_TO_A}}, sender);
    PathStands(sender);
  } else if (command == B_TO_A) {
    VormDebug::Log("B_TO_A打洞成功并收到消息来自:{}", sender.ToString());
    PathStands(sender);
  }
}

// A path that already stands is not reported again; it follows the peer to the port that he sent
// this frame from, which only he could make.
void NetWorkP2PUDP::PathStands(EndPoint peer) {
  currRemotePoint = peer;
  if (isNatPounchSuccess) return;
  isNatPounchSuccess = true;
  netWorkBase->StopConnectTimeroutTimer();
  currentAttempt = 1;
  OnCallNatPounchFinish();
}

void NetWorkP2PUDP::OnConnectTimeout() {
  if (isNatPounchSuccess) return;
  // With MAX_RETRY at 3 and a count that starts from 1, the first two time-outs call again, as
  // attempts 2 and 3, and the third gives up.
  if (currentAttempt >= MAX_RETRY) {
    currentAttempt = 1;
    return onCallBackConnectTimeout();
  }
  ++currentAttempt;
  // Does nothing once logged in. Before that, the login or its reply may have been lost, and it
  // goes out again ahead of the call.
  sendLoginRequest();
  sendCallRequest();
  VormDebug::Log("打洞重试次数:{}", currentAttempt);
  netWorkBase->StartConnectTimeroutTimer();
}

}  // namespace soccer
