/*
 * Runs length-framed object transports over TCP and UDP, plus a retry loop that opens TCP
 * connections from a chosen local port. Outgoing objects are serialized on the caller's thread and
 * posted to the event loop, which does the socket work. Incoming bytes are decoded on the loop's
 * thread and cross to the pumping thread as closures in a `HandOnQueue`, which also carries the
 * log lines. Shutting down closes that queue first, then stops and joins the thread, and only then
 * may the sockets be destroyed.
 */
#include "net/rawsocket/transports.h"

#include <condition_variable>

#include "foundation/vorm_debug.h"
#include "net/backends/net_dump.h"
#include "net/backends/net_work_base.h"

namespace soccer {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestConnect = 3s;
// Bounds each wait while connecting, so that a stop request or the passed deadline is noticed
// after about 20 ms even if the socket stays silent.
constexpr auto kStopCheckInterval = 20ms;
constexpr engine::FrameStream::Options kSharedPort{.largest_frame = NetObject::kMaxBytes,
                                                   .share_port = true};

EndPoint HostAt(const std::string& ip, int port) {
  if (const auto point = EndPoint::Resolve(ip, port)) return *point;
  throw SocketError(fmt::format("there is no host {}:{}", ip, port));
}

// Takes the owner's pointer by reference and tests it on the loop's thread, because a server's
// stream appears there, possibly after this call. The object is serialized at once, so the caller
// may change it afterwards.
void SendOn(engine::EventLoop& loop, const std::unique_ptr<engine::FrameStream>& stream,
            const NetObject& obj) {
  loop.Post([&stream, content = obj.ToBinary()] {
    if (stream) stream->Send(content);
  });
}

}  // namespace

void HandOnQueue::Push(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  if (!closed_) work_.push_back(std::move(work));
}

void HandOnQueue::Log(std::string line) {
  Push([line = std::move(line)] { VormDebug::Log(line); });
}

// Returns an empty function when nothing is left, which ends the loop in `Drain`. The lock is
// released before the work runs, so the work itself may push to the queue or close it.
std::function<void()> HandOnQueue::Pop() {
  const std::lock_guard lock(mutex_);
  if (work_.empty()) return {};
  std::function<void()> work = std::move(work_.front());
  work_.pop_front();
  return work;
}

// Holds its own reference to the queue, which therefore outlives an owner that the work destroys.
// Only a `DecodeError` is swallowed; another exception leaves the loop, with the remaining work
// still queued for the next drain.
void HandOnQueue::Drain(std::shared_ptr<HandOnQueue> queue) {
  while (const std::function<void()> work = queue->Pop()) {
    try {
      work();
    } catch (const DecodeError& error) {
      VormDebug::LogWarning("Dropped a frame: {}", error.what());
    }
  }
}

void HandOnQueue::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  work_.clear();
}

void P2PNetWorkBase::SendEnQueue(const NetObject&, Destination) {
  throw NotSupported("a TCP transport has no send queue");
}

void P2PNetWorkBase::SendDeQueue() { throw NotSupported("a TCP transport has no send queue"); }
void P2PNetWorkBase::ConnectTimeout() { throw NotSupported("a TCP transport has no time-out"); }

void P2PNetWorkBase::startThread() {
  if (!receiveThread.joinable()) receiveThread = std::jthread([this] { Receive(); });
}

// Closing the queue first discards callbacks that have not run yet and whatever the loop's thread
// still pushes until it ends. A second call finds nothing to join and returns.
void P2PNetWorkBase::ShutDownThread() {
  hand_on_->Close();
  if (!receiveThread.joinable()) return;
  // Behind whatever is still to be sent.
  loop_.Post([this] { loop_.Stop(); });
  receiveThread.join();
}

// Each call takes a new number from `run`, and the work runs only if that number is still current.
// If `run` is 0, the timer starts as 1; stopping or restarting makes it 2, and the old timer then
// expires without effect. The comparison happens when the queue is drained, so even work that is
// already queued can be cancelled.
void P2PNetWorkBase::After(std::chrono::milliseconds delay, int& run, std::function<void()> work) {
  const auto if_current = [&run, started = ++run, work = std::move(work)] {
    if (run == started) work();
  };
  loop_.Post([=, this] { loop_.After(delay, [=, this] { hand_on_->Push(if_current); }); });
}

// Re-arms itself after each heartbeat, so the first one goes out a full interval after the start.
// Calling it again replaces the running timer instead of adding a second one.
void P2PNetWorkBase::StartPingPongTimer() {
  After(pingPongInterval, heartbeat_run_, [this] {
    SendEnQueue({{"cmd", NatServerCmd::PING_PONG}});
    StartPingPongTimer();
  });
}

void P2PNetWorkBase::StartConnectTimeroutTimer() {
  VormDebug::Log("开始P2P连接超时计时...");
  After(connectTimeout, time_out_run_, [this] { ConnectTimeout(); });
}

void P2PNetWorkBase::StopConnectTimeroutTimer() {
  VormDebug::Log("停止P2P连接超时计时...");
  ++time_out_run_;
}

std::optional<NetObject> P2PNetWorkBase::Decode(std::string_view bytes) try {
  return NetObject::FromBinary(bytes);
} catch (const DecodeError&) {
  hand_on_->Log("data error");
  return std::nullopt;
}

// Decodes on the loop's thread, since the view of the bytes is not kept, and queues the callback
// with its own copy of the object. With a four-byte length, 2 held bytes log "need data len" and 6
// log "need more data".
engine::FrameStream::Handlers P2PNetWorkBase::TcpHandlers(std::string received,
                                                          std::string closed) {
  const auto on_frame = [this, received](std::string_view bytes) {
    hand_on_->Log(received);
    if (auto obj = Decode(bytes)) hand_on_->Push([this, obj] { Call(onTcpData, *obj); });
  };
  const auto on_read = [this](size_t held) {
    hand_on_->Log(held >= engine::kFrameLengthBytes ? "need more data" : "need data len");
  };
  return {.on_frame = on_frame,
          .on_read = on_read,
          .on_closed = [this, closed](const std::string&) { hand_on_->Log(closed); }};
}

P2PTcpClient::P2PTcpClient(std::string server_ip, int server_port, int localPort,
                           uint32_t localAddress, const std::stop_token& stop)
    : ip(std::move(server_ip)), port(server_port) {
  hand_on_->Log(fmt::format("正在连接服务器{}:{},绑定到本地端口:{}", ip, port, localPort));
  engine::FrameStream::Options options = kSharedPort;
  options.local_address = localAddress;
  options.local_port = static_cast<uint16_t>(localPort);
  auto handlers = TcpHandlers(fmt::format("客户端收到来自远端的消息{}:{}", ip, port),
                              "connect close by server");
  // Shared with the close handler, which stays with the stream after this constructor has
  // returned.
  const auto failure = std::make_shared<std::optional<std::string>>();
  handlers.on_closed = [failure, log = handlers.on_closed](const std::string& reason) {
    *failure = reason;
    log(reason);
  };
  socket = std::make_unique<engine::FrameStream>(loop_, ip, port, options, handlers);

  const auto deadline = std::chrono::steady_clock::now() + kLongestConnect;
  // A local port of 0 means not connected yet. No thread runs the loop at this point, so the
  // constructor drives it itself; `startThread` must come after this wait. A close ends the wait
  // with its own reason, a stop or three seconds without a connection with "no answer".
  while (socket->Local().port == 0) {
    if (*failure || stop.stop_requested() || std::chrono::steady_clock::now() > deadline) {
      throw SocketError(
          fmt::format("cannot connect to {}:{}: {}", ip, port, failure->value_or("no answer")));
    }
    loop_.Wait(kStopCheckInterval);
  }
  myLocalIp = socket->Local().Address();
  myLocalPort = socket->Local().port;
  hand_on_->Log(fmt::format("与服务器{}:{}连接成功!本地端口是:{}", ip, port, myLocalPort));
  startThread();
}

void P2PTcpClient::Send(const NetObject& obj, Destination) {
  VormDebug::Log("send msg:{}", Dump(obj));
  SendOn(loop_, socket, obj);
}

// The thread is joined before the stream goes, because posted sends still use it there.
void P2PTcpClient::Release() {
  if (socket) VormDebug::Log("关闭与服务器{}:{}的连接", ip, port);
  ShutDownThread();
  socket.reset();
}

P2PTcpServer::P2PTcpServer(int port, uint32_t address) {
  serverSocket = std::make_unique<engine::FrameListener>(
      loop_, EndPoint{address, static_cast<uint16_t>(port)}, kSharedPort,
      [this](std::unique_ptr<engine::FrameStream> stream) { Accept(std::move(stream)); });
  // Asks the listener for the port instead of repeating the argument, so `Port()` reports the one
  // it really has.
  port_ = serverSocket->Port();
  hand_on_->Log(fmt::format("成功启动本地服务器监听,监听端口:{}", port_));
  startThread();
}

// Runs on the loop's thread. `clientSocket` is not emptied when its connection closes, so later
// callers are dropped for as long as the server lives.
void P2PTcpServer::Accept(std::unique_ptr<engine::FrameStream> stream) {
  if (clientSocket) return;
  const std::string caller = stream->Remote().ToString();
  hand_on_->Log(fmt::format("收到来自{}的连接请求", caller));
  clientSocket = std::move(stream);
  clientSocket->Start(TcpHandlers("服务器收到来自远端的消息:" + caller, "connect close by client"));
}

void P2PTcpServer::Send(const NetObject& obj, Destination) { SendOn(loop_, clientSocket, obj); }

void P2PTcpServer::Release() {
  ShutDownThread();
  serverSocket.reset();
  clientSocket.reset();
}

P2PUdpClientServer::P2PUdpClientServer(const std::string& ip, int port, uint32_t localAddress)
    : hostPoint(HostAt(ip, port)) {
  udpClient = std::make_unique<engine::DatagramSocket>(
      loop_, EndPoint{localAddress}, std::bind_front(&P2PUdpClientServer::OnDatagram, this));
  local_port_ = udpClient->Port();
}

// Treats each datagram as one whole frame: a bad length and undecodable content both end in "data
// error", and nothing is carried over to the next datagram.
void P2PUdpClientServer::OnDatagram(std::string_view bytes, EndPoint sender) {
  hand_on_->Log("receive data from:" + sender.ToString());
  const std::optional<std::string_view> content = engine::Unframed(bytes);
  if (!content) return hand_on_->Log("data error");
  hand_on_->Log("RECEIVE:" + HexDump(*content));
  if (auto obj = Decode(*content)) hand_on_->Push([=, this] { Call(onUdpData, *obj, sender); });
}

void P2PUdpClientServer::Send(const NetObject& obj, Destination point) {
  VormDebug::Log("send obj:{}", Dump(obj));
  Queue(engine::Framed(obj.ToBinary()), point);
}

void P2PUdpClientServer::SendEnQueue(const NetObject& obj, Destination point) {
  std::string frame = engine::Framed(obj.ToBinary());
  VormDebug::Log("SEND:{}", HexDump(frame));
  Queue(std::move(frame), point);
}

// Without a destination the frame goes to `hostPoint`; after `Release` it is dropped. Each frame
// posts one `SendDeQueue`, but the first to run sends everything queued, so the later ones may
// find the list empty.
void P2PUdpClientServer::Queue(std::string frame, Destination point) {
  if (!udpClient) return;
  const std::lock_guard lock(queueLock);
  sendMsgQueue.push_back({std::move(frame), point.value_or(hostPoint)});
  loop_.Post([this] { SendDeQueue(); });
}

void P2PUdpClientServer::SendDeQueue() {
  const std::lock_guard lock(queueLock);
  for (const UdpMessage& message : sendMsgQueue) udpClient->Send(message.data, message.point);
  sendMsgQueue.clear();
}

void P2PUdpClientServer::ConnectTimeout() { Call(onConnectTimeout); }

// Needs no `queueLock` for the clearing, since the loop's thread has been joined by then.
void P2PUdpClientServer::Release() {
  ShutDownThread();
  sendMsgQueue.clear();
  udpClient.reset();
}

TcpPunch::TcpPunch(Plan plan, OnConnected onConnected) : onConnected_(std::move(onConnected)) {
  thread_ = std::jthread([this, plan](const std::stop_token& stop) { Try(plan, stop); });
}

// Makes at most `plan.tries` attempts, pausing after each failure, and ends at the first success.
// The stop token also reaches the connecting constructor, so an attempt under way can be cut
// short.
void TcpPunch::Try(const Plan& plan, const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any never;
  for (int tries = 0; tries < plan.tries && !stop.stop_requested(); ++tries) {
    try {
      // Kept in a member because `std::function` needs a copyable closure, which one holding a
      // `unique_ptr` would not be.
      connection_ = std::make_unique<P2PTcpClient>(plan.ip, plan.port, plan.localPort,
                                                   plan.localAddress, stop);
      return hand_on_->Push([this] { Call(onConnected_, std::move(connection_)); });
    } catch (const SocketError& error) {
      hand_on_->Log(error.what());
    } catch (const std::exception& error) {
      // Anything but a refused or unanswered connection ends the punching, not the game.
      return hand_on_->Log(fmt::format("punching stopped: {}", error.what()));
    }
    std::unique_lock lock(mutex);
    // Nothing notifies this condition and its predicate stays false, so the wait ends only when
    // the pause is over or a stop is requested.
    never.wait_for(lock, stop, plan.pause, [] { return false; });
  }
}

}  // namespace soccer
