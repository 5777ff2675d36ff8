#include "support/refusing_realtime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_protocol.h"

namespace soccer::test {
namespace {

sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET,
          .sin_port = htons(static_cast<uint16_t>(port)),
          .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

bool ReadAll(int socket, char* into, size_t size) {
  while (size > 0) {
    const ssize_t got = read(socket, into, size);
    if (got <= 0) return false;
    into += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// The content of the next frame; nothing once the connection has ended.
std::optional<std::string> ReadFrame(int socket) {
  unsigned char head[engine::kFrameLengthBytes];
  if (!ReadAll(socket, reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  const uint32_t length = uint32_t{head[0]} << 24 | uint32_t{head[1]} << 16 |
                          uint32_t{head[2]} << 8 | uint32_t{head[3]};
  std::string content(length, '\0');
  if (!ReadAll(socket, content.data(), length)) return std::nullopt;
  return content;
}

// A client and the real server's connection for him. Both ways write to the client.
struct Link {
  int client = -1;
  int server = -1;
  std::mutex to_client;

  void TellClient(std::string_view content) {
    const std::lock_guard lock(to_client);
    WriteAll(client, engine::Framed(content));
  }
  void Cut() const {
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
  }
};

}  // namespace

struct RefusingRealtime::State {
  int real_port = 0;
  std::string command;
  int code = 0;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping = false;
  std::atomic<int> refused = 0;
  std::mutex mutex;
  std::vector<std::unique_ptr<Link>> links;
  std::vector<std::jthread> threads;
  std::jthread acceptor;

  void Accept() {
    while (!stopping) {
      const int client = accept(listener, nullptr, nullptr);
      if (client < 0) return;
      const int server = socket(AF_INET, SOCK_STREAM, 0);
      const sockaddr_in real = Loopback(real_port);
      if (connect(server, reinterpret_cast<const sockaddr*>(&real), sizeof real) != 0) {
        close(server);
        close(client);
        continue;
      }
      const std::lock_guard lock(mutex);
      if (stopping) {
        close(server);
        close(client);
        return;
      }
      Link& link = *links.emplace_back(std::make_unique<Link>());
      link.client = client;
      link.server = server;
      threads.emplace_back([this, &link] { FromClient(link); });
      threads.emplace_back([&link] {
        while (const std::optional<std::string> frame = ReadFrame(link.server))
          link.TellClient(*frame);
        link.Cut();
      });
    }
  }

  void FromClient(Link& link) {
    while (const std::optional<std::string> frame = ReadFrame(link.client)) {
      const NetObject request = NetObject::FromBinary(*frame);
      if (request.GetOr<int>("op", -1) != realtime::kExtension ||
          request.GetOr<std::string>("c", "") != command) {
        if (!WriteAll(link.server, engine::Framed(*frame))) break;
        continue;
      }
      ++refused;
      const NetObject refusal{{"code", code}, {"params", NetTexts{"refused"}}};
      link.TellClient(NetObject{{"op", realtime::kExtension},
                                {"c", RealtimeCommands::SPECAIL_ID_ERR},
                                {"p", refusal},
                                {"from", 0}}
                          .ToBinary());
    }
    link.Cut();
  }
};

RefusingRealtime::RefusingRealtime(int real_port, std::string command, int code)
    : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.real_port = real_port;
  state.command = std::move(command);
  state.code = code;
  state.listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  if (bind(state.listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(state.listener, 16) != 0 ||
      getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(state.listener);
    throw std::runtime_error("cannot listen on the loopback network");
  }
  state.port = ntohs(address.sin_port);
  state.acceptor = std::jthread([&state] { state.Accept(); });
}

RefusingRealtime::~RefusingRealtime() {
  State& state = *state_;
  {
    const std::lock_guard lock(state.mutex);
    state.stopping = true;
    for (const auto& link : state.links) link->Cut();
  }
  shutdown(state.listener, SHUT_RDWR);
  state.acceptor.join();
  state.threads.clear();
  for (const auto& link : state.links) {
    close(link->client);
    close(link->server);
  }
  close(state.listener);
}

int RefusingRealtime::Port() const { return state_->port; }

int RefusingRealtime::Refused() const { return state_->refused; }

}  // namespace soccer::test
