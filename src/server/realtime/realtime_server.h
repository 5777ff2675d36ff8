#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "server/limits.h"
#include "server/realtime/matchmaker.h"
#include "server/realtime/rooms.h"

namespace protobuf {
class StoredUser;
}

namespace soccer::server {

// Logs users in by their web sessions, and serves their matchmaking, rooms, chat and relay. A
// client that sends what cannot be read, or stops reading, is dropped and nobody else notices.
class RealtimeServer {
 public:
  // Throws `engine::SocketError`.
  // What connections hold for their users comes out of `budget`, when there is one.
  RealtimeServer(Switchboard& board, engine::EndPoint tcp, engine::EndPoint udp,
                 const Limits& limits, engine::ByteBudget* budget = nullptr);

  int TcpPort() const { return listener_.Port(); }
  int UdpPort() const { return udp_port_; }
  // May be read from any thread.
  int64_t RelayedCommands() const { return relayed_; }
  // Datagrams turned away without being decoded. May be read from any thread.
  int64_t RefusedDatagrams() const { return refused_datagrams_; }

 private:
  // Runs for a member whose record has just been read from the store.
  using Continuation = std::function<void(Member&)>;
  using Handler = std::function<void(Member&, const NetObject&)>;
  enum class Needs { kNothing, kFreshRecord, kRoom };
  struct Command {
    Needs needs;
    Handler run;
  };

  void DefineCommands();
  void Accept(std::unique_ptr<engine::FrameStream> stream);
  void Drop(int id);
  // When every place is taken, makes room for a newcomer by dropping whoever is missed least: a
  // connection that has not logged in, the one that came first; failing that, a user in no room
  // with anybody else and in no match, the one silent longest. Never one who waits for the store.
  bool MakeRoom();
  void DropSilent();
  // Drops the member when `work` finds his request malformed.
  void Serve(int id, const Continuation& work);

  void OnFrame(Member& member, NetObject frame);
  void OnDatagram(std::string_view bytes, engine::EndPoint sender);
  // Whether one more datagram from `address` that claims a line at another address is worth its
  // tag's check.
  bool StrangerMayClaim(uint32_t address);
  void ForgetStrangers();
  // Challenges the address, which has just shown the line's tag, to prove over his TCP connection
  // that it is his.
  void AskToMove(Member& member, engine::EndPoint to);
  void TakeProof(Member& member, const std::string& answer);
  void SendDatagram(Member& member, NetObject frame, engine::EndPoint to);
  void OnExtension(Member& member, const NetObject& frame);
  void LogIn(Member& member, const NetObject& frame);
  void Welcome(Member& member);
  // His frames wait until the store has answered.
  void Identify(Member& member, std::function<protobuf::StoredUser*(World&)> find,
                std::function<void(Member&, bool found)> then);
  // A name or a rating may have changed since he logged in.
  void Refresh(Member& member, Continuation then);

  void Relay(Member& member, const std::string& command, const NetObject& payload);
  void WorldChat(Member& member, const NetObject& request);
  // Sends him the latest lines of world chat again, oldest first, as they were said.
  void RecentChat(Member& member, const NetObject& request);
  void ListUsers(Member& member, const NetObject& request);

  Switchboard& board_;
  const double patience_;
  Members members_;
  std::map<int, int> id_by_user_;
  std::unordered_map<int64_t, int> id_by_udp_key_;
  // By address, for those that claim a line that is not theirs; only a phone that has moved to a
  // new network has a reason to.
  std::unordered_map<uint32_t, Allowance> strangers_;
  int last_id_ = 0;
  Rooms rooms_{board_, members_};
  Matchmaker matchmaker_{board_, rooms_};
  std::map<std::string, Command> commands_;
  // The latest lines of world chat, oldest first, as they went out.
  std::deque<std::string> recent_chat_;
  std::atomic<int64_t> relayed_ = 0;
  std::atomic<int64_t> refused_datagrams_ = 0;

  engine::FrameListener listener_;
  engine::DatagramSocket udp_;
  const int udp_port_ = udp_.Port();
};

}  // namespace soccer::server
