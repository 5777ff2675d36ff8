#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "actors/actor_controller_ex.h"
#include "actors/commands/payload.h"
#include "actors/player_behaviour_manager.h"
#include "match/match_manager.h"
#include "net/backends/net_work_base.h"
#include "proto/ball_play.pb.h"
#include "proto/contact.pb.h"
#include "proto/match_flow.pb.h"
#include "proto/props.pb.h"
#include "support/test_runtime.h"

namespace soccer::test {

using Bus = PlayerBehaviourManager;
using Id = Enum_CommondID;
using Record = protobuf::ActorBehaviourCommond;

// Keeps what is sent through it.
class RecordingLink : public NetWorkBase {
 public:
  void Disconnect() override {}
  void SendLeaveRoomRequest(Text) override {}

  std::vector<Record> sent;

 protected:
  void Send(Text area, Text command, const NetObject& payload, Text, bool) override;
};

// Three a side and a ball, without AIs or screens. The local user is blue and owns players 1 to 3;
// his rival is red and owns 11 to 13. Each side's first is its keeper. Everyone faces +z.
class Actors : public testing::Test {
 protected:
  static constexpr int kMe = 100;
  static constexpr int kRival = 200;

  Actors();

  static MatchManager& Match() { return MatchManager::Instance(); }
  static ZOR_ActorControllerEX& Player(uint64_t id) { return *Match().Player(id); }
  // The queued records, oldest first.
  static std::vector<Record> Queued();
  static std::vector<Id> QueuedIds();
  // Runs passes until the queue is empty, or for a hundred at most.
  static void RunQueue();

  template <class Payload>
  static Record Make(Command<Payload> command, uint64_t player,
                     const std::type_identity_t<Payload>& payload = {}, int action = 0) {
    Record record;
    record.set_commondid(static_cast<int>(command.id));
    record.set_playerid(player);
    record.set_actiontype(action);
    record.set_data(EncodePayload(payload));
    return record;
  }
  template <class Payload>
  static Payload PayloadOf(const Record& record) {
    return CommonTool::GetLocalObjFromBytes<Payload>(record.data());
  }

  void GoOnline(int master);
  void Receive(const Record& record, NetSender sender = NetSender::User(kRival));

  TestRuntime runtime;
  Ref<RecordingLink> link;
};

// A record from its text form.
void ParseText(const std::string& text, google::protobuf::Message& into);
template <class T>
T Text(const std::string& text) {
  T record;
  ParseText(text, record);
  return record;
}

}  // namespace soccer::test
