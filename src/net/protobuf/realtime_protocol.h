// The words that the game and the realtime, master and rendezvous servers share; docs/online.md
// says what they mean.
#pragma once

#include <cstdint>

namespace soccer {

// The game's commands. One travels to the server as its area, a dot and its name.
struct RealtimeCommands {
  static constexpr char SPECAIL_ID_ERR[] = "err";

  static constexpr char MASTER_ID_ZONE_LEVEL_ROOM[] = "room";
  static constexpr char MASTER_ID_ZONE_LEVEL_PROFILE[] = "profile";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_GET_MY_INFO[] = "getMyInfo";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_GET_OTHER_INFO[] = "getOtherInfo";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_GET_ROOMS[] = "getRooms";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_GET_RECENT_CHAT[] = "getchat";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_CREATE_ROOM[] = "createRoom";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_SEARCH_ROOM[] = "searchRoom";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_QUICK_MATCHING[] = "quickMatching";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_MATCHING[] = "match1v1";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_MATCHING_CANCEL[] = "match1v1Cancel";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_MATCHING_FAIL[] = "matchfail";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_MATCHING_2V2[] = "match2v2";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_MATCHING_PLAYER_CHANGE[] = "mpc";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_UPLOAD_MY_HOST_ID[] = "umhi";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_GLOBAL_CHAT[] = "chat";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_GET_ONLINE_USERS[] = "getOnlineUsers";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_INVITE[] = "invite";
  static constexpr char SECONDARY_ID_ZONE_LEVEL_INVITE_ACCEPT[] = "accept";

  static constexpr char MASTER_ID_ROOM_LEVEL_GAME[] = "game";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_PLAYER_JOIN[] = "playerJoin";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_PLAYER_LEAVE[] = "playerLeave";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_READY[] = "ready";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_CANCEL_READY[] = "cancelReady";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_READY_TIMEOUT[] = "readyOut";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_BASKETBALL_PLAYER_INFO[] = "bpi";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_GAME_START[] = "gs";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_ALL_PLAYER_INFO[] = "api";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_GAME_COMMAND[] = "gc";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_GAME_COMMAND_UDP[] = "gcu";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_UPLOAD_MY_BASKETBALL_PLAYER[] = "umbp";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_ALREADY_GET_ALL_PLAYER_INFO[] = "agapi";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_SCENE_CHANGE[] = "sc";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_RESPONSE_SET_WATCH[] = "rsw";
  static constexpr char SECONDARY_ID_ROOM_LEVEL_ALL_BASKETBALL_PLAYER[] = "abp";
};

namespace realtime {

inline constexpr char kZone[] = "BasicExamples";

// What a frame is, under its key "op". A reply has the same one as its request.
enum Op : int32_t {
  kLogin,
  kLoginError,
  kLagProbe,
  kOpenUdp,
  kExtension,
  kPublicMessage,
  kAdminMessage,
  kJoinRoom,
  kJoinRoomError,
  kCreateRoomError,
  kLeaveRoom,
  kUserEntered,
  kUserLeft,
  kUserCount,
  // The server's challenge to a new address of a user's UDP line, which comes back over his TCP
  // connection.
  kProveUdp,
};

// The "code" of the three error frames.
enum ErrorCode : int32_t {
  kBadZone = 1,
  kBadSession = 2,
  kRoomNameTaken = 12,
  kZoneFull = 16,
  kTooManyOwnRooms = 17,
  kAlreadyJoined = 19,
  kRoomFull = 20,
  kWrongPassword = 21,
  kNoSuchRoom = 22,
  kRoomLocked = 23,
};

// The "code" of an "err" reply, which is also the key of its text.
enum Refusal : int32_t {
  kRoomIsGone = 20002,
  kRatingTooLow = 20003,
  kBadRequest = 20004,
  kUserUnavailable = 20005,
  kWrongRoomSize = 20010,
  kTextTooLong = 20011,
};

// What a room list holds at most, and the longest name of a room, in characters.
inline constexpr size_t kMostRoomsListed = 100;
inline constexpr int kLongestRoomName = 32;

}  // namespace realtime

// The first byte of a request to the master server.
enum class MasterServerMessageType : uint8_t { RegisterHost, RequestHostList, RequestIntroduction };

// The rendezvous protocol's commands, under the key "cmd". A calls B.
namespace NatServerCmd {

inline constexpr char LOGIN[] = "login";
inline constexpr char LOGOUT[] = "logout";
inline constexpr char CALL_SOMEONE[] = "call";
inline constexpr char RESET_MY_ENDPOINT[] = "rme";
inline constexpr char A_TO_SERVER_TO_B[] = "a_t_s_t_b";
inline constexpr char B_TO_SERVER_TO_A[] = "b_t_s_t_a";
inline constexpr char A_TO_B[] = "a_t_b";
inline constexpr char B_TO_A_TRY[] = "b_t_a_try";
inline constexpr char B_TO_A[] = "b_t_a";
inline constexpr char GET_USER_INFO[] = "getu";
inline constexpr char SEND_P2P_MSG[] = "spm";
inline constexpr char PING_PONG[] = "pp";
inline constexpr char GET_ALL_USER_INFO[] = "getau";

}  // namespace NatServerCmd
}  // namespace soccer
