/*
 * Runs one thread that polls the listener and the connections not yet handed on, gathers a plain
 * request's head and small body, and passes the result to `on_arrival_`. Run calls Accept for the
 * listener and Read for a waiting socket; Read ends in HandOn, Refuse or Forget, or leaves the
 * socket for its next event. `waiting_` belongs to that thread until Stop has joined it, so it
 * needs no lock, while the counts by address are shared with callers of Leave and guarded by
 * `mutex_`. A connection stays counted from Accept until Leave, which also closes it.
 */
#include "server/web/front_door.h"

#include <arpa/inet.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

namespace soccer::server {
namespace {

using Clock = Arrival::Clock;

// Both the longest wait in the poller and the least time between two looks for late connections.
constexpr auto kSweep = std::chrono::milliseconds(100);
constexpr size_t kChunk = 4096;
// Bodies up to this size, which every call but an upload keeps to, are gathered here as well.
constexpr size_t kHeldBody = 64 << 10;

const char* Reason(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 431:
      return "Request Header Fields Too Large";
    default:
      return "Service Unavailable";
  }
}

// Where the head ends, counting the blank line; `npos` while it has not ended.
size_t EndOfHead(const std::string& bytes) {
  // `npos` is the largest size_t, so the smaller of the two is the ending that comes first. "GET /
  // HTTP/1.1\r\n\r\n" has its blank line found at 14 and gives 18.
  const size_t crlf = bytes.find("\r\n\r\n");
  const size_t lf = bytes.find("\n\n");
  return std::min(crlf == std::string::npos ? crlf : crlf + 4,
                  lf == std::string::npos ? lf : lf + 2);
}

// What the head says of the body's length: 0 when it says nothing, empty when it is unclear.
std::optional<size_t> ContentLength(std::string_view head) {
  std::optional<size_t> length;
  for (size_t start = 0; start < head.size();) {
    const size_t end = std::min(head.find('\n', start), head.size());
    std::string_view line = head.substr(start, end - start);
    start = end + 1;
    constexpr std::string_view kName = "content-length:";
    if (line.size() < kName.size() ||
        !std::ranges::equal(line.substr(0, kName.size()), kName,
                            [](char a, char b) { return std::tolower(a) == b; })) {
      continue;
    }
    line.remove_prefix(kName.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
      line.remove_suffix(1);
    }
    size_t value = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // A second such header is unclear even if it repeats the first. Signs, lists, an empty value
    // and one too large for size_t fail as well, since the digits must fill the line.
    if (length || error != std::errc() || rest != line.data() + line.size()) return std::nullopt;
    length = value;
  }
  return length.value_or(0);
}

}  // namespace

struct FrontDoor::Waiting {
  std::string address;
  int port = 0;
  std::string bytes;
  // First for the head; Read sets it anew when a small body is still to come.
  Clock::time_point deadline;
  // Of head and body together, once the head is in and the body is one to gather.
  size_t whole = 0;
};

FrontDoor::FrontDoor(int listener, const Limits& limits, bool is_tls,
                     std::function<void(Arrival)> on_arrival)
    : listener_(listener),
      limits_(limits),
      is_tls_(is_tls),
      on_arrival_(std::move(on_arrival)),
      poller_(epoll_create1(EPOLL_CLOEXEC)),
      wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (poller_ < 0 || wake_ < 0) throw std::runtime_error("cannot wait for web connections");
  for (const int socket : {listener_, wake_}) {
    epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
    epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event);
  }
  // Started last, as Run uses the poller and both registered sockets at once.
  thread_ = std::jthread([this] { Run(); });
}

// Must not be called from `on_arrival`, since it joins the thread that runs it. A second call
// returns at once, so the destructor can follow an explicit Stop.
void FrontDoor::Stop() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
  thread_.join();
  for (const auto& [socket, waiting] : waiting_) Leave(socket);
  waiting_.clear();
  const std::lock_guard lock(mutex_);
  // Shut down but not closed: whoever was handed the socket still has to call Leave. The lock
  // keeps these numbers valid, as Leave drops a socket from the map before closing it.
  for (const auto& [socket, address] : address_of_) shutdown(socket, SHUT_RDWR);
}

FrontDoor::~FrontDoor() {
  Stop();
  close(poller_);
  close(wake_);
}

void FrontDoor::Leave(int socket) {
  {
    const std::lock_guard lock(mutex_);
    const auto found = address_of_.find(socket);
    if (found == address_of_.end()) return;
    if (--per_address_[found->second] == 0) per_address_.erase(found->second);
    if (uploading_.erase(socket) > 0 && --uploads_[found->second] == 0) {
      uploads_.erase(found->second);
    }
    // Forgotten before it is closed: the system may give the same number to the next connection
    // accepted, whose entry must not meet this one.
    address_of_.erase(found);
  }
  close(socket);
}

void FrontDoor::Run() {
  std::vector<epoll_event> events(256);
  Clock::time_point last_sweep = Clock::now();
  for (;;) {
    const int ready = epoll_wait(poller_, events.data(), static_cast<int>(events.size()),
                                 static_cast<int>(kSweep.count()));
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    for (int i = 0; i < ready; ++i) {
      const int socket = events[i].data.fd;
      if (socket == listener_) {
        // Accept takes all that are queued. The wake socket matches neither branch, as its one
        // purpose is to end the wait.
        Accept();
      } else if (const auto found = waiting_.find(socket); found != waiting_.end()) {
        Read(socket, found->second);
      }
    }
    const Clock::time_point now = Clock::now();
    if (now - last_sweep < kSweep) continue;
    last_sweep = now;
    std::vector<int> late;
    for (const auto& [socket, waiting] : waiting_) {
      if (waiting.deadline < now) late.push_back(socket);
    }
    // Refuse erases from `waiting_`, so the late ones are collected first instead of being refused
    // while iterating.
    for (const int socket : late) Refuse(socket, 408);
  }
}

void FrontDoor::Accept() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    // The flags apply to the new socket. The listener must be non-blocking itself, or the last
    // turn of this loop would hold up the thread.
    const int socket =
        accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket < 0) {
      // Out of descriptors the listener stays ready: give the others time to let some go.
      if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(kSweep);
      return;
    }
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    const std::string address = text;
    bool is_full = false;
    {
      const std::lock_guard lock(mutex_);
      const auto found = per_address_.find(address);
      // Checked and counted under one lock, so that a Leave on another thread cannot change the
      // numbers in between.
      is_full =
          std::ssize(address_of_) >= limits_.web_connections ||
          (found != per_address_.end() && found->second >= limits_.web_connections_per_address);
      if (!is_full) {
        ++per_address_[address];
        address_of_.emplace(socket, address);
      }
    }
    if (is_full) {
      // Closed directly, as it was never counted and Leave would not know it.
      close(socket);
      continue;
    }
    const auto seconds = std::chrono::seconds(limits_.web_head_seconds);
    waiting_.emplace(socket, Waiting{address, ntohs(peer.sin_port), "", Clock::now() + seconds});
    epoll_event event{.events = EPOLLIN, .data = {.fd = socket}};
    epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event);
  }
}

// `waiting` is gone once HandOn, Refuse or Forget has been called, so each of those calls must be
// the last thing done here.
void FrontDoor::Read(int socket, Waiting& waiting) {
  // What comes over TLS is encrypted, so no limit on the head can be checked here; it is left
  // unread for the worker.
  if (is_tls_) return HandOn(socket, false);
  const size_t most =
      waiting.whole > 0 ? waiting.whole : static_cast<size_t>(limits_.web_head_bytes) + kChunk;
  const size_t had = waiting.bytes.size();
  // There is room for at least one byte, since a connection that had reached its limit would have
  // left `waiting_`. A result of 0 therefore means that the client has closed. One read an event
  // is enough, as the poller reports again what is left.
  waiting.bytes.resize(had + std::min(most - had, kChunk));
  const ssize_t received = recv(socket, waiting.bytes.data() + had, waiting.bytes.size() - had, 0);
  if (received <= 0) {
    waiting.bytes.resize(had);
    if (received < 0 && (errno == EAGAIN || errno == EINTR)) return;
    return Forget(socket);
  }
  waiting.bytes.resize(had + static_cast<size_t>(received));
  if (waiting.whole > 0) {
    if (waiting.bytes.size() >= waiting.whole) HandOn(socket, false);
    return;
  }
  const size_t end = EndOfHead(waiting.bytes);
  if (end == std::string::npos) {
    if (waiting.bytes.size() >= static_cast<size_t>(limits_.web_head_bytes)) Refuse(socket, 431);
    return;
  }
  // The request's line and a line for each header.
  const auto lines = std::count(waiting.bytes.begin(), waiting.bytes.begin() + end, '\n') - 1;
  // The size is checked again because the last read may have run past the limit by up to a chunk.
  // A request line and one header end in three newlines, so `lines` is 2, which a limit of one
  // header still lets through.
  if (end > static_cast<size_t>(limits_.web_head_bytes) || lines > limits_.web_header_count + 1) {
    return Refuse(socket, 431);
  }
  const std::optional<size_t> length =
      ContentLength(std::string_view(waiting.bytes).substr(0, end));
  if (!length) return Refuse(socket, 400);
  if (waiting.bytes.size() >= end + *length) return HandOn(socket, false);
  if (*length > kHeldBody) return HandOn(socket, true);
  // A head of 200 bytes with a length of 1000 makes 1200, at which Read hands the connection on.
  waiting.whole = end + *length;
  waiting.deadline = Clock::now() + std::chrono::seconds(limits_.web_body_seconds);
}

// Takes the socket off the poller first, so that the door does not read bytes meant for the
// worker. It stays non-blocking, and counted until Leave.
void FrontDoor::HandOn(int socket, bool is_upload) {
  epoll_ctl(poller_, EPOLL_CTL_DEL, socket, nullptr);
  const auto found = waiting_.find(socket);
  Waiting waiting = std::move(found->second);
  waiting_.erase(found);
  // A worker reads such a body, and an address may hold only so many of them.
  if (is_upload) {
    bool is_full = false;
    {
      const std::lock_guard lock(mutex_);
      int& uploading = uploads_[waiting.address];
      is_full = uploading >= limits_.web_uploads_per_address;
      if (!is_full) {
        ++uploading;
        uploading_.insert(socket);
      } else if (uploading == 0) {
        // The lookup above made an entry of 0, which is left unused when the limit allows no
        // uploads at all.
        uploads_.erase(waiting.address);
      }
    }
    if (is_full) {
      waiting_.emplace(socket, std::move(waiting));
      return Refuse(socket, 503);
    }
  }
  const Clock::time_point now = Clock::now();
  const auto head = std::chrono::seconds(limits_.web_head_seconds);
  const auto body = std::chrono::seconds(limits_.web_body_seconds);
  // Called without the lock, since `on_arrival_` may call Leave, which takes it.
  on_arrival_(Arrival{socket, std::move(waiting.address), waiting.port, std::move(waiting.bytes),
                      now + body, head, head + body});
}

void FrontDoor::Refuse(int socket, int status) {
  if (!is_tls_) {
    const std::string answer = fmt::format(
        "HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status, Reason(status));
    // Sent once, whatever comes of it: a client that does not read cannot hold up the thread, and
    // one that has gone raises no SIGPIPE.
    [[maybe_unused]] const ssize_t sent =
        send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  Forget(socket);
}

void FrontDoor::Forget(int socket) {
  epoll_ctl(poller_, EPOLL_CTL_DEL, socket, nullptr);
  waiting_.erase(socket);
  Leave(socket);
}

}  // namespace soccer::server
