#pragma once

#include "engine/scene/scene.h"
#include "net/backends/net_work_base.h"

namespace soccer {

// The back end of offline play and replays: there is nobody to talk to.
class VirtualNetWork : public NetWorkBase {
 public:
  static VirtualNetWork& Instance() {
    return engine::SingleComponent<VirtualNetWork>("VirtualNetWork");
  }

  void Init(Action<>) override {}
  void Login(Text, Text, Text, const NetObject&) override {}
  void Disconnect() override {}
  void SendJoinRoomRequest(int64_t, Text) override {}
  void SendLeaveRoomRequest(Text) override {}
  void SendMessageFindPlayer(int, int) override {}
  void SendMessageChoiceHotPlayer() override {}
  void SendPublicMessage(Text, const NetObject&) override {}

 protected:
  void Send(Text, Text, const NetObject&, Text, bool) override {}
};

}  // namespace soccer
