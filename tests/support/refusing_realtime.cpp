/*
 * Relays framed messages between clients and a game's embedded server, and answers one chosen
 * command itself. The constructor opens a listener on a free port and adds a step to the game's
 * runtime; at each step Serve takes in new clients, pairs each with a connection of its own to the
 * real server, and passes whole frames both ways. Partial frames wait in the link's buffers for a
 * later step. The state is shared with that step, so it can outlive the object that the test
 * holds.
 */
#include "support/refusing_realtime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/application.h"
#include "app/server_link.h"
#include "engine/core/runtime.h"
#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_protocol.h"
#include "server/server.h"
#include "support/game.h"

namespace soccer::test {
namespace {

// Port 0 asks the system for any free port when it is bound.
sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET,
          .sin_port = htons(static_cast<uint16_t>(port)),
          .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

bool WriteAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Adds what has arrived to `into`, without waiting; false once the connection has ended.
bool ReadWaiting(int socket, std::string& into) {
  char buffer[16 << 10];
  for (;;) {
    const ssize_t got = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      into.append(buffer, static_cast<size_t>(got));
    } else {
      // An empty queue or an interrupted read leaves the connection open, and the next step reads
      // on. Zero bytes mean that the peer has closed, and any other error counts as an end too.
      return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
  }
}

// Takes the content of the first whole frame off the front of `bytes`.
std::optional<std::string> TakeFrame(std::string& bytes) {
  if (bytes.size() < engine::kFrameLengthBytes) return std::nullopt;
  const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
  // The length comes most significant byte first: 0, 0, 1, 4 makes 256 + 4 = 260. The bytes are
  // read as unsigned, as a char above 127 could turn negative and spoil the sum.
  const size_t length = uint32_t{head[0]} << 24 | uint32_t{head[1]} << 16 | uint32_t{head[2]} << 8 |
                        uint32_t{head[3]};
  // An unfinished frame stays in `bytes` untouched, so that what arrives later can be appended to
  // it.
  if (bytes.size() < engine::kFrameLengthBytes + length) return std::nullopt;
  std::string content = bytes.substr(engine::kFrameLengthBytes, length);
  bytes.erase(0, engine::kFrameLengthBytes + length);
  return content;
}

// A client and the real server's connection for him, with what each has sent of a frame so far.
struct Link {
  int client = -1;
  int server = -1;
  std::string from_client;
  std::string from_server;

  // A closed link stays in the list with both sockets at -1, so that it is skipped from then on
  // and its numbers, which the system may give out again, are not closed twice.
  void Close() {
    close(client);
    close(server);
    client = server = -1;
  }
  bool IsOpen() const { return client >= 0; }
};

}  // namespace

struct RefusingRealtime::State {
  int real_port = 0;
  std::string command;
  int code = 0;
  int listener = -1;
  int port = 0;
  bool stopped = false;
  int refused = 0;
  std::vector<Link> links;

  void Serve() {
    // The step may still run once the test has let go of its object, when the listener is closed
    // and its number may belong to something else.
    if (stopped) return;
    Accept();
    for (Link& link : links) {
      if (link.IsOpen() && !Pass(link)) link.Close();
    }
  }

  void Accept() {
    // The listener does not block, so this ends as soon as no client is waiting.
    for (int client; (client = accept(listener, nullptr, nullptr)) >= 0;) {
      const int server = socket(AF_INET, SOCK_STREAM, 0);
      const sockaddr_in real = Loopback(real_port);
      // On loopback the connection is made at once; the server takes it in its next step.
      if (connect(server, reinterpret_cast<const sockaddr*>(&real), sizeof real) != 0) {
        close(server);
        close(client);
        continue;
      }
      // Growing the list can move the links, so clients are taken in before Serve goes through it
      // by reference.
      links.push_back({.client = client, .server = server});
    }
  }

  // False once either side has ended.
  bool Pass(Link& link) {
    // Looked at only after the frames are passed on, so that what a side sent just before it
    // closed still reaches the other.
    const bool client_open = ReadWaiting(link.client, link.from_client);
    while (std::optional<std::string> frame = TakeFrame(link.from_client)) {
      // TakeFrame has stripped the length, so Framed puts it back. A refused frame is answered to
      // the client and goes no further; a failed write in either case ends the link.
      if (!(IsRefused(*frame) ? Refuse(link) : WriteAll(link.server, engine::Framed(*frame))))
        return false;
    }
    const bool server_open = ReadWaiting(link.server, link.from_server);
    while (std::optional<std::string> frame = TakeFrame(link.from_server)) {
      if (!WriteAll(link.client, engine::Framed(*frame))) return false;
    }
    return client_open && server_open;
  }

  bool IsRefused(const std::string& frame) const {
    // The defaults match nothing that is refused, so a login, which has no "c", goes on to the
    // server.
    const NetObject request = NetObject::FromBinary(frame);
    return request.GetOr<int>("op", -1) == realtime::kExtension &&
           request.GetOr<std::string>("c", "") == command;
  }

  bool Refuse(const Link& link) {
    ++refused;
    // Shaped as an extension message from the server, so that it reaches the client by the same
    // way as a real one.
    const NetObject refusal{{"code", code}, {"params", NetTexts{"refused"}}};
    return WriteAll(link.client, engine::Framed(NetObject{{"op", realtime::kExtension},
                                                          {"c", RealtimeCommands::SPECAIL_ID_ERR},
                                                          {"p", refusal},
                                                          {"from", 0}}
                                                    .ToBinary()));
  }
};

RefusingRealtime::RefusingRealtime(Game& game, std::string command, int code)
    : state_(std::make_shared<State>()) {
  State& state = *state_;
  // The game must already have its embedded server listening, as the port is read once, here.
  state.real_port = game.App().Server().Embedded()->ListeningPorts().realtime_tcp;
  state.command = std::move(command);
  state.code = code;
  state.listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  if (bind(state.listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(state.listener, 16) != 0 ||
      getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(state.listener);
    throw std::runtime_error("cannot listen on the loopback network");
  }
  // getsockname has replaced the 0 with the port that the system chose.
  state.port = ntohs(address.sin_port);
  // After the embedded server's own step, so that what it answers goes on in the same frame.
  game.App().Runtime().AddStep(engine::Phase::kInput, [state = state_] { state->Serve(); });
}

RefusingRealtime::~RefusingRealtime() {
  State& state = *state_;
  // The step holds the state as well, so this tells it to leave the sockets closed below alone.
  state.stopped = true;
  for (Link& link : state.links) {
    if (link.IsOpen()) link.Close();
  }
  close(state.listener);
}

int RefusingRealtime::Port() const { return state_->port; }

int RefusingRealtime::Refused() const { return state_->refused; }

}  // namespace soccer::test
