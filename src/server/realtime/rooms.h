#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/realtime/member.h"
#include "server/switchboard.h"

namespace soccer::server {

struct Robot {
  protobuf::RoomPlayerInfoProtoc who;
  protobuf::UserTeamInfo team;
};

struct Room {
  static constexpr int kCapacity = 2;

  struct Settings {
    // Empty for a room of the matchmaker, which is not listed and cannot be joined.
    std::string name = {};
    std::string password = {};
    int players_a_side = 2;
    bool has_props = false;
    int64_t host_id = 0;  // of the blue side's peer link
  };
  struct Seat {
    Member* member;  // null for a robot
    protobuf::RoomPlayerInfoProtoc who;
  };

  bool IsFull() const { return seats.size() == kCapacity; }
  // By a user, rather than by the matchmaker.
  bool IsMade() const { return !settings.name.empty(); }

  int id;
  Settings settings;
  uint32_t address = 0;          // of the user who made it, in host order
  std::vector<Seat> seats = {};  // blue first
  std::optional<protobuf::UserTeamInfo> robot_team = {};
  std::optional<double> ready_deadline = {};
  // From the game's start until a member shows that he is back at the line-up.
  bool is_playing = false;
  // Only the blue side can be the match's master, so nobody may enter once he has gone.
  bool is_abandoned = false;
};

// The rooms, and all that their members say to each other.
class Rooms {
 public:
  Rooms(Switchboard& board, const Members& members);

  void List(Member& member, const NetObject& request);
  void Create(Member& member, const NetObject& request);
  void Join(Member& member, int id, const std::string& password);
  // For the matchmaker.
  void Pair(Room::Settings settings, Member& blue, Member& red);
  void Pair(Room::Settings settings, Member& blue, Robot red);
  // Harmless outside a room.
  void Leave(Member& member);

  // These need a member who is in a room.
  void Ready(Member& member, const NetObject& request);
  void CancelReady(Member& member, const NetObject& request);
  void ShareTeam(Member& member, const NetObject& request);
  void Invite(Member& member, const NetObject& request);
  void ChooseScene(Member& member, const NetObject& request);
  void Say(Member& member, const std::string& kind, const std::string& text);

 private:
  Room& Open(Room::Settings settings);
  void Seat(Room& room, Member* member, protobuf::RoomPlayerInfoProtoc who);
  void AnnounceCount(const Room& room) const;
  void EndOverdueWaits();
  bool IsNameTaken(const std::string& name) const;
  void Forget(const Room& room);
  int MadeFrom(uint32_t address) const;

  Switchboard& board_;
  const Members& members_;
  std::map<int, Room> rooms_;
  // The rooms that users have made, by the address they made them from.
  std::map<uint32_t, int> made_from_;
  int last_id_ = 100;
};

}  // namespace soccer::server
