#pragma once

#include <list>
#include <optional>
#include <string>

#include "server/realtime/rooms.h"

namespace protobuf {
class PlayerInfoProtoc;
}

namespace soccer::server {

// How a user appears to the others in a room.
protobuf::RoomPlayerInfoProtoc ParticipantOf(const protobuf::PlayerInfoProtoc& profile);

// Pairs users who want the same kind of match, and finds a robot for one who stays alone.
class Matchmaker {
 public:
  Matchmaker(Switchboard& board, Rooms& rooms);

  void Queue(Member& member, const NetObject& request);
  void TakeHostId(Member& member, const NetObject& request);
  // The user's own cancel, which may have crossed the news of his room.
  void Cancel(Member& member, const NetObject& request);
  // Harmless for one who is not queued.
  void Remove(Member& member);

 private:
  struct Wish {
    bool operator==(const Wish&) const = default;

    std::string version;
    int players_a_side, area;
    bool has_props, is_free_kick;
  };

  // The first to come hosts the peer link and plays in blue.
  struct Search {
    int id;
    Wish wish;
    double since;
    Member* host;
    std::optional<int64_t> host_id = {};
    Member* guest = nullptr;
    bool robot_ordered = false;
  };
  using Searches = std::list<Search>;

  void Enter(Member& member, const Wish& wish);
  void StartIfComplete(Searches::iterator search);
  void Fail(Member& host);
  void CheckWaits();
  void OrderRobot(Search& search);

  Switchboard& board_;
  Rooms& rooms_;
  Searches searches_;
  int last_id_ = 0;
};

}  // namespace soccer::server
