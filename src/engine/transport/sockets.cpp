#include "engine/transport/sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "engine/transport/byte_budget.h"

namespace engine {
namespace {

using asio::ip::tcp;
using asio::ip::udp;
using Error = asio::error_code;

constexpr size_t kLengthBytes = kFrameLengthBytes;
constexpr auto kPauseWhenAcceptFails = std::chrono::milliseconds(100);
// What a stream may hold without asking its budget: enough for the frames of play and of the
// lobby. Its buffers keep up to this much between frames, and give back anything more.
constexpr size_t kFreeBytes = 4 << 10;

// Streams never take the last half of a budget: it stays for the other work of the program, such
// as a web server's, which a crowd of streams must not starve.
constexpr size_t kShareLeftToOthers = 2;

constexpr size_t kLargestDatagram = 65536;
// What one handler of a datagram socket reads at most.
constexpr size_t kDatagramsAtOnce = 32;

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<char>;

template <class Protocol>
typename Protocol::endpoint ToAsio(EndPoint point) {
  return {asio::ip::address_v4(point.address), point.port};
}

template <class AsioEndPoint>
EndPoint FromAsio(const AsioEndPoint& point) {
  return {point.address().to_v4().to_uint(), point.port()};
}

// Unsigned, so that a negative length reads as an enormous one.
size_t LengthAt(std::string_view bytes) {
  uint32_t length = 0;
  for (const char byte : bytes.substr(0, kLengthBytes)) {
    length = length << 8 | static_cast<uint8_t>(byte);
  }
  return length;
}

template <class Buffer>
void AppendFrame(Buffer& bytes, std::string_view content) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<char>(content.size() >> shift));
  bytes.insert(bytes.end(), content.begin(), content.end());
}

// Drops what has been used from the front, and the room that a long frame left behind.
void Consume(Bytes& bytes, size_t used) {
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used));
  if (bytes.capacity() > kFreeBytes && bytes.size() <= kFreeBytes / 2) Bytes(bytes).swap(bytes);
}

void SharePort(int socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
}

void ThrowIfUnbound(const Error& error, EndPoint local) {
  if (!error) return;
  throw SocketError(fmt::format("cannot listen on {}: {}", local.ToString(), error.message()));
}

}  // namespace

struct EventLoop::Core {
  asio::io_context context{1};
  asio::executor_work_guard<asio::io_context::executor_type> keep_running{context.get_executor()};
};

EventLoop::EventLoop() : core_(std::make_unique<Core>()) {}
EventLoop::~EventLoop() = default;

void EventLoop::Post(Work work) { asio::post(core_->context, std::move(work)); }
void EventLoop::Stop() { core_->context.stop(); }
void EventLoop::Run() { core_->context.run(); }

void EventLoop::After(std::chrono::milliseconds delay, Work work) {
  const auto timer = std::make_shared<asio::steady_timer>(core_->context, delay);
  timer->async_wait([timer, work = std::move(work)](const Error& error) {
    if (!error) work();
  });
}

bool EventLoop::Poll(int most_handlers) {
  int count = 0;
  while (count < most_handlers && core_->context.poll_one() > 0) ++count;
  return count > 0;
}

bool EventLoop::Wait(std::chrono::milliseconds limit) {
  const bool woke = core_->context.run_one_for(limit) > 0;
  return Poll() || woke;
}

std::string Framed(std::string_view content) {
  std::string bytes;
  AppendFrame(bytes, content);
  return bytes;
}

std::optional<std::string_view> Unframed(std::string_view bytes) {
  if (bytes.size() < kLengthBytes || LengthAt(bytes) != bytes.size() - kLengthBytes) {
    return std::nullopt;
  }
  return bytes.substr(kLengthBytes);
}

// Kept alive by its pending operations, so that a callback may destroy the stream.
struct FrameStream::State : std::enable_shared_from_this<State> {
  State(tcp::socket opened, Options stream_options)
      : socket(std::move(opened)), options(stream_options), share(stream_options.budget) {}

  void Resolve(const std::string& host, int port) {
    if (const auto numeric = EndPoint::Parse(host, port)) return Connect(*numeric);
    resolver.emplace(socket.get_executor());
    resolver->async_resolve(
        tcp::v4(), host, std::to_string(port),
        [self = shared_from_this()](const Error& error, const tcp::resolver::results_type& found) {
          if (error) return self->Fail(error.message());
          if (!self->closed) self->Connect(FromAsio(found.begin()->endpoint()));
        });
  }

  void Connect(EndPoint to) {
    Error error;
    socket.open(tcp::v4(), error);
    if (!error && options.share_port) SharePort(socket.native_handle());
    // Bound first even to any port when it is to be shared: a port that the system picks at the
    // connection may also serve other programs' connections elsewhere, and those keep a listener
    // from it.
    const EndPoint from{options.local_address, options.local_port};
    if (!error && (options.share_port || from != EndPoint{})) socket.bind(ToAsio<tcp>(from), error);
    if (error) return FailSoon(error.message());
    socket.async_connect(ToAsio<tcp>(to), [self = shared_from_this()](const Error& failure) {
      if (failure) return self->Fail(failure.message());
      if (self->closed) return;
      self->Establish();
      if (self->handlers.on_connected) self->handlers.on_connected();
      self->Flush();
      self->Read();
    });
  }

  void Establish() {
    // A peer that has already gone shows at the first read.
    Error ignored;
    socket.non_blocking(true, ignored);
    socket.set_option(tcp::no_delay(true), ignored);
    local = FromAsio(socket.local_endpoint(ignored));
    remote = FromAsio(socket.remote_endpoint(ignored));
    connected = true;
    last_heard = Clock::now();
  }

  void Read() {
    if (closed) return;
    socket.async_read_some(asio::buffer(chunk),
                           [self = shared_from_this()](const Error& error, size_t size) {
                             if (error) return self->Fail(error.message());
                             self->last_heard = Clock::now();
                             if (!self->Receive(size)) {
                               return self->Fail("no room is left for the frame");
                             }
                             self->Deliver();
                             self->Read();
                           });
  }

  // Takes in what was read into the chunk. The buffer grows to hold the whole of the frame that is
  // coming in, once its length is known, and only as far as the budget allows.
  bool Receive(size_t size) {
    const size_t needed = incoming.size() + size;
    if (needed > incoming.capacity()) {
      std::array<char, kLengthBytes> head{};
      const size_t from_before = std::min(incoming.size(), kLengthBytes);
      std::copy_n(incoming.data(), from_before, head.data());
      std::copy_n(chunk.data(), std::min(size, kLengthBytes - from_before),
                  head.data() + from_before);
      size_t room = needed;
      if (needed >= kLengthBytes) {
        const size_t length = LengthAt({head.data(), head.size()});
        if (length <= options.largest_frame) room = std::max(needed, kLengthBytes + length);
      }
      if (!Hold(room, outgoing.capacity())) return false;
      incoming.reserve(room);
    }
    incoming.insert(incoming.end(), chunk.data(), chunk.data() + size);
    return true;
  }

  void Deliver() {
    std::string_view rest(incoming.data(), incoming.size());
    while (!closed && rest.size() >= kLengthBytes) {
      const size_t length = LengthAt(rest);
      if (length > options.largest_frame) return Fail(kFrameTooLong);
      if (rest.size() - kLengthBytes < length) break;
      if (handlers.on_frame) handlers.on_frame(rest.substr(kLengthBytes, length));
      // The handler may have closed the stream, which lets its buffers go.
      if (closed) return;
      rest.remove_prefix(kLengthBytes + length);
    }
    Consume(incoming, incoming.size() - rest.size());
    Hold(incoming.capacity(), outgoing.capacity());
    if (handlers.on_read) handlers.on_read(incoming.size());
  }

  void Send(std::string_view content) {
    if (closed || failing) return;
    if (outgoing.size() > options.largest_backlog) return FailSoon("the peer stopped reading");
    const size_t needed = outgoing.size() + kLengthBytes + content.size();
    if (needed > outgoing.capacity()) {
      const size_t room = std::max(needed, 2 * outgoing.capacity());
      if (!Hold(incoming.capacity(), room)) return FailSoon("no room is left for the backlog");
      outgoing.reserve(room);
    }
    AppendFrame(outgoing, content);
    Flush();
  }

  void Flush() {
    if (!connected || awaiting_room || outgoing.empty()) return;
    Error error;
    const size_t written = socket.write_some(asio::buffer(outgoing), error);
    Consume(outgoing, written);
    Hold(incoming.capacity(), outgoing.capacity());
    if (error && error != asio::error::would_block) return FailSoon(error.message());
    if (outgoing.empty()) return;
    awaiting_room = true;
    socket.async_wait(tcp::socket::wait_write, [self = shared_from_this()](const Error&) {
      self->awaiting_room = false;
      self->Flush();
    });
  }

  void FailSoon(std::string reason) {
    failing = true;
    asio::post(socket.get_executor(),
               [self = shared_from_this(), reason = std::move(reason)] { self->Fail(reason); });
  }

  void Fail(const std::string& reason) {
    if (closed) return;
    Close();
    if (handlers.on_closed) handlers.on_closed(reason);
  }

  void Close() {
    closed = true;
    connected = false;
    Error ignored;
    socket.close(ignored);
    Bytes().swap(incoming);
    Bytes().swap(outgoing);
    share.Release();
    if (on_released) std::exchange(on_released, {})();
  }

  // Makes the share match buffers of these capacities; false, with nothing changed, when the
  // budget cannot give what they need.
  bool Hold(size_t incoming_room, size_t outgoing_room) {
    const size_t total = incoming_room + outgoing_room;
    const size_t wanted = total > kFreeBytes ? total - kFreeBytes : 0;
    ByteBudget* const budget = options.budget;
    if (!budget || wanted <= share.Bytes()) return share.Resize(wanted);
    // Holding the part left to others for a moment shows whether the rest has room.
    const size_t left_to_others = budget->Most() / kShareLeftToOthers;
    if (!budget->Take(left_to_others)) return false;
    const bool fits = share.Resize(wanted);
    budget->Give(left_to_others);
    return fits;
  }

  tcp::socket socket;
  std::optional<tcp::resolver> resolver;
  Options options;
  Handlers handlers;
  EndPoint local, remote;
  std::array<char, kReadChunkBytes> chunk;
  Bytes incoming, outgoing;
  BudgetShare share;
  Clock::time_point last_heard = Clock::now();
  bool connected = false, awaiting_room = false, failing = false, closed = false;
  // Tells the listener that accepted it, once.
  std::function<void()> on_released;
};

FrameStream::FrameStream(EventLoop& loop, const std::string& host, int port, Options options,
                         Handlers handlers)
    : state_(std::make_shared<State>(tcp::socket(loop.core_->context), options)) {
  state_->handlers = std::move(handlers);
  state_->Resolve(host, port);
}

FrameStream::~FrameStream() { Close(); }

void FrameStream::Start(Handlers handlers) {
  state_->handlers = std::move(handlers);
  state_->Read();
}

void FrameStream::Send(std::string_view content) { state_->Send(content); }
void FrameStream::Close() { state_->Close(); }
bool FrameStream::IsConnected() const { return state_->connected; }
EndPoint FrameStream::Local() const { return state_->local; }
EndPoint FrameStream::Remote() const { return state_->remote; }

struct FrameListener::State : std::enable_shared_from_this<State> {
  State(EventLoop& owner, asio::io_context& context) : loop(owner), acceptor(context) {}

  void Accept() {
    if (!acceptor.is_open()) return;
    acceptor.async_accept([self = shared_from_this()](const Error& error, tcp::socket socket) {
      if (!self->acceptor.is_open()) return;
      // Most likely out of descriptors, and trying again at once would spin.
      if (error) return self->loop.After(kPauseWhenAcceptFails, [self] { self->Accept(); });
      const auto stream = std::make_shared<FrameStream::State>(std::move(socket), self->options);
      stream->Establish();
      if (self->Admit(*stream)) {
        self->on_accept(std::unique_ptr<FrameStream>(new FrameStream(stream)));
      } else {
        stream->Close();
      }
      self->Accept();
    });
  }

  bool Admit(FrameStream::State& stream) {
    const uint32_t address = stream.remote.address;
    const auto found = open_by_address.find(address);
    const size_t from_there = found == open_by_address.end() ? 0 : found->second.size();
    if (limits.most_from_one_address != 0 && from_there >= limits.most_from_one_address) {
      return false;
    }
    if (limits.most_streams != 0 && open >= limits.most_streams) {
      const bool made = limits.make_room ? limits.make_room() : MakeRoom(from_there);
      if (!made || open >= limits.most_streams) return false;
    }
    ++open;
    open_by_address[address].push_back(&stream);
    stream.on_released = [listener = weak_from_this(), address, held = &stream] {
      const std::shared_ptr<State> self = listener.lock();
      if (!self) return;
      --self->open;
      const auto entry = self->open_by_address.find(address);
      std::erase(entry->second, held);
      if (entry->second.empty()) self->open_by_address.erase(entry);
    };
    return true;
  }

  // Closes the longest-silent stream of the address that holds the most, when that is more than
  // one beyond what the newcomer's address holds.
  bool MakeRoom(size_t newcomers_share) {
    const auto largest = std::ranges::max_element(
        open_by_address, {}, [](const auto& entry) { return entry.second.size(); });
    if (largest == open_by_address.end() || largest->second.size() <= newcomers_share + 1) {
      return false;
    }
    FrameStream::State* const silent = *std::ranges::min_element(
        largest->second, {}, [](const FrameStream::State* held) { return held->last_heard; });
    // Its end may destroy it.
    const auto keep = silent->shared_from_this();
    keep->Fail("its place went to a newcomer");
    return true;
  }

  EventLoop& loop;
  tcp::acceptor acceptor;
  FrameStream::Options options;
  OnAccept on_accept;
  Limits limits;
  size_t open = 0;
  // The streams open from each address, which tell when they end.
  std::map<uint32_t, std::vector<FrameStream::State*>> open_by_address;
  uint16_t port = 0;
};

FrameListener::FrameListener(EventLoop& loop, EndPoint local, FrameStream::Options options,
                             OnAccept on_accept, Limits limits)
    : state_(std::make_shared<State>(loop, loop.core_->context)) {
  tcp::acceptor& acceptor = state_->acceptor;
  Error error;
  acceptor.open(tcp::v4(), error);
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error && options.share_port) SharePort(acceptor.native_handle());
  if (!error) acceptor.bind(ToAsio<tcp>(local), error);
  if (!error) acceptor.listen(tcp::acceptor::max_listen_connections, error);
  ThrowIfUnbound(error, local);
  state_->port = acceptor.local_endpoint().port();
  state_->options = options;
  state_->on_accept = std::move(on_accept);
  state_->limits = limits;
  state_->Accept();
}

FrameListener::~FrameListener() {
  Error ignored;
  state_->acceptor.close(ignored);
}

uint16_t FrameListener::Port() const { return state_->port; }

struct DatagramSocket::State : std::enable_shared_from_this<State> {
  explicit State(asio::io_context& context) : socket(context) {}

  // The loop tells when something has come, and all that has come by then is read in calls of the
  // system's that take a few dozen each, one call a turn of the loop. Only once a call has found
  // fewer than it could take is the loop asked to tell again: it tells only of what comes later.
  void Receive() {
    if (!socket.is_open()) return;
    socket.async_wait(udp::socket::wait_read, [self = shared_from_this()](const Error& error) {
      if (!error) self->ReceiveQueued();
    });
  }

  void ReceiveQueued() {
    if (!socket.is_open()) return;
    if (!queued) queued = std::make_unique<Queued>();
    Queued& batch = *queued;
    for (size_t i = 0; i < kDatagramsAtOnce; ++i) {
      batch.parts[i] = {batch.bytes.get() + i * kLargestDatagram, kLargestDatagram};
      batch.messages[i].msg_hdr = {.msg_name = &batch.senders[i],
                                   .msg_namelen = sizeof batch.senders[i],
                                   .msg_iov = &batch.parts[i],
                                   .msg_iovlen = 1};
    }
    // A socket that is not connected hears of no refusal of what it sent, so a call that takes
    // fewer than it could has found nothing more.
    const int count = recvmmsg(socket.native_handle(), batch.messages.data(), kDatagramsAtOnce,
                               MSG_DONTWAIT, nullptr);
    const bool drained = count < 0 ? errno == EAGAIN || errno == EWOULDBLOCK
                                   : static_cast<size_t>(count) < kDatagramsAtOnce;
    for (int i = 0; i < count && socket.is_open(); ++i) {
      const sockaddr_in& from = batch.senders[i];
      on_datagram({static_cast<const char*>(batch.parts[i].iov_base), batch.messages[i].msg_len},
                  {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)});
    }
    if (drained) return Receive();
    // More may be waiting, which the next turn reads, after the loop's other work.
    if (socket.is_open()) {
      asio::post(socket.get_executor(), [self = shared_from_this()] { self->ReceiveQueued(); });
    }
  }

  // Room for the datagrams taken in one call: as large as any can be, though only as much of it
  // is ever touched as the datagrams fill.
  struct Queued {
    std::unique_ptr<char[]> bytes{new char[kDatagramsAtOnce * kLargestDatagram]};
    std::array<iovec, kDatagramsAtOnce> parts;
    std::array<sockaddr_in, kDatagramsAtOnce> senders;
    std::array<mmsghdr, kDatagramsAtOnce> messages;
  };

  udp::socket socket;
  OnDatagram on_datagram;
  std::unique_ptr<Queued> queued;
};

DatagramSocket::DatagramSocket(EventLoop& loop, EndPoint local, OnDatagram on_datagram,
                               size_t receive_buffer)
    : state_(std::make_shared<State>(loop.core_->context)) {
  udp::socket& socket = state_->socket;
  Error error;
  socket.open(udp::v4(), error);
  if (!error) socket.non_blocking(true, error);
  if (!error) socket.set_option(udp::socket::broadcast(true), error);
  // The system keeps it within its own bound, which is all that can be had.
  if (!error && receive_buffer > 0) {
    Error ignored;
    socket.set_option(udp::socket::receive_buffer_size(
                          static_cast<int>(std::min<size_t>(receive_buffer, 1 << 30))),
                      ignored);
  }
  if (!error) socket.bind(ToAsio<udp>(local), error);
  ThrowIfUnbound(error, local);
  state_->on_datagram = std::move(on_datagram);
  state_->Receive();
}

DatagramSocket::~DatagramSocket() {
  Error ignored;
  state_->socket.close(ignored);
}

void DatagramSocket::Send(std::string_view bytes, EndPoint to) {
  Error lost;
  state_->socket.send_to(asio::buffer(bytes), ToAsio<udp>(to), 0, lost);
}

uint16_t DatagramSocket::Port() const { return state_->socket.local_endpoint().port(); }

}  // namespace engine
