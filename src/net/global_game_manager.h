#pragma once

#include "foundation/vocabulary.h"
#include "net/backends/net_work_base.h"

namespace soccer {

// Holds the back ends through which the coming or running match talks.
class GlobalGameManager {
 public:
  using Matchmaker = Action<int, int, Ref<NetWorkBase>, int>;

  static GlobalGameManager& Instance() { return engine::Single<GlobalGameManager>(); }

  // Also decides whether the match is online. The previous back end stays connected.
  static Ref<NetWorkBase> SetCurrentGameNetWork(Ref<NetWorkBase> network);
  static Ref<NetWorkBase> SetCurrentGameP2PNetWork(Ref<NetWorkBase> network);
  // Starts matchmaking, or tells the user why they cannot play.
  static void LoginGameNetWork(int minUsers, int maxUsers, Ref<NetWorkBase> network,
                               int minPlayers);
  // Leaves the room and the peer link, and forgets the match's set-up.
  static void LeaveRoom();

  // Both take over the current back end's failure events: `onEvent`, then a message box.
  static void registerNetworkCommonEvent(Action<> onEvent);
  static void registerErrorHandler(Action<> onEvent);

  Ref<NetWorkBase> NetForGame;
  // The direct link of an online match, if there is one.
  Ref<NetWorkBase> P2PNetForGame;
  bool isMatching = false;
  // The lobby's matchmaking, installed by the app; it gets `LoginGameNetWork`'s arguments.
  Matchmaker startMatchmaking;
};

}  // namespace soccer
