/*
 * Declares the team calls as structs over ServerCall, with the numbers of those without arguments
 * given here and the rest in the .cpp file. Many of them answer with a PlayerInfoProtoc, the type
 * that ApplyPurse takes, but no constructor or error handler of theirs applies it: that is left to
 * the code that receives the reply.
 */
#pragma once

#include "net/protobuf/team.h"
#include "net/servercalls/http_request_base.h"
#include "proto/clubs.pb.h"
#include "proto/mail.pb.h"
#include "proto/profile.pb.h"
#include "proto/squad.pb.h"
#include "proto/team.pb.h"

// The team and its players, rankings, other users, and the free coin rewards.
namespace soccer {

// Replaces the profile's gold and silver by the reply's totals.
void ApplyPurse(const protobuf::PlayerInfoProtoc& reply);

struct RequestGetPlayersInfo : ServerCall<RequestGetPlayersInfo, protobuf::UserTeamInfo> {
  RequestGetPlayersInfo() : ServerCall(4, 3) {}
};

struct RequestCreatePlayer : ServerCall<RequestCreatePlayer, protobuf::AddSoccerPlayerResult> {
  // Sends the player's looks, outfit, base abilities and talent, but not his name or id.
  explicit RequestCreatePlayer(const protobuf::SOCCER_PLAERR_INFO& player);

 private:
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

// For each changed player, all the item records that he now wears.
struct RequestUpdatePlayerEquip
    : ServerCall<RequestUpdatePlayerEquip, protobuf::AddSoccerPlayerResult> {
  // The map goes out whole, keyed by player id, so a player left out of it is not mentioned in the
  // request.
  explicit RequestUpdatePlayerEquip(const OrderedMap<uint64_t, std::vector<uint64_t>>& tableData);
};

struct RequestChangeName : ServerCall<RequestChangeName, protobuf::PlayerInfoProtoc> {
  explicit RequestChangeName(const std::string& newName);
};

struct RequestChangeTeamIcon : ServerCall<RequestChangeTeamIcon, protobuf::PlayerInfoProtoc> {
  // Icon and frame are always sent together; to change one, pass the current value of the other.
  RequestChangeTeamIcon(int icon, int iconFrame);
};

// Releases a player. The reply's `teamAbility` is the team's new rating.
struct RequestFireBasketBallPlayer
    : ServerCall<RequestFireBasketBallPlayer, protobuf::SOCCER_PLAERR_INFO> {
  explicit RequestFireBasketBallPlayer(uint64_t playerId);
};

struct RequestRankData : ServerCall<RequestRankData, protobuf::MATCH_DATA_RANKList> {
  explicit RequestRankData(int rankType);
};

// `diamonds` is the seconds until the next reward, here and for sharing.
struct RequestGetAdCoins : ServerCall<RequestGetAdCoins, protobuf::PlayerInfoProtoc> {
  RequestGetAdCoins() : ServerCall(4, 15) {}
};

struct RequestGetShareCoins : ServerCall<RequestGetShareCoins, protobuf::PlayerInfoProtoc> {
  RequestGetShareCoins() : ServerCall(4, 16) {}
};

struct RequestOtherUserPlayerInfo
    : ServerCall<RequestOtherUserPlayerInfo, protobuf::PlayerInfoProtoc> {
  // Goes by the user's id, an int, and not by the 64-bit id of one of his players.
  explicit RequestOtherUserPlayerInfo(int userId);
};

struct RequestUploadVideoCoins : ServerCall<RequestUploadVideoCoins, protobuf::PlayerInfoProtoc> {
  RequestUploadVideoCoins() : ServerCall(4, 19) {}
};

struct RequestGetDailyReward : ServerCall<RequestGetDailyReward, protobuf::MailInfo> {
  // The day is not an argument: it is worked out from the profile's `loginDays` when the request
  // is built, so that must be up to date by then. A `multiple` above 1 is sent along.
  explicit RequestGetDailyReward(int multiple);
};

struct RequestUnlockMaxPlayerNum
    : ServerCall<RequestUnlockMaxPlayerNum, protobuf::PlayerInfoProtoc> {
  RequestUnlockMaxPlayerNum() : ServerCall(4, 23) {}
};

struct RequestChangeClothId : ServerCall<RequestChangeClothId, protobuf::PlayerInfoProtoc> {
  RequestChangeClothId(bool isHome, const std::string& clothId);
};

struct RequestChangeClothNumber : ServerCall<RequestChangeClothNumber, protobuf::UserTeamInfo> {
  // The keys are sent as text and the values as numbers under `numbers`.
  explicit RequestChangeClothNumber(const OrderedMap<uint64_t, int>& data);
};

struct RequestCreateTeam : ServerCall<RequestCreateTeam, protobuf::AddTeam> {
  // Besides the players it sends the formation from the global settings, so set that before
  // building the request.
  explicit RequestCreateTeam(const PlayerList& data);

 private:
  // Adds a tutorial step to the common handling of one error code.
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

// The one call here that names no reply type, so the template's default stands.
struct RequestChangePlayerName : ServerCall<RequestChangePlayerName> {
  RequestChangePlayerName(uint64_t playerId, const std::string& name);
};

// A cheat, which servers refuse unless told to allow it.
struct RequestChangePlayerAbility
    : ServerCall<RequestChangePlayerAbility, protobuf::SOCCER_PLAERR_INFO> {
  explicit RequestChangePlayerAbility(const protobuf::SOCCER_PLAERR_INFO& player);
};

struct RequestUpdateUserAttackPropLv
    : ServerCall<RequestUpdateUserAttackPropLv, protobuf::PlayerInfoProtoc> {
  // With `downGrade` false the request carries only the type.
  RequestUpdateUserAttackPropLv(int propType, bool downGrade);
};

}  // namespace soccer
