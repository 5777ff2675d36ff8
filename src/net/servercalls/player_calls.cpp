/*
 * Fills in the requests of player_calls.h: each constructor hands ServerCall a pair of numbers,
 * different for each call, and then appends its arguments by name. Three requests also take over
 * processVexaException, to answer certain error codes with ShowRefusal or OfferSquadPlace. They
 * pass every other code on to ServerCall, so the common handling still applies.
 */
#include "net/servercalls/player_calls.h"

namespace soccer {

// All three arguments are plain ints, so the compiler will not notice two that are swapped: the
// offset comes first here, though the amount is appended first.
RequestTransferMarket::RequestTransferMarket(int offset, int amount, int pos) : ServerCall(3, 0) {
  appendParam("amount", amount);
  appendParam("offset", offset);
  appendParam("pos", pos);
}

RequestAddPlayerToTransferMarket::RequestAddPlayerToTransferMarket(uint64_t playerId, int price)
    : ServerCall(3, 1) {
  appendParam("playerId", playerId);
  appendParam("price", price);
}

RequestSignMarketPlayer::RequestSignMarketPlayer(uint64_t playerId) : ServerCall(3, 2) {
  appendParam("playerId", playerId);
}

RequestCancelTransfer::RequestCancelTransfer(uint64_t playerId) : ServerCall(3, 4) {
  appendParam("playerId", playerId);
}

RequestGetPlayerInfo::RequestGetPlayerInfo(const std::string& playerId) : ServerCall(3, 5) {
  appendParam("playerId", playerId);
}

RequestGetPlayerInfoByBotId::RequestGetPlayerInfoByBotId(int botId) : ServerCall(3, 6) {
  appendParam("botId", botId);
}

RequestGetAchievementReward::RequestGetAchievementReward(int achievementId) : ServerCall(5, 2) {
  appendParam("achievementId", achievementId);
}

RequestFinishAchievement::RequestFinishAchievement(int achievementId) : ServerCall(5, 3) {
  appendParam("achievementId", achievementId);
}

RequestUnlockSkill::RequestUnlockSkill(uint64_t playerId, int skillId) : ServerCall(6, 0) {
  appendParam("playerId", playerId);
  appendParam("skillId", skillId);
}

// The index travels under the name `flag`.
RequestUnlockScene::RequestUnlockScene(int index) : ServerCall(6, 1) { appendParam("flag", index); }

RequestEnhancePlayerAbility::RequestEnhancePlayerAbility(uint64_t playerId, int type)
    : ServerCall(6, 2) {
  // The id goes as decimal text here and in RequestLockSkill, while RequestUnlockSkill appends the
  // number itself.
  appendParam("playerId", std::to_string(playerId));
  appendParam("type", type);
}

RequestLockSkill::RequestLockSkill(uint64_t playerId, int skillId) : ServerCall(6, 3) {
  appendParam("playerId", std::to_string(playerId));
  appendParam("skillId", std::to_string(skillId));
}

RequestUnlockCelebrateSkill::RequestUnlockCelebrateSkill(uint64_t playerId, uint64_t actionId)
    : ServerCall(6, 4) {
  appendParam("playerId", playerId);
  appendParam("actionId", actionId);
}

RequestLockCelebrateSkill::RequestLockCelebrateSkill(uint64_t playerId, uint64_t actionId)
    : ServerCall(6, 5) {
  appendParam("playerId", playerId);
  appendParam("actionId", actionId);
}

RequestPlayerTraining::RequestPlayerTraining(uint64_t playerId, uint64_t propId)
    : ServerCall(6, 7) {
  appendParam("playerId", playerId);
  appendParam("propId", propId);
}

void RequestAddPlayerToTransferMarket::processVexaException(const std::string& errCode,
                                                            const std::string& errMsg) {
  if (errCode == "10060") return ShowRefusal(errCode, errMsg);
  // Past this line the code is 10061, whose message is a number of seconds and not a text to show.
  if (errCode != "10061") return ServerCall::processVexaException(errCode, errMsg);
  // A message that is not a number counts as 0 and shows as 00:00.
  const int seconds = engine::ParseNumber<int>(errMsg).value_or(0);
  // 125 seconds become 02:05. Minutes do not roll over into hours, so 3725 seconds become 62:05.
  ShowRefusal(errCode, fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void RequestSignMarketPlayer::processVexaException(const std::string& errCode,
                                                   const std::string& errMsg) {
  // This code leads to an offer rather than a plain refusal, and the server's message goes along
  // as the offer's input.
  if (errCode == "10020") return OfferSquadPlace(errMsg);
  if (errCode == "10077" || errCode == "10078") return ShowRefusal(errCode, errMsg);
  ServerCall::processVexaException(errCode, errMsg);
}

void RequestUpgradeMainCourt::processVexaException(const std::string& errCode,
                                                   const std::string& errMsg) {
  // Only this code is shown as a refusal with the server's message; the rest take the common path.
  if (errCode == TEAM_ABILITY_NOT_ENOUGH) return ShowRefusal(errCode, errMsg);
  ServerCall::processVexaException(errCode, errMsg);
}

}  // namespace soccer
