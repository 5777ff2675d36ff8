#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/vocabulary.h"
#include "net/protobuf/net_object.h"

namespace soccer {

// `GameCenter` and `GooglePlay` have no back end.
ENGINE_ENUM(Enum_NetWorkType, Realtime, GameCenter, GooglePlay, BlueTooth, PeerToPeer,
            LocalWireless, Virtual);

// The tag of the peer links' objects, by which leaving a room finds them.
inline constexpr char kPeerLinkTag[] = "peerLink";

// The back end cannot do that.
class NotSupported : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Who a message came from, as the server or the link knows it. It is never read from the payload.
struct NetSender {
  enum class Kind {
    kThisDevice,  // A link does not echo, so screens raise their own messages themselves.
    kServer,      // The game server's own word.
    kUser,        // Relayed by the game server, which vouches for `userId`.
    kLinkPeer,    // Whoever is at the other end of a two-device link.
  };

  static NetSender ThisDevice() { return {Kind::kThisDevice}; }
  static NetSender Server() { return {Kind::kServer}; }
  static NetSender User(int64_t id) { return {Kind::kUser, id}; }
  static NetSender LinkPeer() { return {Kind::kLinkPeer}; }

  // Whether the message can be that user's own. A link's peer is any user but the local one.
  bool Is(int64_t user, int64_t local_user) const {
    return kind == Kind::kUser       ? user == userId
           : kind == Kind::kLinkPeer ? user != local_user
                                     : kind == Kind::kThisDevice && user == local_user;
  }

  Kind kind;
  int64_t userId = 0;
};

struct NetMessage {
  std::string command;
  NetObject payload;
  NetSender sender;
};

// The one interface to other players' devices, whatever carries the messages. Every event is raised
// on the main thread. A `Set...` replaces all of the event's handlers: the screen in front owns it.
class NetWorkBase : public Component {
 public:
  using Text = const std::string&;

  void OnCreate() override;

  // An operation throws `NotSupported` unless the back end has it.
  virtual void Init(Action<> onInit = {});
  virtual void Login(Text account, Text password, Text zoneID, const NetObject& extend);
  virtual void Disconnect() = 0;
  // `id` is a room's on the game server and a host's on a peer link.
  virtual void SendJoinRoomRequest(int64_t id, Text password = "");
  // The current room when the name is empty.
  virtual void SendLeaveRoomRequest(Text roomName = "") = 0;
  virtual void SendMessageFindPlayer(int min, int max);
  virtual void SendMessageFindPlayerWithWinRate(int min, int max);
  virtual void SendMessageChoiceHotPlayer();
  virtual void SendPublicMessage(Text msg, const NetObject& obj);
  // The command `headID2` of the area `headID1` ("game" or "room"; links ignore it), to the named
  // or else the current room. `isUDP` asks for the unreliable channel, where there is one.
  void SendNormalMessage(Text headID1, Text headID2, const NetObject& structData = {},
                         Text roomName = "", bool isUDP = false) {
    Send(headID1, headID2, structData, roomName, isUDP);
  }

  void SetUserCount(int count) { userCount = count; }

  void SetOnInitFinished(Owner owner, Action<> on) { OnEventInitFinish.Set(owner, on); }
  void SetOnConnectFail(Owner owner, Action<> on) { OnEventConnectFail.Set(owner, on); }
  void SetOnConnectTimeout(Owner owner, Action<> on) { OnEventConnectTimeout.Set(owner, on); }
  void SetOnPingpongTimeout(Owner owner, Action<> on) { OnEventPingpongTimeout.Set(owner, on); }
  void SetOnConnectLost(Owner owner, Action<> on) { OnEventConnectLost.Set(owner, on); }
  void SetOnPingPong(Owner owner, Action<Text> on) { OnEventPingPong.Set(owner, on); }
  void SetOnEventLogin(Owner owner, Action<Text> on) { OnEventLogin.Set(owner, on); }
  void SetOnEventLoginFail(Owner owner, Action<Text> on) { OnEventLoginFail.Set(owner, on); }
  void SetOnEventAddPlayer(Owner owner, Action<const NetObject&, int, int64_t, int> on) {
    OnEventAddPlayer.Set(owner, on);
  }
  void SetOnEventLostPlayer(Owner owner, Action<Text> on) { OnEventLostPlayer.Set(owner, on); }
  void SetOnEventChoiceBestHost(Owner owner, Action<Text> on) {
    OnEventChoiceBestHost.Set(owner, on);
  }
  void SetOnEventMatchStarted(Owner owner, Action<Text> on) { OnEventMatchStarted.Set(owner, on); }
  void SetOnEventMatchEnd(Owner owner, Action<Text> on) { OnEventMatchEnd.Set(owner, on); }
  void SetOnEventReceiveDada(Owner owner, Action<const NetMessage&> on) {
    OnEventReceiveDada.Set(owner, on);
  }
  void SetOnError(Owner owner, Action<Text> on) { onEventError.Set(owner, on); }
  void SetOnRoomPlayerCountChange(Owner owner, Action<Text, int> on) {
    onEventPlayerCountChange.Set(owner, on);
  }
  void SetOnPublicMessage(Owner owner, Action<const NetMessage&> on) {
    onPublicMessage.Set(owner, on);
  }
  void SetOnEventNatPounchFinish(Owner owner, Action<> on) {
    OnEventNatPounchFinish.Set(owner, on);
  }
  void SetOnEventInviteReceived(Owner owner, Action<const NetObject&> on) {
    OnEventInviteReceived.Set(owner, on);
  }
  // Keeps the other handlers.
  void AddOnEventReceiveDada(Owner owner, Action<const NetMessage&> onEvent) {
    OnEventReceiveDada.Add(std::move(owner), std::move(onEvent));
  }

  void OnCallBackInitFinished() { OnEventInitFinish(); }
  void onCallBackConnectFail() { OnEventConnectFail(); }
  void onCallBackConnectTimeout() { OnEventConnectTimeout(); }
  void onCallBackPingpongTimeout() { OnEventPingpongTimeout(); }
  void onCallBackConnectLost() { OnEventConnectLost(); }
  void onCallBackPingPong(Text lag) { OnEventPingPong(lag); }
  void OnCallBackLogin(Text playerData) { OnEventLogin(playerData); }
  void OnCallBackLoginFail(Text playerData) { OnEventLoginFail(playerData); }
  void OnCallBackAddPlayer(const NetObject& playerInfo, int roomId, int64_t hostId, int playerNum) {
    OnEventAddPlayer(playerInfo, roomId, hostId, playerNum);
  }
  void OnCallBackLostPlayer(Text playerID) { OnEventLostPlayer(playerID); }
  void OnCallBackChoiceBestHost(Text playerID) { OnEventChoiceBestHost(playerID); }
  void OnCallBackMatchStarted(Text data) { OnEventMatchStarted(data); }
  void OnCallBackMatchEnded(Text data) { OnEventMatchEnd(data); }
  void OnCallBackReceiveData(const NetMessage& message) { OnEventReceiveDada(message); }
  void onCallBackError(Text errMsg) { onEventError(errMsg); }
  void onCallBackRoomPlayerCountChange(Text roomName, int currCount) {
    onEventPlayerCountChange(roomName, currCount);
  }
  void onCallBackPublicMessage(const NetMessage& message) { onPublicMessage(message); }
  void OnCallNatPounchFinish() { OnEventNatPounchFinish(); }
  void OnCallInviteReceived(const NetObject& obj) { OnEventInviteReceived(obj); }

  Enum_NetWorkType NetWorkType = Enum_NetWorkType::Virtual;
  int userCount = 0;
  bool isNatPounchSuccess = false;  // A direct peer link stands.
  int64_t uniqueId = 0;             // A peer-link host's name at the master server.
  bool isInitFinished = false;      // Connected to the game server and logged in.

  Event<> OnEventInitFinish;
  Event<> OnEventConnectFail;
  Event<> OnEventConnectTimeout;
  Event<> OnEventPingpongTimeout;  // The heartbeat stopped.
  Event<> OnEventConnectLost;
  Event<Text> OnEventPingPong;  // The round trip, in whole milliseconds.
  Event<Text> OnEventLogin;
  Event<Text> OnEventLoginFail;
  Event<const NetObject&, int, int64_t, int> OnEventAddPlayer;
  Event<Text> OnEventLostPlayer;
  Event<Text> OnEventChoiceBestHost;
  Event<Text> OnEventMatchStarted;  // A link stands.
  Event<Text> OnEventMatchEnd;
  Event<const NetMessage&> OnEventReceiveDada;
  Event<Text> onEventError;  // A text key to show.
  Event<Text, int> onEventPlayerCountChange;
  Event<const NetMessage&> onPublicMessage;  // `command` is the message's text.
  Event<> OnEventNatPounchFinish;
  Event<const NetObject&> OnEventInviteReceived;

 protected:
  virtual void Send(Text area, Text command, const NetObject& payload, Text room,
                    bool unreliable) = 0;
};

}  // namespace soccer
