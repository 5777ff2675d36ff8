// Panels for trying hole punching by hand, between two games and the rendezvous server.
#include <sstream>

#include "devscenes/dev_tools.h"
#include "net/backends/net_dump.h"
#include "net/rawsocket/transports.h"
#include "net/servercalls/game_url.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using namespace std::chrono_literals;
using namespace NatServerCmd;
using std::string;

constexpr float kPatienceSeconds = 30;

const string& Word(const NetObject& object, const char* key) { return object.Get<string>(key); }

// What the two TCP panels share: the buttons, the login and the link to the peer.
class TcpPanel : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, connect, loginA, loginB, callB, callA, serverSend, textLastReceive);
  }

  void OnStart() override {
    connect->on_click.Add(this, &TcpPanel::Connect);
    loginA->on_click.Add(this, [this] { LogIn("a"); });
    loginB->on_click.Add(this, [this] { LogIn("b"); });
    callB->on_click.Add(this, [this] { CallIfConnected("b"); });
    callA->on_click.Add(this, [this] { CallIfConnected("a"); });
    serverSend->on_click.Add(this, [this] {
      if (clientToClient) clientToClient->Send({{"cmd", "msg from vorm server"}});
    });
  }

  void OnUpdate() override {
    if (clientToMainServer) clientToMainServer->Pump();
    if (server) server->Pump();
    if (pounchThread) pounchThread->Pump();
    if (clientToClient) clientToClient->Pump();
  }

 protected:
  virtual void CallPeer(const string& name) = 0;
  virtual void OnCalled(const NetObject& call) = 0;
  virtual void OnCalledBack(const NetObject& answer) = 0;

  // Empty, with a line in the log, when the server does not answer.
  std::unique_ptr<P2PTcpClient> Dial(int port) {
    try {
      const GameURL& table = GameURL::Instance();
      return std::make_unique<P2PTcpClient>(table.GetIPForTCP(), port, 0, table.LocalAddress());
    } catch (const SocketError& error) {
      LogError(error.what());
      return nullptr;
    }
  }

  void Note(const char* where, const NetObject& object) {
    Log("={}= receive msg:{}", where, Dump(object));
    textLastReceive->SetLiteral(Dump(object));
  }

  const string& MyName() const { return clientToMainServer->myName; }
  NetObject CallTo(const string& name) const {
    return {{"cmd", CALL_SOMEONE}, {"aname", MyName()}, {"bname", name}};
  }

  void AskToCallBack(const string& caller) {
    clientToMainServer->Send(
        {{"cmd", B_TO_SERVER_TO_A}, {"name", MyName()}, {"maincallname", caller}});
  }

  void Listen(int port) {
    server.reset();
    try {
      server = std::make_unique<P2PTcpServer>(port, GameURL::Instance().LocalAddress());
    } catch (const SocketError& error) {
      return LogError(error.what());
    }
    server->onTcpData = [this](const NetObject& object) {
      Note("onClientToLocalServerMsg", object);
      OnPeer(*server, object);
    };
  }

  // Towards the end point that `peer` names.
  void Punch(const NetObject& peer, int localPort, int tries, std::chrono::milliseconds pause) {
    pounchThread = std::make_unique<TcpPunch>(
        TcpPunch::Plan{Word(peer, "remoteip"), peer.Get<int>("remoteport"), localPort, tries, pause,
                       GameURL::Instance().LocalAddress()},
        [this](std::unique_ptr<P2PTcpClient> link) {
          SayPunched(*link);
          clientToClient = std::move(link);
          clientToClient->onTcpData = [this](const NetObject& object) {
            Note("OnRemoteClientToLocalCientMsg", object);
            OnPeer(*clientToClient, object);
          };
          clientToClient->Send({{"cmd", A_TO_B}});
          isHoleSuccess = true;
        });
  }

  virtual void SayPunched(const P2PTcpClient& link) {
    Log("到地址{}:{}打洞成功", link.ip, link.port);
  }

  std::unique_ptr<P2PTcpClient> clientToMainServer;
  std::unique_ptr<TcpPunch> pounchThread;
  bool isHoleSuccess = false;

 private:
  void Connect() {
    clientToMainServer = Dial(GameURL::Instance().masterServerPort);
    if (clientToMainServer) clientToMainServer->onTcpData = Bound(this, &TcpPanel::OnMainServer);
  }

  void LogIn(const char* name) {
    if (!clientToMainServer) return LogError("Connect first");
    clientToMainServer->Send({{"cmd", LOGIN},
                              {"username", name},
                              {"localport", clientToMainServer->myLocalPort},
                              {"localip", clientToMainServer->myLocalIp}});
  }

  void CallIfConnected(const char* name) {
    if (!clientToMainServer) return LogError("Connect first");
    CallPeer(name);
  }

  void OnMainServer(const NetObject& object) {
    Note("OnMainServerToClientMsg", object);
    const string& cmd = Word(object, "cmd");
    if (cmd == LOGIN) {
      clientToMainServer->myName = Word(object, "myname");
      clientToMainServer->myNatIp = Word(object, "remoteip");
      clientToMainServer->myNatPort = object.Get<int>("remoteport");
    } else if (cmd == A_TO_SERVER_TO_B) {
      OnCalled(object);
    } else if (cmd == B_TO_SERVER_TO_A) {
      Log("你想要呼叫的人:{}正在呼叫你，我准备呼叫回去...ip:{}port:{}", Word(object, "name"),
          Word(object, "remoteip"), object.Get<int>("remoteport"));
      if (!isHoleSuccess) OnCalledBack(object);
    }
  }

  void OnPeer(P2PNetWorkBase& link, const NetObject& object) {
    const string& cmd = Word(object, "cmd");
    if (cmd == SEND_P2P_MSG) Log(Word(object, "msg"));
    if (cmd == A_TO_B) link.Send({{"cmd", B_TO_A}});
    if (cmd == B_TO_A) link.Send({{"cmd", SEND_P2P_MSG}, {"msg", "nice pounch hole success!!!"}});
    if (cmd == A_TO_B || cmd == B_TO_A) {
      isHoleSuccess = true;
      pounchThread.reset();
    }
  }

  Ref<Button> connect, loginA, loginB, callB, callA, serverSend;
  Ref<Text> textLastReceive;
  std::unique_ptr<P2PTcpClient> clientToClient;
  std::unique_ptr<P2PTcpServer> server;
};

// Punches from the port of a second connection, to the punch server.
class NetWorkTcp : public TcpPanel {
 public:
  void OnUpdate() override {
    TcpPanel::OnUpdate();
    if (clientToPounchServer) clientToPounchServer->Pump();
  }

 private:
  bool DialPunchServer() {
    clientToPounchServer = Dial(GameURL::Instance().pounchServerPort);
    if (!clientToPounchServer) return false;
    port_ = clientToPounchServer->myLocalPort;
    clientToPounchServer->onTcpData = [this](const NetObject& object) {
      Note("onPounchToClientMsg", object);
      if (Word(object, "cmd") != RESET_MY_ENDPOINT) return;
      clientToPounchServer->myNatIp = Word(object, "natip");
      clientToPounchServer->myNatPort = object.Get<int>("natport");
    };
    return true;
  }

  void ReportPort() {
    clientToPounchServer->Send({{"cmd", RESET_MY_ENDPOINT}, {"name", MyName()}});
  }

  void CallPeer(const string& name) override {
    if (!DialPunchServer()) return;
    clientToPounchServer->Send(CallTo(name));
    ReportPort();
    Listen(port_);
  }

  void OnCalled(const NetObject& call) override {
    const string caller = Word(call, "aname");
    Log("有人想呼叫你,呼叫你的人是:{}", caller);
    if (!DialPunchServer()) return;
    ReportPort();
    Punch(call, port_, 100, 100ms);
    clientToPounchServer.reset();
    Listen(port_);
    CallAfter(kPatienceSeconds, [this, caller] {
      if (!isHoleSuccess && clientToMainServer) AskToCallBack(caller);
    });
  }

  void OnCalledBack(const NetObject& answer) override { Punch(answer, port_, 100, 100ms); }

  std::unique_ptr<P2PTcpClient> clientToPounchServer;
  int port_ = 0;
};
ENGINE_COMPONENT(NetWorkTcp);

// Punches from the port of the main connection.
class NetWorkTcpMainOnly : public TcpPanel {
  int Port() const { return clientToMainServer->myLocalPort; }

  void SayPunched(const P2PTcpClient&) override { Log("打洞成功"); }

  void CallPeer(const string& name) override {
    clientToMainServer->Send(CallTo(name));
    Listen(Port());
  }

  void OnCalled(const NetObject& call) override {
    Log("有人{}想呼叫你,呼叫你的人的终端是{}:{}", Word(call, "aname"), Word(call, "remoteip"),
        call.Get<int>("remoteport"));
    PunchForAWhile(call, 3s);
    Listen(Port());
    AskToCallBack(Word(call, "aname"));
  }

  void OnCalledBack(const NetObject& answer) override { PunchForAWhile(answer, 0s); }

  void PunchForAWhile(const NetObject& peer, std::chrono::milliseconds pause) {
    Punch(peer, Port(), 10, pause);
    CallAfter(kPatienceSeconds, [this] {
      if (isHoleSuccess) return;
      Log("打洞超时,停止打洞");
      pounchThread.reset();
    });
  }
};
ENGINE_COMPONENT(NetWorkTcpMainOnly);

// Takes typed commands: login NAME, call NAME, spm TEXT, getu NAME, getau and logout.
class NetWorkUdp : public Component {
 public:
  void DescribeFields(FieldList& fields) override {
    ENGINE_FIELDS(fields, buttonSend, inputFieldCmd, textReveive, toggleRemote);
  }

  void OnStart() override {
    buttonSend->on_click.Add(this, [this] {
      string command, argument;
      std::istringstream(inputFieldCmd->GetText()) >> command >> argument;
      Run(command, argument);
    });
  }

  void OnUpdate() override {
    if (netWorkBase) netWorkBase->Pump();
  }

 private:
  void Run(const string& command, const string& argument) {
    if (command == LOGIN) return LogIn(argument);
    if (command == SEND_P2P_MSG && !isAck) return Log("Nat穿透还没有成功,请重试");
    if (!netWorkBase) return Log("you are not login");

    P2PUdpClientServer& net = *netWorkBase;
    if (command == CALL_SOMEONE) {
      Log("准备呼叫{}", argument);
      net.SendEnQueue({{"cmd", command}, {"aname", net.myName}, {"bname", argument}});
    } else if (command == SEND_P2P_MSG) {
      net.SendEnQueue({{"cmd", command}, {"msg", argument}}, currRemotePoint);
    } else if (command == GET_USER_INFO) {
      net.SendEnQueue({{"cmd", command}, {"username", argument}});
    } else if (command == GET_ALL_USER_INFO) {
      net.SendEnQueue({{"cmd", command}});
    } else if (command == LOGOUT) {
      net.SendEnQueue({{"cmd", command}, {"username", net.myName}});
    }
  }

  void LogIn(const string& name) {
    if (isLogin) return Log("you are already login");
    const GameURL& table = GameURL::Instance();
    try {
      netWorkBase = std::make_unique<P2PUdpClientServer>(
          toggleRemote->IsOn() ? table.GetIPForTCP() : "127.0.0.1", table.p2pUdpPort,
          table.LocalAddress());
    } catch (const SocketError& error) {
      return LogError(error.what());
    }
    netWorkBase->onUdpData = Bound(this, &NetWorkUdp::OnReceiveMsg);
    netWorkBase->Send({{"username", name}, {"cmd", LOGIN}});
    netWorkBase->startThread();
  }

  void OnReceiveMsg(const NetObject& object, EndPoint sender) {
    Log("=OnReceiveMsg= receive msg:{}", Dump(object));
    textReveive->SetLiteral(Dump(object));
    P2PUdpClientServer& net = *netWorkBase;
    const string& cmd = Word(object, "cmd");
    if (cmd == LOGIN) {
      net.myName = Word(object, "myname");
      net.myNatIp = Word(object, "ip");
      net.myNatPort = object.Get<int>("port");
      isLogin = true;
    } else if (cmd == A_TO_SERVER_TO_B) {
      Log("有人想呼叫你,呼叫你的人是:{}", Word(object, "aname"));
      const NetObject answer = {{"cmd", B_TO_SERVER_TO_A},
                                {"aname", Word(object, "aname")},
                                {"bname", net.myName},
                                {"ip", net.myNatIp},
                                {"port", net.myNatPort}};
      SendToNamedPoint(answer, object);
      net.SendEnQueue(answer);
    } else if (cmd == B_TO_SERVER_TO_A) {
      Log("你想要呼叫的人:{}正在呼叫你，我准备呼叫回去...ip:{}port{}", Word(object, "bname"),
          Word(object, "ip"), object.Get<int>("port"));
      SendToNamedPoint({{"cmd", A_TO_B}}, object);
    } else if (cmd == A_TO_B || cmd == B_TO_A) {
      Log("{}打洞成功并收到消息来自:{}", cmd == A_TO_B ? "A_TO_B" : "B_TO_A", sender.ToString());
      isAck = true;
      currRemotePoint = sender;
      if (cmd == A_TO_B) net.SendEnQueue({{"cmd", B_TO_A}}, sender);
    } else if (cmd == LOGOUT) {
      if (!isLogin) return Log("you are not login");
      Log("Natserver say:{}", Word(object, "msg"));
      isLogin = false;
      netWorkBase.reset();
    }
  }

  void SendToNamedPoint(const NetObject& message, const NetObject& naming) {
    if (const auto point = EndPoint::Parse(Word(naming, "ip"), naming.Get<int>("port"))) {
      netWorkBase->SendEnQueue(message, point);
    }
  }

  Ref<Button> buttonSend;
  Ref<engine::TextInput> inputFieldCmd;
  Ref<Text> textReveive;
  Ref<engine::Toggle> toggleRemote;
  std::unique_ptr<P2PUdpClientServer> netWorkBase;
  EndPoint currRemotePoint;
  bool isLogin = false, isAck = false;
};
ENGINE_COMPONENT(NetWorkUdp);

class SwitchTcpUdp : public Component {
 public:
  void DescribeFields(FieldList& fields) override { ENGINE_FIELDS(fields, buttonSwitch, tcp, udp); }

  void OnStart() override {
    buttonSwitch->on_click.Add(this, [this] {
      for (const Ref<Object>& panel : {tcp, udp}) panel->SetActive(!panel->Active());
    });
  }

 private:
  Ref<Button> buttonSwitch;
  Ref<Object> tcp, udp;
};
ENGINE_COMPONENT(SwitchTcpUdp);

}  // namespace
}  // namespace soccer
