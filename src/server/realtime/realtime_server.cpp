#include "server/realtime/realtime_server.h"

#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "engine/transport/unconnected.h"
#include "server/store/world.h"

namespace soccer::server {
namespace {

using namespace realtime;
using Participant = protobuf::RoomPlayerInfoProtoc;

constexpr engine::FrameStream::Options kLimits{.largest_frame = 256 << 10,
                                               .largest_backlog = 2 << 20};
constexpr size_t kMostWaitingFrames = 64;
// Seconds. A client sends a lag probe every five once logged in.
constexpr double kLongestSilence = 60;
constexpr double kWorldChatPause = 1;
constexpr int kLongestChatLine = 200;  // characters
constexpr size_t kRecentChatLines = 30;
constexpr size_t kMostUsersListed = 100;
// Seconds between two challenges to the same new address of a line.
constexpr double kChallengePause = 1;
// Datagrams from an address that claim lines not its own and still have their tags checked: a
// phone that has moved sends its line's opening once a second. Past that many such addresses, the
// newest is refused until some have been quiet for a while.
constexpr double kStrangerDatagramsPerSecond = 4;
constexpr double kStrangerDatagramsAtOnce = 8;
constexpr size_t kMostStrangers = 4096;
// What the system may hold of datagrams that have come and wait to be read, rather than its
// default of some 200 KB, which a flood fills within a millisecond: while the loop is busy with
// something else, whatever comes beyond it is lost, a match's datagrams with the flood's.
constexpr size_t kDatagramsWaiting = 4 << 20;

engine::FrameStream::Options StreamOptions(engine::ByteBudget* budget) {
  engine::FrameStream::Options options = kLimits;
  options.budget = budget;
  return options;
}

std::string InZone(const char* name) {
  return fmt::format("{}.{}", Commands::MASTER_ID_ZONE_LEVEL_ROOM, name);
}

std::string InRoom(const char* name) {
  return fmt::format("{}.{}", Commands::MASTER_ID_ROOM_LEVEL_GAME, name);
}

bool MaySay(const Member& member, const std::string& text) {
  if (engine::CharacterCount(text) <= kLongestChatLine) return !text.empty();
  member.Refuse(kTextTooLong, std::to_string(kLongestChatLine));
  return false;
}

}  // namespace

RealtimeServer::RealtimeServer(Switchboard& board, engine::EndPoint tcp, engine::EndPoint udp,
                               const Limits& limits, engine::ByteBudget* budget)
    : board_(board),
      patience_(limits.realtime_login_seconds),
      listener_(board.Loop(), tcp, StreamOptions(budget),
                [this](std::unique_ptr<engine::FrameStream> stream) { Accept(std::move(stream)); },
                {static_cast<size_t>(limits.realtime_connections),
                 static_cast<size_t>(limits.realtime_connections_per_address),
                 [this] { return MakeRoom(); }}),
      udp_(board.Loop(), udp, std::bind_front(&RealtimeServer::OnDatagram, this),
           kDatagramsWaiting) {
  DefineCommands();
  board.OnTick([this] {
    DropSilent();
    ForgetStrangers();
  });
}

void RealtimeServer::DefineCommands() {
  using C = Commands;
  using enum Needs;
  const auto of = [](auto& service, auto method) { return std::bind_front(method, &service); };
  const Handler ignore = [](Member&, const NetObject&) {};
  const Handler create_room = [this](Member& member, const NetObject& request) {
    matchmaker_.Remove(member);
    rooms_.Create(member, request);
  };
  const auto relay = [this](const char* name) {
    return [this, name](Member& member, const NetObject& payload) { Relay(member, name, payload); };
  };
  const auto zone = [this](const char* name, Needs needs, Handler run) {
    commands_[InZone(name)] = {needs, std::move(run)};
  };
  const auto room = [this](const char* name, Handler run) {
    commands_[InRoom(name)] = {kRoom, std::move(run)};
  };

  zone(C::SECONDARY_ID_ZONE_LEVEL_MATCHING, kFreshRecord, of(matchmaker_, &Matchmaker::Queue));
  zone(C::SECONDARY_ID_ZONE_LEVEL_MATCHING_CANCEL, kNothing, of(matchmaker_, &Matchmaker::Cancel));
  zone(C::SECONDARY_ID_ZONE_LEVEL_UPLOAD_MY_HOST_ID, kNothing,
       of(matchmaker_, &Matchmaker::TakeHostId));
  zone(C::SECONDARY_ID_ZONE_LEVEL_GET_ROOMS, kFreshRecord, of(rooms_, &Rooms::List));
  zone(C::SECONDARY_ID_ZONE_LEVEL_CREATE_ROOM, kFreshRecord, create_room);
  zone(C::SECONDARY_ID_ZONE_LEVEL_GLOBAL_CHAT, kNothing, of(*this, &RealtimeServer::WorldChat));
  zone(C::SECONDARY_ID_ZONE_LEVEL_GET_ONLINE_USERS, kNothing,
       of(*this, &RealtimeServer::ListUsers));
  zone(C::SECONDARY_ID_ZONE_LEVEL_GET_RECENT_CHAT, kNothing,
       of(*this, &RealtimeServer::RecentChat));

  room(C::SECONDARY_ID_ROOM_LEVEL_READY, of(rooms_, &Rooms::Ready));
  room(C::SECONDARY_ID_ROOM_LEVEL_CANCEL_READY, of(rooms_, &Rooms::CancelReady));
  room(C::SECONDARY_ID_ROOM_LEVEL_UPLOAD_MY_BASKETBALL_PLAYER, of(rooms_, &Rooms::ShareTeam));
  room(C::SECONDARY_ID_ROOM_LEVEL_SCENE_CHANGE, of(rooms_, &Rooms::ChooseScene));
  room(C::SECONDARY_ID_ZONE_LEVEL_INVITE, of(rooms_, &Rooms::Invite));
  room(C::SECONDARY_ID_ROOM_LEVEL_GAME_COMMAND, relay(C::SECONDARY_ID_ROOM_LEVEL_GAME_COMMAND));
  room(C::SECONDARY_ID_ROOM_LEVEL_GAME_COMMAND_UDP,
       relay(C::SECONDARY_ID_ROOM_LEVEL_GAME_COMMAND_UDP));
  // Every entrant gets the list unasked, and a second one would open the line-up twice.
  room(C::SECONDARY_ID_ROOM_LEVEL_ALL_PLAYER_INFO, ignore);
}

void RealtimeServer::Accept(std::unique_ptr<engine::FrameStream> stream) {
  const int id = ++last_id_;
  Member& member = members_[id];
  member.id = id;
  member.last_heard = board_.Now();
  member.stream = std::move(stream);
  const auto on_frame = [this, id](std::string_view bytes) {
    Serve(id, [&](Member& sender) { OnFrame(sender, NetObject::FromBinary(bytes)); });
  };
  member.stream->Start(
      {.on_frame = on_frame, .on_closed = [this, id](const std::string&) { Drop(id); }});
}

void RealtimeServer::Drop(int id) {
  const auto found = members_.find(id);
  if (found == members_.end()) return;
  Member& member = found->second;
  matchmaker_.Remove(member);
  rooms_.Leave(member);
  id_by_user_.erase(member.who.userid());
  id_by_udp_key_.erase(member.udp_key);
  members_.erase(found);
}

bool RealtimeServer::MakeRoom() {
  std::optional<std::pair<double, int>> quietest;
  // In the order they came: the first who has not logged in; failing that, the one silent longest.
  for (const auto& [id, member] : members_) {
    // His login, or what he asked, waits for the store.
    if (member.is_waiting) continue;
    if (!member.IsLoggedIn()) {
      Drop(id);
      return true;
    }
    const Room* room = member.room;
    if (room && (room->seats.size() > 1 || room->is_playing)) continue;
    if (!quietest || member.last_heard < quietest->first) quietest = {member.last_heard, id};
  }
  if (!quietest) return false;
  Drop(quietest->second);
  return true;
}

void RealtimeServer::DropSilent() {
  std::vector<int> silent;
  for (const auto& [id, member] : members_) {
    const bool has_said_who = member.IsLoggedIn() || member.is_waiting;
    if (board_.Now() - member.last_heard > (has_said_who ? kLongestSilence : patience_)) {
      silent.push_back(id);
    }
  }
  for (const int id : silent) Drop(id);
}

void RealtimeServer::Serve(int id, const Continuation& work) {
  const auto found = members_.find(id);
  if (found == members_.end()) return;
  try {
    work(found->second);
  } catch (const DecodeError&) {
    Drop(id);
  }
}

void RealtimeServer::OnFrame(Member& member, NetObject frame) {
  if (member.is_waiting) {
    if (member.backlog.size() == kMostWaitingFrames) throw DecodeError("Too many requests");
    return member.backlog.push_back(std::move(frame));
  }
  const int op = frame.Get<int>("op");
  if (member.IsLoggedIn() == (op == kLogin)) throw DecodeError("The login comes first, and once");
  if (op == kLogin) return LogIn(member, frame);

  member.last_heard = board_.Now();
  switch (op) {
    case kLagProbe:
      return member.Send({{"op", kLagProbe}});
    case kProveUdp:
      return TakeProof(member, frame.Get<std::string>("challenge"));
    case kExtension:
      return OnExtension(member, frame);
    case kPublicMessage: {
      const std::string& text = frame.Get<NetObject>("p").Get<std::string>("c");
      if (member.room && MaySay(member, text))
        rooms_.Say(member, frame.Get<std::string>("c"), text);
      return;
    }
    case kJoinRoom:
      return Refresh(member, [this, frame](Member& guest) {
        matchmaker_.Remove(guest);
        rooms_.Join(guest, frame.Get<int>("id"), frame.GetOr<std::string>("pwd", ""));
      });
    case kLeaveRoom: {
      const int room = frame.Get<int>("id");
      if (member.room && (room == 0 || room == member.room->id)) rooms_.Leave(member);
      return;
    }
    default:
      throw DecodeError("A frame of no known kind");
  }
}

// Anybody can send a datagram, and read one on its way, so a line takes only what its owner's key
// tagged, each number once, and moves to another address only once his TCP connection has
// answered the challenge sent there. A bad datagram costs nobody his connection. Anybody can also
// send them faster than they could all be decoded, so nothing is decoded before it has shown that
// it is its line's, and no more of that than a match needs: what names no line is turned away for
// what it costs to read its id; what claims one from another address, once that address has
// claimed more than a phone that moved would; and from the line's own address, what is not new
// and tagged, or beyond what a match sends. That is counted only once a datagram has proved new,
// so that copies and forgeries under the player's address cannot spend what his match needs.
void RealtimeServer::OnDatagram(std::string_view bytes, engine::EndPoint sender) try {
  const auto refuse = [this] { refused_datagrams_.fetch_add(1, std::memory_order_relaxed); };
  const std::optional<Claim> claim = ClaimOf(bytes);
  const auto owner = claim ? id_by_udp_key_.find(claim->line) : id_by_udp_key_.end();
  if (owner == id_by_udp_key_.end()) return refuse();
  Member& member = members_.at(owner->second);
  const bool is_from_line = sender == member.udp_point;
  if (!is_from_line && !StrangerMayClaim(sender.address)) return refuse();
  if (!IsSealedWith(bytes, member.udp_secret, Way::kToServer) ||
      !member.udp_heard.Admit(claim->number) ||
      (is_from_line && !member.udp_allowance.Take(board_.Now()))) {
    return refuse();
  }
  if (!is_from_line) return AskToMove(member, sender);
  const std::optional<Sealed> datagram = Sealed::Open(bytes);
  if (!datagram) return;
  switch (datagram->frame.Get<int>("op")) {
    case kOpenUdp:
      return member.Send({{"op", kOpenUdp}});
    case kProveUdp:
      return;  // A proof counts only over the TCP connection.
    default:
      return OnFrame(member, datagram->frame);
  }
} catch (const DecodeError&) {
  return;
}

bool RealtimeServer::StrangerMayClaim(uint32_t address) {
  auto stranger = strangers_.find(address);
  if (stranger == strangers_.end()) {
    if (strangers_.size() == kMostStrangers) return false;
    const Allowance allowance(kStrangerDatagramsPerSecond, kStrangerDatagramsAtOnce);
    stranger = strangers_.emplace(address, allowance).first;
  }
  return stranger->second.Take(board_.Now());
}

void RealtimeServer::ForgetStrangers() {
  std::erase_if(strangers_, [now = board_.Now()](const auto& stranger) {
    return stranger.second.IsWhole(now);
  });
}

void RealtimeServer::AskToMove(Member& member, engine::EndPoint to) {
  const std::optional<Member::UdpMove>& asked = member.udp_move;
  if (asked && asked->to == to && board_.Now() - asked->asked_at < kChallengePause) return;
  member.udp_move = {to, engine::RandomHex(16), board_.Now()};
  SendDatagram(member, {{"op", kProveUdp}, {"challenge", member.udp_move->challenge}}, to);
}

void RealtimeServer::TakeProof(Member& member, const std::string& answer) {
  if (!member.udp_move || !engine::EqualSecrets(answer, member.udp_move->challenge)) return;
  member.udp_point = member.udp_move->to;
  member.udp_move.reset();
  member.Send({{"op", kOpenUdp}});
}

void RealtimeServer::SendDatagram(Member& member, NetObject frame, engine::EndPoint to) {
  udp_.Send(
      Seal(std::move(frame), member.udp_key, ++member.udp_said, member.udp_secret, Way::kToClient),
      to);
}

void RealtimeServer::OnExtension(Member& member, const NetObject& frame) {
  const std::string& name = frame.Get<std::string>("c");
  const NetObject& payload = frame.Get<NetObject>("p");
  const auto found = commands_.find(name);
  if (found == commands_.end()) return member.Refuse(kBadRequest, "command");

  const Command& command = found->second;
  if (command.needs == Needs::kFreshRecord) {
    return Refresh(member, [&command, payload](Member& same) { command.run(same, payload); });
  }
  const int room = frame.Get<int>("r");
  if (command.needs == Needs::kNothing || (member.room && member.room->id == room)) {
    return command.run(member, payload);
  }
  // The last words of a match may still be on their way; only who waits for an answer is told.
  if (name == InRoom(Commands::SECONDARY_ID_ROOM_LEVEL_READY) ||
      name == InRoom(Commands::SECONDARY_ID_ZONE_LEVEL_INVITE)) {
    member.Refuse(kRoomIsGone, std::to_string(room));
  }
}

void RealtimeServer::Identify(Member& member, std::function<User*(World&)> find,
                              std::function<void(Member&, bool)> then) {
  member.is_waiting = true;
  const auto look_up = [find](World& world) {
    const User* user = find(world);
    return user ? std::optional(ParticipantOf(user->profile())) : std::nullopt;
  };
  board_.Ask<Participant>(look_up, [this, id = member.id, then](std::optional<Participant> who) {
    Serve(id, [&](Member& same) {
      same.is_waiting = false;
      if (who) same.who = std::move(*who);
      then(same, who.has_value());
      for (NetObject& frame : std::exchange(same.backlog, {})) OnFrame(same, std::move(frame));
    });
  });
}

void RealtimeServer::Refresh(Member& member, Continuation then) {
  Identify(
      member, [user = member.who.userid()](World& world) { return world.FindUser(user); },
      [then = std::move(then)](Member& same, bool) { then(same); });
}

void RealtimeServer::LogIn(Member& member, const NetObject& frame) {
  if (frame.Get<std::string>("zone") != kZone) {
    return member.Fail(kLoginError, kBadZone, "no such zone");
  }
  if (frame.Get<NetObject>("p").Get<std::string>("v").empty()) throw DecodeError("No version");
  // The key of his UDP line comes from a key exchange: without a public key to agree on, there
  // would be no line, so the login is as bad as one without a version.
  const engine::X25519Keys own = engine::NewX25519Keys();
  try {
    member.udp_secret = ServersLineKey(own, frame.GetOr<NetBytes>("udpPublic", NetBytes{}).data);
  } catch (const engine::CodecError&) {
    throw DecodeError("No key to agree on for the UDP line");
  }
  member.udp_public = own.public_key;
  Identify(
      member,
      [session = frame.Get<std::string>("name")](World& world) {
        return world.UserOfSession(session);
      },
      [this](Member& same, bool found) {
        found ? Welcome(same) : same.Fail(kLoginError, kBadSession, "no such session");
      });
}

void RealtimeServer::Welcome(Member& member) {
  // The newer connection wins: the older is often a dead one that has not timed out yet.
  if (const auto older = id_by_user_.find(member.who.userid()); older != id_by_user_.end()) {
    members_.at(older->second)
        .Send({{"op", kAdminMessage}, {"name", "server"}, {"message", "logged in elsewhere"}});
    Drop(older->second);
  }
  id_by_user_[member.who.userid()] = member.id;
  member.udp_key = engine::NewUniqueId();
  id_by_udp_key_[member.udp_key] = member.id;
  member.Send({{"op", kLogin},
               {"udpKey", member.udp_key},
               {"udpPublic", NetBytes{member.udp_public}},
               {"p", NetObject{{"clientIp", member.stream->Remote().Address()}}}});
}

void RealtimeServer::Relay(Member& member, const std::string& command, const NetObject& payload) {
  const bool unreliable = command == Commands::SECONDARY_ID_ROOM_LEVEL_GAME_COMMAND_UDP;
  const NetObject frame = MessageFrame(command, payload, member.who.userid());
  const std::string bytes = frame.ToBinary();
  for (const Room::Seat& seat : member.room->seats) {
    Member* other = seat.member;
    if (!other || other == &member) continue;
    ++relayed_;
    unreliable && other->udp_point ? SendDatagram(*other, frame, *other->udp_point)
                                   : other->stream->Send(bytes);
  }
}

void RealtimeServer::WorldChat(Member& member, const NetObject& request) {
  const std::string& text = request.Get<std::string>("c");
  // Faster than the game itself allows; a flood would fill everybody's buffers.
  if (member.last_world_chat && board_.Now() - *member.last_world_chat < kWorldChatPause) return;
  if (!MaySay(member, text)) return;
  member.last_world_chat = board_.Now();

  const int user = member.who.userid();
  const NetObject line{{"name", member.who.nickname()}, {"id", user}, {"c", text}};
  const std::string bytes =
      MessageFrame(Commands::SECONDARY_ID_ZONE_LEVEL_GLOBAL_CHAT, line, user).ToBinary();
  for (const auto& [id, listener] : members_) {
    if (listener.IsLoggedIn()) listener.stream->Send(bytes);
  }
  recent_chat_.push_back(bytes);
  if (recent_chat_.size() > kRecentChatLines) recent_chat_.pop_front();
}

void RealtimeServer::RecentChat(Member& member, const NetObject&) {
  for (const std::string& bytes : recent_chat_) member.stream->Send(bytes);
}

// Those who could follow an invitation.
void RealtimeServer::ListUsers(Member& member, const NetObject&) {
  NetArray users;
  for (const auto& [id, other] : members_) {
    if (&other == &member || !other.IsLoggedIn() || other.room) continue;
    users.push_back(NetObject{
        {"name", other.who.nickname()}, {"userId", other.who.userid()}, {"realtimeId", id}});
    if (users.size() == kMostUsersListed) break;
  }
  member.Tell(Commands::SECONDARY_ID_ZONE_LEVEL_GET_ONLINE_USERS, {{"arr", std::move(users)}});
}

}  // namespace soccer::server
