#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/protobuf/net_object.h"
#include "server/limits.h"
#include "server/switchboard.h"

namespace soccer::server {

// Lets two named devices learn each other's public end points, so that they can punch a TCP or a
// UDP path. Names are not accounts: the last to log in under one has it.
class RendezvousServer {
 public:
  // Throws `engine::SocketError`.
  // What connections hold for their devices comes out of `budget`, when there is one.
  RendezvousServer(Switchboard& board, engine::EndPoint tcp, engine::EndPoint udp,
                   engine::EndPoint punch, const Limits& limits,
                   engine::ByteBudget* budget = nullptr);

  int TcpPort() const { return main_listener_.Port(); }
  int UdpPort() const { return udp_port_; }
  int PunchPort() const { return punch_listener_.Port(); }

 private:
  // The way back to whoever sent a frame.
  struct Line {
    bool operator==(const Line&) const = default;
    bool IsTcp() const { return connection != 0; }

    engine::EndPoint point;
    int connection = 0;
  };
  struct Device {
    Line line;
    // What others are told; a connection to the punch port replaces it.
    engine::EndPoint public_point;
    std::string local_ip = {};
    int local_port = 0;
    double last_heard = 0;
  };
  using Directory = std::map<std::string, Device>;
  struct Connection {
    Line line;
    std::unique_ptr<engine::FrameStream> stream;
    bool is_punch_port = false;
    bool has_spoken = false;
    double last_heard = 0;
  };

  void Accept(std::unique_ptr<engine::FrameStream> stream, bool is_punch_port);
  // When every connection is taken: hangs up the longest-silent one of the address that holds
  // the most, if that is more than one beyond what `address` holds.
  bool MakeRoomFor(uint32_t address);
  // For a UDP login from `address`, which would not fit.
  bool MakeUdpRoomFor(uint32_t address);
  void HangUp(Line line);
  void HangUpSilent();
  void OnDatagram(std::string_view bytes, engine::EndPoint sender);
  void OnFrame(Line line, const NetObject& frame);
  void OnPunchFrame(Line line, const NetObject& frame);

  void LogIn(Line line, const NetObject& frame);
  // Tells the device named `to` where `from` is.
  void Introduce(const Directory::value_type& from, const std::string& to, NetObject frame);
  void Call(const Directory::value_type& caller, const NetObject& request);
  void Send(Line line, const NetObject& frame);
  Directory& DirectoryOf(Line line) { return line.IsTcp() ? tcp_devices_ : udp_devices_; }

  Switchboard& board_;
  const size_t most_connections_;
  const double patience_, waiting_patience_;
  const size_t most_udp_devices_from_one_address_;
  Directory tcp_devices_, udp_devices_;
  std::map<int, Connection> connections_;
  int last_connection_ = 0;

  engine::FrameListener main_listener_, punch_listener_;
  engine::DatagramSocket udp_;
  const int udp_port_ = udp_.Port();
};

}  // namespace soccer::server
