#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/transport/end_point.h"

namespace engine {

// One end of a reliable, ordered link over UDP between two devices, which find each other by local
// discovery or through a master server. It has no thread: all happens while its reports are read.
class UdpPeer {
 public:
  enum class Role {
    kClient,
    kOpenHost,        // Answers discovery, and lets in the first who asks.
    kIntroducedHost,  // Lets in only a client that the master server introduced.
  };
  struct Options {
    // Peers of different applications ignore each other.
    std::string application;
    Role role = Role::kClient;
    // 0 is any free one.
    int port = 0;
    // An address of this machine, in host order; 0 is any.
    uint32_t address = 0;
  };

  struct Report {
    enum class Kind {
      kConnected,         // `text` is the client's hail.
      kDisconnected,      // `text` is the reason. Only after `kConnected`.
      kConnectFailed,     // The host refused, never answered, or never let the client in.
      kData,              // Only from the one connection.
      kDiscoveryRequest,  // Only while no connection stands.
      kDiscoveryAnswer,
      kIntroduced,  // To a client: a path to the host is open. `text` is the request's token.
    };

    Kind kind;
    EndPoint from;
    std::string text = {};
  };

  // Throws `SocketError` when the port is taken.
  explicit UdpPeer(Options options);
  ~UdpPeer();

  int64_t UniqueId() const;
  uint16_t Port() const;

  // Reads the socket first when no report is waiting.
  std::optional<Report> NextReport();
  // Reads the socket and keeps the connection alive, keeping what came for `NextReport`. The other
  // side gives up on a peer that is not serviced for some seconds of real time.
  void Service();

  // Does nothing while a connection stands or is being made.
  void Connect(EndPoint host, std::string_view hail = {});
  bool IsConnected() const;
  // Dropped when no connection stands.
  void Send(std::string_view message);
  // Ends the connection; the other side is told `farewell`, after all that was sent before it.
  void Shutdown(std::string_view farewell);

  // `where` is usually a broadcast address. False when the request could not be sent at all, as on
  // a network that allows no broadcast.
  bool Discover(EndPoint where);
  void AnswerDiscovery(EndPoint asker, std::string_view text);
  // Repeated a few times unless it has effect. Introductions are believed only from this server.
  void SendToMaster(EndPoint master, std::string_view request);

 private:
  class Core;
  std::unique_ptr<Core> core_;
};

}  // namespace engine
