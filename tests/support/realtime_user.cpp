/*
 * Plays one user of the realtime protocol over a framed stream. The constructor connects and sends
 * the login; from then on the event loop hands incoming frames to Receive, which notes the room
 * and then gives the frame to the callback or stores it. A test sends with Ask and Join, runs the
 * loop, and picks the answers out of the store with Take.
 */
#include "support/realtime_user.h"

#include "net/protobuf/realtime_line.h"

namespace soccer::test {
namespace {

bool IsExtension(const NetObject& frame) { return frame.Get<int>("op") == realtime::kExtension; }

}  // namespace

// The members are built in the order of their declaration: the keys, then the login that carries
// the public key, then the stream. The stream's callbacks hold `this`, so the user must stay at
// one address while it lives.
RealtimeUser::RealtimeUser(engine::EventLoop& loop, int port, const std::string& session,
                           const std::string& from, std::optional<NetObject> custom_login)
    : login(custom_login ? std::move(*custom_login)
                         : NetObject{{"op", realtime::kLogin},
                                     {"name", session},
                                     {"zone", realtime::kZone},
                                     {"p", NetObject{{"v", "1"}}},
                                     {"udpPublic", NetBytes{line_keys.public_key}}}),
      stream(loop, "127.0.0.1", port, {.local_address = engine::EndPoint::Parse(from, 0)->address},
             {.on_frame = [this](std::string_view bytes) { Receive(NetObject::FromBinary(bytes)); },
              .on_closed = [this](const std::string&) { was_dropped = true; }}) {
  Send(login);
}

// `reply` has to be the login reply, which carries the server's public key under "udpPublic".
std::string RealtimeUser::LineKey(const NetObject& reply) const {
  return realtime::GamesLineKey(line_keys, reply.Get<NetBytes>("udpPublic").data);
}

void RealtimeUser::Receive(const NetObject& frame) {
  // Noted before the frame is handed on, so that a callback can Ask in the new room at once. Until
  // the first join is answered, Ask names room 0.
  if (frame.Get<int>("op") == realtime::kJoinRoom) room = frame.Get<int>("id");
  on_frame ? on_frame(frame) : frames.push_back(frame);
}

void RealtimeUser::Ask(const std::string& command, const NetObject& payload) {
  Send({{"op", realtime::kExtension}, {"c", command}, {"p", payload}, {"r", room}});
}

void RealtimeUser::Join(int id, const std::string& password) {
  Send({{"op", realtime::kJoinRoom}, {"id", id}, {"pwd", password}});
}

std::vector<NetObject> RealtimeUser::Take(realtime::Op op) {
  std::vector<NetObject> taken;
  // Frames of other kinds stay for a later call: with a login, a join and another login stored,
  // taking the logins returns two frames and leaves the join.
  std::erase_if(frames, [&](const NetObject& frame) {
    if (frame.Get<int>("op") != op) return false;
    taken.push_back(frame);
    return true;
  });
  return taken;
}

std::vector<NetObject> RealtimeUser::Take(const std::string& command) {
  std::vector<NetObject> taken;
  std::erase_if(frames, [&](const NetObject& frame) {
    // The kind is tested first, so that "c" is read from extension frames only.
    if (!IsExtension(frame) || frame.Get<std::string>("c") != command) return false;
    taken.push_back(frame.Get<NetObject>("p"));
    return true;
  });
  return taken;
}

std::vector<std::string> RealtimeUser::Commands() const {
  std::vector<std::string> commands;
  for (const NetObject& frame : frames) {
    if (IsExtension(frame)) commands.push_back(frame.Get<std::string>("c"));
  }
  return commands;
}

}  // namespace soccer::test
