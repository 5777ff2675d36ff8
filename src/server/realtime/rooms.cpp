/*
 * Keeps the rooms in which two sides meet, from opening to the last departure, and tells clients
 * of each change. Create and both forms of Pair open a room and fill it through Seat, Join fills
 * one that is there, and Leave empties it and has Forget destroy it once no seat is left. Seat and
 * Leave alone change who sits where, and they keep a member's room pointer and the room's seats in
 * agreement. Ready starts the match when a full room is ready, while a tick ends waits that last
 * too long. Handlers that read the member's room without a check count on the caller to have made
 * sure of it.
 */
#include "server/realtime/rooms.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "engine/core/text.h"

namespace soccer::server {
namespace {

using namespace realtime;

constexpr size_t kMostListed = kMostRoomsListed;
constexpr int kLongestName = kLongestRoomName, kLongestPassword = 32;  // characters
// Longer than the clients' own limit, which starts only when they have accepted the match.
constexpr double kReadyLimit = 90;  // seconds

// Rooms from Pair were never made by a user, and one whose blue player has left is abandoned:
// neither is shown, counted for watchers, open to Join or in the way of a new name.
bool IsListed(const Room& room) { return room.IsMade() && !room.is_abandoned; }

// The frame is encoded once for all seats. A robot's seat has no member and is passed over.
void Broadcast(const Room& room, const NetObject& frame) {
  const std::string bytes = frame.ToBinary();
  for (const Room::Seat& seat : room.seats) {
    if (seat.member) seat.member->stream->Send(bytes);
  }
}

// The member must be in a room and have his seat there, because the result of the search is used
// unchecked.
Room::Seat& SeatOf(const Member& member) {
  return *std::ranges::find(member.room->seats, &member, &Room::Seat::member);
}

// The flag stays in the seat, where Roster and the check in Ready find it. The frame carries the
// seat's own user, so this works for a robot as well.
void SetReady(Room& room, Room::Seat& seat, bool ready) {
  seat.who.set_isready(ready);
  Broadcast(room, MessageFrame(ready ? Commands::SECONDARY_ID_ROOM_LEVEL_READY
                                     : Commands::SECONDARY_ID_ROOM_LEVEL_CANCEL_READY,
                               {{"name", seat.who.nickname()}}, seat.who.userid()));
}

// The client knows no seats on this link, and must not be able to claim another's.
void BroadcastTeam(const Room& room, const Room::Seat& seat, protobuf::UserTeamInfo team) {
  team.set_name(seat.who.nickname());
  team.set_userid(seat.who.userid());
  team.set_isredteam(seat.who.isredteam());
  team.set_deskid(seat.who.isredteam() ? 2 : 1);
  Broadcast(room, MessageFrame(Commands::SECONDARY_ID_ROOM_LEVEL_UPLOAD_MY_BASKETBALL_PLAYER,
                               CommonTool::GetNetObjectFromLocalObject(team), seat.who.userid()));
}

NetObject Roster(const Room& room) {
  protobuf::RoomPlayers players;
  for (const Room::Seat& seat : room.seats) *players.add_infos() = seat.who;
  players.set_islottery(room.settings.has_props);
  return MessageFrame(Commands::SECONDARY_ID_ROOM_LEVEL_ALL_PLAYER_INFO,
                      CommonTool::GetNetObjectFromLocalObject(players));
}

}  // namespace

Rooms::Rooms(Switchboard& board, const Members& members) : board_(board), members_(members) {
  board.OnTick([this] { EndOverdueWaits(); });
}

void Rooms::List(Member& member, const NetObject&) {
  // From his first listing on, AnnounceCount sends him every change in a listed room's head count.
  member.watches_rooms = true;
  // Those with a free seat first, should there be too many to show. Of those, each address's
  // oldest comes before anybody's second, and so on, and in each round the addresses that have
  // made fewer rooms come first: a few addresses with many rooms cannot hide everybody else's.
  struct Entry {
    bool is_full;
    int round, made;
    const Room* room;
  };
  const auto precedes = [](const Entry& a, const Entry& b) {
    return std::tie(a.is_full, a.round, a.made, a.room->id) <
           std::tie(b.is_full, b.round, b.made, b.room->id);
  };
  std::vector<Entry> entries;
  // Counts the rooms seen so far by address, full ones apart from those with a free seat. Say
  // address A has open rooms 1, 2 and 3, and B has room 4, none of them full: A's get rounds 0, 1
  // and 2, B's gets 0. Room 4 comes first, as B has made one against A's three, then 1, 2 and 3.
  std::map<std::pair<uint32_t, bool>, int> rounds;
  for (const auto& [id, room] : rooms_) {
    if (!IsListed(room)) continue;
    entries.push_back(
        {room.IsFull(), rounds[{room.address, room.IsFull()}]++, MadeFrom(room.address), &room});
  }
  const size_t shown = std::min(entries.size(), kMostListed);
  // Only the part to be shown is put in order. The id as last key settles all ties, so equal rooms
  // do not change places between listings.
  std::ranges::partial_sort(entries, entries.begin() + static_cast<ptrdiff_t>(shown), precedes);

  NetArray list;
  for (const Entry& entry : std::span(entries).first(shown)) {
    const Room& room = *entry.room;
    // The fields go by position. Of the password only whether there is one is told.
    list.push_back(NetArray{room.settings.name, room.id, Room::kCapacity,
                            static_cast<int>(room.seats.size()), !room.settings.password.empty()});
  }
  member.Tell(Commands::SECONDARY_ID_ZONE_LEVEL_GET_ROOMS, {{"gt", std::move(list)}});
}

bool Rooms::IsNameTaken(const std::string& name) const {
  return std::ranges::any_of(rooms_, [&](const auto& entry) {
    return IsListed(entry.second) && entry.second.settings.name == name;
  });
}

void Rooms::Create(Member& member, const NetObject& request) {
  Room::Settings settings{.name = std::string(engine::Trim(request.Get<std::string>("roomName"))),
                          .password = request.Get<std::string>("pwd"),
                          .players_a_side = request.Get<int>("pn"),
                          .has_props = request.Get<bool>("isLottery"),
                          .host_id = request.Get<int64_t>("hostId")};
  // The nickname stands in before the checks below, so it has to meet the same length limit and
  // must not be the name of a listed room.
  if (settings.name.empty()) settings.name = member.who.nickname();

  if (request.Get<int>("maxUser") != Room::kCapacity) {
    return member.Refuse(kWrongRoomSize, std::to_string(Room::kCapacity));
  }
  if (engine::CharacterCount(settings.name) > kLongestName) {
    return member.Refuse(kTextTooLong, std::to_string(kLongestName));
  }
  if (engine::CharacterCount(settings.password) > kLongestPassword) {
    return member.Refuse(kTextTooLong, std::to_string(kLongestPassword));
  }
  // Reached with an empty name only if the nickname is empty too.
  if (settings.name.empty()) return member.Refuse(kBadRequest, "roomName");
  if (member.room) return member.Fail(kCreateRoomError, kTooManyOwnRooms, "one room at a time");
  if (IsNameTaken(settings.name))
    return member.Fail(kCreateRoomError, kRoomNameTaken, "name taken");
  // A room lasts while somebody is in it, and a user is in one at a time: there are never more
  // rooms than connections, and the connections' own table makes room for a newcomer.
  const uint32_t address = member.stream->Remote().address;
  Room& room = Open(std::move(settings));
  room.address = address;
  // Forget takes this one off again, so the count is of rooms still open, not of all that were
  // ever made.
  ++made_from_[address];
  Seat(room, &member, member.who);
  member.Send(Roster(room));
}

void Rooms::Join(Member& member, int id, const std::string& password) {
  const auto refuse = [&](ErrorCode code, const char* why) {
    member.Fail(kJoinRoomError, code, why);
  };
  const auto found = rooms_.find(id);
  if (found == rooms_.end()) return refuse(kNoSuchRoom, "no such room");
  Room& room = found->second;
  // Comes before the check for a full room, so a player in a full room hears that he is already
  // there. It also keeps Seat from making him leave the very room he is about to enter.
  if (member.room == &room) return refuse(kAlreadyJoined, "already there");
  if (room.IsFull()) return refuse(kRoomFull, "full");
  if (!IsListed(room) || room.is_playing) return refuse(kRoomLocked, "locked");
  if (!room.settings.password.empty() && password != room.settings.password) {
    return refuse(kWrongPassword, "wrong password");
  }
  // He may still be in another room; Seat takes him out of it.
  Seat(room, &member, member.who);
  member.Send(Roster(room));
}

// The order of the two Seat calls decides the sides. The roster waits for both, so each client
// gets one complete list.
void Rooms::Pair(Room::Settings settings, Member& blue, Member& red) {
  Room& room = Open(std::move(settings));
  Seat(room, &blue, blue.who);
  Seat(room, &red, red.who);
  Broadcast(room, Roster(room));
}

void Rooms::Pair(Room::Settings settings, Member& blue, Robot red) {
  Room& room = Open(std::move(settings));
  // Kept because the robot has no client to send its team: ShareTeam sends it along with the
  // player's. That the team is there also tells Ready that the last seat is a robot's.
  room.robot_team = std::move(red.team);
  red.who.set_isrobot(true);
  Seat(room, &blue, blue.who);
  Seat(room, nullptr, std::move(red.who));
  Broadcast(room, Roster(room));
}

// Members point to the room, so it must stay where it is in memory while open. Only a departure
// removes an empty room, so a caller has to seat somebody at once.
Room& Rooms::Open(Room::Settings settings) {
  const int id = ++last_id_;
  return rooms_.emplace(id, Room{id, std::move(settings)}).first->second;
}

void Rooms::Seat(Room& room, Member* member, protobuf::RoomPlayerInfoProtoc who) {
  const Room::Settings& settings = room.settings;
  // The first to sit is blue, the next red. This holds after departures too: a lone blue player
  // gets a red opponent, and a room that blue has left takes nobody in.
  who.set_isredteam(!room.seats.empty());
  if (!who.isredteam() && settings.host_id != 0) who.set_ip(std::to_string(settings.host_id));
  // Sent before the newcomer has his seat, so only those already there hear it.
  Broadcast(room, {{"op", kUserEntered}, {"name", settings.name}});
  if (member) {
    // Leave clears his room pointer, so the new one can be set only afterwards.
    Leave(*member);
    member->room = &room;
    member->Send({{"op", kJoinRoom}, {"id", room.id}, {"name", settings.name}});
  }
  room.seats.push_back({member, who});
  // The wait runs from the moment the last seat is taken: filled at 100, the room times out at the
  // first tick at or after 190, unless a start or a departure clears the deadline.
  if (room.IsFull()) room.ready_deadline = board_.Now() + kReadyLimit;

  Broadcast(room, MessageFrame(Commands::SECONDARY_ID_ROOM_LEVEL_PLAYER_JOIN,
                               CommonTool::GetNetObjectFromLocalObject(who)
                                   .Put("rid", room.id)
                                   .Put("hostId", settings.host_id)
                                   .Put("pn", settings.players_a_side)));
  AnnounceCount(room);
}

void Rooms::Leave(Member& member) {
  if (!member.room) return;
  Room& room = *member.room;
  // A copy, because the seat is erased before its name and side are needed below.
  const protobuf::RoomPlayerInfoProtoc who = SeatOf(member).who;
  member.room = nullptr;
  // The robot's seat goes with the player's, or the room would never become empty and be
  // forgotten.
  std::erase_if(room.seats,
                [&](const auto& seat) { return seat.member == &member || !seat.member; });
  room.ready_deadline.reset();

  Broadcast(room, {{"op", kUserLeft}, {"name", room.settings.name}});
  Broadcast(room, MessageFrame(Commands::SECONDARY_ID_ROOM_LEVEL_PLAYER_LEAVE,
                               {{"name", who.nickname()}}));
  // Comes before the room is marked abandoned, since nothing is announced for an unlisted room:
  // when blue leaves, watchers still get the last count, such as 0 if he was alone.
  AnnounceCount(room);
  room.is_abandoned |= !who.isredteam();
  // Must stay last, as the room no longer exists afterwards.
  if (room.seats.empty()) Forget(room);
}

void Rooms::Forget(const Room& room) {
  if (room.IsMade() && --made_from_[room.address] == 0) made_from_.erase(room.address);
  // The id is copied out first, because it lives in the room that this call destroys.
  rooms_.erase(int{room.id});
}

int Rooms::MadeFrom(uint32_t address) const {
  const auto found = made_from_.find(address);
  return found == made_from_.end() ? 0 : found->second;
}

void Rooms::AnnounceCount(const Room& room) const {
  if (!IsListed(room)) return;
  const NetObject frame{{"op", kUserCount},
                        {"name", room.settings.name},
                        {"users", static_cast<int>(room.seats.size())}};
  const std::string bytes = frame.ToBinary();
  for (const auto& [id, member] : members_) {
    if (member.watches_rooms) member.stream->Send(bytes);
  }
}

void Rooms::Ready(Member& member, const NetObject&) {
  Room& room = *member.room;
  // Who reports ready is back at the line-up, so the last match is over.
  room.is_playing = false;
  SetReady(room, SeatOf(member), true);
  // Only now, because until he has opened the line-up the user would not hear it.
  if (room.robot_team) SetReady(room, room.seats.back(), true);

  const auto is_ready = [](const Room::Seat& seat) { return seat.who.isready(); };
  // Of two players the first stops here and the second starts the match. Against a robot one call
  // is enough, since its flag was set just above.
  if (!room.IsFull() || !std::ranges::all_of(room.seats, is_ready)) return;
  // Cleared without telling anybody, so that the next match needs everyone to report again.
  for (Room::Seat& seat : room.seats) seat.who.set_isready(false);
  room.ready_deadline.reset();
  room.is_playing = true;
  Broadcast(room, MessageFrame(Commands::SECONDARY_ID_ROOM_LEVEL_GAME_START, {}));
}

void Rooms::CancelReady(Member& member, const NetObject&) {
  SetReady(*member.room, SeatOf(member), false);
}

void Rooms::ShareTeam(Member& member, const NetObject& request) {
  const Room& room = *member.room;
  BroadcastTeam(room, SeatOf(member),
                CommonTool::GetLocalObjectFromNetObject<protobuf::UserTeamInfo>(request));
  // Sent after each share by the player, under the robot's own name and side.
  if (room.robot_team) BroadcastTeam(room, room.seats.back(), *room.robot_team);
}

// Nobody needs the choice itself, but only the line-up screen makes one.
void Rooms::ChooseScene(Member& member, const NetObject&) { member.room->is_playing = false; }

void Rooms::Invite(Member& member, const NetObject& request) {
  Room& room = *member.room;
  // Join refuses a room that is playing, so the guest could not get in otherwise.
  room.is_playing = false;
  const int user = request.Get<int>("userId");
  // The guest must be in no room, which also rules out the inviter himself. No seat is held for
  // him: Join checks again when he comes.
  const auto guest = std::ranges::find_if(members_, [&](const auto& entry) {
    return entry.second.IsLoggedIn() && entry.second.who.userid() == user && !entry.second.room;
  });
  if (guest == members_.end()) {
    return member.Refuse(kUserUnavailable, request.GetOr<std::string>("name", "?"));
  }
  guest->second.Send(MessageFrame(Commands::SECONDARY_ID_ZONE_LEVEL_INVITE,
                                  {{"type", request.Get<int>("type")},
                                   {"roomId", room.id},
                                   {"pwd", room.settings.password},
                                   {"name", member.who.nickname()}},
                                  member.who.userid()));
}

void Rooms::Say(Member& member, const std::string& kind, const std::string& text) {
  const int user = member.who.userid();
  // The speaker gets his own line back as well. Name and id come from his record, not from what he
  // sent.
  Broadcast(*member.room,
            MessageFrame(kind, {{"name", member.who.nickname()}, {"id", user}, {"c", text}}, user,
                         kPublicMessage));
}

void Rooms::EndOverdueWaits() {
  for (auto& [id, room] : rooms_) {
    if (!room.ready_deadline || board_.Now() < *room.ready_deadline) continue;
    // Without this the timeout would be sent again at each tick. The players keep their seats and
    // lose only their ready flags.
    room.ready_deadline.reset();
    for (Room::Seat& seat : room.seats) seat.who.set_isready(false);
    Broadcast(room, MessageFrame(Commands::SECONDARY_ID_ROOM_LEVEL_READY_TIMEOUT, {}));
  }
}

}  // namespace soccer::server
