#pragma once

#include "gamedata/match_datas.h"
#include "net/backends/net_work_base.h"
#include "proto/room.pb.h"

namespace soccer {

class MessageBox;

// Matchmaking: finds the opponent, fixes the sides and the master client, and asks the user to
// accept. On the game server it waits in a queue; over a device link the two devices swap their
// users' records, and the one with the higher user id plays the server's part.
class MainViewOnlinePlayDatas : public Tracked {
 public:
  static MainViewOnlinePlayDatas& Instance() { return engine::Single<MainViewOnlinePlayDatas>(); }

  // Starts a search on the current back end, and takes over its events.
  void RegistEvent(int minUserCount, int maxUserCount, Ref<NetWorkBase> network);
  // One more user of a device link.
  void AddPlayerToList(const protobuf::RoomPlayerInfoProtoc& record);
  // Shows the match-found box.
  void ExecuteToChoicePlayer();
  // Whether the game server has this user's request for an opponent, and has not yet answered it
  // with a room or a failure.
  bool IsSearching() const { return is_searching_; }
  // The user's own end of the search. Whatever the server says of it afterwards, a place in the
  // queue or a room that it found meanwhile, crossed the cancel and is not taken.
  void CancelSearch(Ref<NetWorkBase> network);

  int queuePlayerNum = 0;
  // This search has had its list of players; another is ignored.
  bool isEnterChoicePlayer = false;
  Ref<MessageBox> mb_indicate;

 private:
  void ListenToServer();
  void EnterQueue();
  void OnServerMessage(const NetMessage& message);
  void OnQueued(const NetObject& reply);
  void TakeServerRoom(const protobuf::RoomPlayers& room);
  void OnConnectionLost();
  void OnRefused();
  void OnOpponentLeft();
  void DeclineMatch();
  void EndSearch();

  void ListenToLink();
  void OnLinkUp();
  void OnLinkMessage(const NetMessage& message);
  void HostLinkRoom();
  void TakeLinkRoom(const protobuf::RoomPlayers& room);
  void RefuseLink();
  void OnLinkLost();

  void CloseMatchFoundBox();

  Ref<NetWorkBase> network_;
  int min_users_ = 2;
  // What the user asked for. Leaving a room forgets it, and a new search needs it again.
  protobuf::ENUM_MATCH_TYPE match_type_ = protobuf::ONLINEQuickMatching2User;
  bool prop_mode_ = false;
  bool is_searching_ = false;
  // The user declined the room that was found, and left it; the next search forgets it.
  bool has_declined_ = false;
};

}  // namespace soccer
