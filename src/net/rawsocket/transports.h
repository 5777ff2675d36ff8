// Key/value objects over plain sockets, each behind four bytes of length. A transport's own thread
// works its socket and its timers, which count wall-clock time; the callbacks run only inside
// `Pump`, which the owner calls on the main thread every frame.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_protocol.h"

namespace soccer {

using engine::EndPoint;
using engine::SocketError;

using OnDataTcpDelegate = std::function<void(const NetObject& obj)>;
using OnDataUdpDelegate = std::function<void(const NetObject& obj, EndPoint remotePoint)>;
using OnConnectTimeoutDelegate = std::function<void()>;

// Work that other threads leave for the main one.
class HandOnQueue {
 public:
  void Push(std::function<void()> work);
  void Log(std::string line);
  // The work may close the queue, or destroy its owner.
  static void Drain(std::shared_ptr<HandOnQueue> queue);
  void Close();

 private:
  std::function<void()> Pop();

  std::mutex mutex_;
  std::deque<std::function<void()>> work_;
  bool closed_ = false;
};

class P2PNetWorkBase {
 public:
  using Destination = std::optional<EndPoint>;

  virtual ~P2PNetWorkBase() = default;

  // Only UDP has destinations; its default one is the host.
  virtual void Send(const NetObject& obj, Destination point = {}) = 0;
  // These three throw `NotSupported` on TCP.
  virtual void SendEnQueue(const NetObject& obj, Destination point = {});
  virtual void SendDeQueue();
  virtual void ConnectTimeout();
  // Final, and harmless to repeat. Destroying a transport releases it.
  virtual void Release() = 0;

  // Calls the callbacks, in order of arrival. They may release or destroy the transport. An object
  // that lacks a key which its callback reads is dropped.
  void Pump() { HandOnQueue::Drain(hand_on_); }

  void startThread();
  void ShutDownThread();
  void StartPingPongTimer();
  void StopPingPongTimer() { ++heartbeat_run_; }
  void StartConnectTimeroutTimer();
  void StopConnectTimeroutTimer();

  OnDataTcpDelegate onTcpData;
  OnDataUdpDelegate onUdpData;
  OnConnectTimeoutDelegate onConnectTimeout;
  std::chrono::milliseconds pingPongInterval{60'000};
  std::chrono::milliseconds connectTimeout{3'000};

 protected:
  // The thread's body.
  void Receive() { loop_.Run(); }
  // `received` and `closed` are the lines for the log.
  engine::FrameStream::Handlers TcpHandlers(std::string received, std::string closed);
  // Empty, with a line in the log, for bytes that are no object.
  std::optional<NetObject> Decode(std::string_view bytes);

  engine::EventLoop loop_;
  const std::shared_ptr<HandOnQueue> hand_on_ = std::make_shared<HandOnQueue>();

 private:
  // On the main thread, unless `run` has moved on by then.
  void After(std::chrono::milliseconds delay, int& run, std::function<void()> work);

  std::jthread receiveThread;
  int heartbeat_run_ = 0;
  int time_out_run_ = 0;
};

// Who a transport is, as the rendezvous server reports it.
struct NatIdentity {
  std::string myName;
  std::string myNatIp;
  int myNatPort = 0;
};

class P2PTcpClient : public P2PNetWorkBase, public NatIdentity {
 public:
  // Waits for the connection, a few seconds at most, on any thread. Throws `SocketError`. The local
  // port is shared with listeners; the local address is in host order, 0 for any.
  P2PTcpClient(std::string ip, int port, int localPort = 0, uint32_t localAddress = 0,
               const std::stop_token& stop = {});
  ~P2PTcpClient() override { ShutDownThread(); }

  void Send(const NetObject& obj, Destination point = {}) override;
  void Release() override;

  const std::string ip;
  const int port;
  std::string myLocalIp;
  int myLocalPort = 0;

 private:
  std::unique_ptr<engine::FrameStream> socket;
};

// Accepts one connection, on a port that it may share with clients.
class P2PTcpServer : public P2PNetWorkBase {
 public:
  // Throws `SocketError`. The address is in host order, 0 for any.
  explicit P2PTcpServer(int port, uint32_t address = 0);
  ~P2PTcpServer() override { Release(); }

  // Dropped before anybody has connected.
  void Send(const NetObject& obj, Destination point = {}) override;
  void Release() override;
  int Port() const { return port_; }

 private:
  void Accept(std::unique_ptr<engine::FrameStream> stream);

  std::unique_ptr<engine::FrameListener> serverSocket;
  std::unique_ptr<engine::FrameStream> clientSocket;
  int port_ = 0;
};

struct UdpMessage {
  std::string data;  // the whole frame
  EndPoint point;
};

// Its owner calls `startThread`.
class P2PUdpClientServer : public P2PNetWorkBase, public NatIdentity {
 public:
  // Throws `SocketError`. The local address is in host order, 0 for any.
  P2PUdpClientServer(const std::string& ip, int port, uint32_t localAddress = 0);
  ~P2PUdpClientServer() override { Release(); }

  void Send(const NetObject& obj, Destination point = {}) override;
  void SendEnQueue(const NetObject& obj, Destination point = {}) override;
  void SendDeQueue() override;
  void ConnectTimeout() override;
  void Release() override;
  int LocalPort() const { return local_port_; }

  const EndPoint hostPoint;

 private:
  void Queue(std::string frame, Destination point);
  void OnDatagram(std::string_view bytes, EndPoint sender);

  std::unique_ptr<engine::DatagramSocket> udpClient;
  int local_port_ = 0;
  std::mutex queueLock;
  std::vector<UdpMessage> sendMsgQueue;
};

// A thread that tries again and again to connect through the other side's router. Destroying it
// stops it.
class TcpPunch {
 public:
  struct Plan {
    std::string ip;
    int port = 0;
    int localPort = 0;
    int tries = 10;
    std::chrono::milliseconds pause{0};  // after each failure
    uint32_t localAddress = 0;           // in host order; 0 is any
  };
  using OnConnected = std::function<void(std::unique_ptr<P2PTcpClient>)>;

  TcpPunch(Plan plan, OnConnected onConnected);
  ~TcpPunch() { hand_on_->Close(); }

  // Logs the failures, and hands over the connection. The callback may destroy the punch.
  void Pump() { HandOnQueue::Drain(hand_on_); }

 private:
  void Try(const Plan& plan, const std::stop_token& stop);

  const OnConnected onConnected_;
  const std::shared_ptr<HandOnQueue> hand_on_ = std::make_shared<HandOnQueue>();
  std::unique_ptr<P2PTcpClient> connection_;
  std::jthread thread_;
};

}  // namespace soccer
