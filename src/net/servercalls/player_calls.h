/*
 * Declares one struct for each call, which passes itself and usually the protobuf type of its
 * reply to the ServerCall template. The constructor's arguments become the call's parameters, and
 * the numbers that select the call are given in the .cpp file unless the constructor takes
 * nothing.
 */
#pragma once

#include "net/servercalls/http_request_base.h"
#include "proto/mail.pb.h"
#include "proto/profile.pb.h"
#include "proto/squad.pb.h"
#include "proto/team.pb.h"

// The transfer market, achievements, skills, training and the home ground.
namespace soccer {

struct RequestTransferMarket : ServerCall<RequestTransferMarket, protobuf::TransferMarketPlayers> {
  RequestTransferMarket(int offset, int amount, int pos);
};

struct RequestAddPlayerToTransferMarket
    : ServerCall<RequestAddPlayerToTransferMarket, protobuf::AddSoccerPlayerResult> {
  RequestAddPlayerToTransferMarket(uint64_t playerId, int price);

 private:
  // Private, so it is reached through the base class's virtual call and not on the request itself.
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

struct RequestSignMarketPlayer
    : ServerCall<RequestSignMarketPlayer, protobuf::AddSoccerPlayerResult> {
  explicit RequestSignMarketPlayer(uint64_t playerId);

 private:
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

struct RequestCancelTransfer : ServerCall<RequestCancelTransfer, protobuf::SOCCER_PLAERR_INFO> {
  explicit RequestCancelTransfer(uint64_t playerId);
};

struct RequestGetPlayerInfo : ServerCall<RequestGetPlayerInfo, protobuf::SOCCER_PLAERR_INFO> {
  // Takes the id as text, unlike the calls around it that take a uint64_t.
  explicit RequestGetPlayerInfo(const std::string& playerId);
};

struct RequestGetPlayerInfoByBotId
    : ServerCall<RequestGetPlayerInfoByBotId, protobuf::PlayerInfoProtoc> {
  explicit RequestGetPlayerInfoByBotId(int botId);
};

struct RequestGetAchievementReward
    : ServerCall<RequestGetAchievementReward, protobuf::AchievementRewardResult> {
  explicit RequestGetAchievementReward(int achievementId);
};

// Names no reply type, so the template's default stands. Fetching the reward is a separate call,
// RequestGetAchievementReward, with its own reply.
struct RequestFinishAchievement : ServerCall<RequestFinishAchievement> {
  explicit RequestFinishAchievement(int achievementId);
};

struct RequestUnlockSkill : ServerCall<RequestUnlockSkill, protobuf::AddSoccerPlayerResult> {
  RequestUnlockSkill(uint64_t playerId, int skillId);
};

struct RequestUnlockScene : ServerCall<RequestUnlockScene, protobuf::PlayerInfoProtoc> {
  explicit RequestUnlockScene(int index);
};

struct RequestEnhancePlayerAbility : ServerCall<RequestEnhancePlayerAbility> {
  // The type is an int next to a 64-bit id; both convert silently, so mind the order of the
  // arguments.
  RequestEnhancePlayerAbility(uint64_t playerId, int type);
};

struct RequestLockSkill : ServerCall<RequestLockSkill, protobuf::AddSoccerPlayerResult> {
  RequestLockSkill(uint64_t playerId, int skillId);
};

struct RequestUnlockCelebrateSkill
    : ServerCall<RequestUnlockCelebrateSkill, protobuf::AddSoccerPlayerResult> {
  RequestUnlockCelebrateSkill(uint64_t playerId, uint64_t actionId);
};

struct RequestLockCelebrateSkill
    : ServerCall<RequestLockCelebrateSkill, protobuf::AddSoccerPlayerResult> {
  RequestLockCelebrateSkill(uint64_t playerId, uint64_t actionId);
};

struct RequestUpgradeMainCourt : ServerCall<RequestUpgradeMainCourt, protobuf::PlayerInfoProtoc> {
  // The pair 6, 6 is taken here, while the numbers in the .cpp file go from 6, 5 to 6, 7. Look in
  // both places before giving a new call its numbers.
  RequestUpgradeMainCourt() : ServerCall(6, 6) {}

 private:
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

// The reply's `price` is the drinks left.
struct RequestPlayerTraining : ServerCall<RequestPlayerTraining, protobuf::SOCCER_PLAERR_INFO> {
  RequestPlayerTraining(uint64_t playerId, uint64_t propId);
};

}  // namespace soccer
