// Sockets that never block. Each belongs to an event loop, is used only on the thread that runs the
// loop, and must be destroyed before it. A socket may be destroyed inside its own callbacks.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/transport/end_point.h"

namespace engine {

class ByteBudget;

// What one handler of a stream reads at most.
inline constexpr size_t kReadChunkBytes = 4096;
inline constexpr int kMostHandlersAPoll = 4096;

// Runs the callbacks of its sockets, either on a thread of its own or whenever it is polled.
class EventLoop {
 public:
  using Work = std::function<void()>;

  EventLoop();
  ~EventLoop();

  // These two may be called from any thread.
  void Post(Work work);
  void Stop();
  // Counts wall-clock time.
  void After(std::chrono::milliseconds delay, Work work);

  // Runs what is ready, but not without end: at most that many handlers, each of which reads
  // one chunk at most. Returns whether there was anything.
  bool Poll(int most_handlers = kMostHandlersAPoll);
  // The same, after waiting up to `limit` for something to be ready.
  bool Wait(std::chrono::milliseconds limit);
  // Until `Stop`.
  void Run();

 private:
  friend class DatagramSocket;
  friend class FrameListener;
  friend class FrameStream;
  struct Core;
  std::unique_ptr<Core> core_;
};

// The length that begins a frame, big-endian; the content follows.
inline constexpr size_t kFrameLengthBytes = 4;
// Why a stream closed on a peer that announced a frame longer than its options allow.
inline constexpr char kFrameTooLong[] = "a frame is too long";

std::string Framed(std::string_view content);
// The content of exactly one frame; empty when the length does not fit the bytes.
std::optional<std::string_view> Unframed(std::string_view bytes);

// A TCP connection that carries frames.
class FrameStream {
 public:
  struct Options {
    // A peer that announces a longer frame, or a negative length, is cut off.
    size_t largest_frame = size_t{1} << 20;
    // So is one that leaves this many bytes unread.
    size_t largest_backlog = size_t{4} << 20;
    // Where to connect from: an address of this machine, in host order, and a port; 0 is any.
    uint32_t local_address = 0;
    uint16_t local_port = 0;
    // Lets a listener and other connections use the same local port, as hole punching must. Such a
    // port is never one that the system lends to other programs' connections as well.
    bool share_port = false;
    // What the stream holds for its peer, the frame being received and what waits to be sent, is
    // taken from here beyond the first few kilobytes, which any stream may hold. Streams leave
    // half of it to other holders: one that would need more than that leaves is cut off. None
    // takes whatever is asked.
    ByteBudget* budget = nullptr;
  };
  struct Handlers {
    std::function<void()> on_connected = {};
    std::function<void(std::string_view)> on_frame = {};
    // After each read and the frames it completed: how many bytes of the next frame are held.
    std::function<void(size_t)> on_read = {};
    // With the reason. Also the end of a failed attempt to connect; never after `Close`.
    std::function<void(const std::string&)> on_closed = {};
  };

  // Starts connecting. Frames sent meanwhile are kept.
  FrameStream(EventLoop& loop, const std::string& host, int port, Options options,
              Handlers handlers);
  ~FrameStream();

  // Starts reading a stream that a listener accepted.
  void Start(Handlers handlers);
  // Never calls back from inside. Does nothing on a closed stream.
  void Send(std::string_view content);
  void Close();

  bool IsConnected() const;
  EndPoint Local() const;
  EndPoint Remote() const;

 private:
  friend class FrameListener;
  struct State;
  explicit FrameStream(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// A connection beyond these is closed as soon as it is accepted, before anybody hears of it. A
// stream counts until it is closed or destroyed. 0 is no limit. When all `most_streams` are open,
// `make_room` may close one of them for the newcomer, who takes its place; it says whether it
// did. Without it, a newcomer from an address that holds fewer than the one holding the most
// takes the place of that address's longest-silent stream, which is closed with its handler told.
struct ListenerLimits {
  size_t most_streams = 0;
  size_t most_from_one_address = 0;
  std::function<bool()> make_room = {};
};

class FrameListener {
 public:
  using OnAccept = std::function<void(std::unique_ptr<FrameStream>)>;
  using Limits = ListenerLimits;

  // Throws `SocketError`. The options are those of the streams that it accepts.
  FrameListener(EventLoop& loop, EndPoint local, FrameStream::Options options, OnAccept on_accept,
                Limits limits = {});
  ~FrameListener();

  uint16_t Port() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

class DatagramSocket {
 public:
  using OnDatagram = std::function<void(std::string_view, EndPoint)>;

  // Throws `SocketError`. A handler reads what has come at once, up to a few dozen datagrams.
  // `receive_buffer` asks the system to hold that many bytes of datagrams that have come and not
  // been read, rather than its default (some 200 KB on Linux); it gives at most what it allows.
  DatagramSocket(EventLoop& loop, EndPoint local, OnDatagram on_datagram,
                 size_t receive_buffer = 0);
  ~DatagramSocket();

  // What cannot be sent is lost, like any other datagram.
  void Send(std::string_view bytes, EndPoint to);
  uint16_t Port() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
