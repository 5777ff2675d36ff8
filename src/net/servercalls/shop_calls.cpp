/*
 * Builds the requests for mail, shop and items from a pair of numbers and named parameters.
 * RequestVerifyCoins is the exception: it replaces Start and so never goes through the base
 * class's sending.
 */
#include "net/servercalls/shop_calls.h"

#include <nlohmann/json.hpp>

namespace soccer {

RequestGetAttachment::RequestGetAttachment(uint64_t id) : ServerCall(1, 1) {
  appendParam("id", id);
}

RequestDeleteMail::RequestDeleteMail(uint64_t id) : ServerCall(1, 2, Indicator::kCorner) {
  appendParam("id", id);
}

RequestSendEmail::RequestSendEmail(const std::string& title, const std::string& content)
    : ServerCall(1, 5) {
  appendParam("title", title);
  appendParam("content", content);
}

RequestSendMailToOtherUser::RequestSendMailToOtherUser(int userId, const std::string& content)
    : ServerCall(1, 6) {
  appendParam("toUserId", userId);
  appendParam("content", content);
}

RequestBuyItem::RequestBuyItem(int itemId, int amount) : ServerCall(2, 0) {
  appendParam("propId", itemId);
  appendParam("amount", amount);
}

RequestCoinsExchange::RequestCoinsExchange(uint64_t coins) : ServerCall(2, 2) {
  appendParam("num", coins);
}

RequestRenewItem::RequestRenewItem(uint64_t primaryId) : ServerCall(2, 3) {
  appendParam("pid", primaryId);
}

RequestDeleteItem::RequestDeleteItem(uint64_t primaryId) : ServerCall(2, 4, Indicator::kCorner) {
  appendParam("pid", primaryId);
}

RequestBuySilverPack::RequestBuySilverPack(const std::string& id) : ServerCall(2, 5) {
  appendParam("id", id);
}

RequestUseProp::RequestUseProp(uint64_t id, int amount, std::optional<uint64_t> playerId)
    : ServerCall(2, 7, Indicator::kCorner) {
  appendParam("id", id);
  appendParam("amount", amount);
  // Starts as an object because a fresh JSON value is null: with no player the table is then `{}`,
  // and with player 7 it is `{"playerId":7}`. It is appended in both cases.
  auto extras = nlohmann::ordered_json::object();
  if (playerId) extras["playerId"] = *playerId;
  appendTable("paramext", extras);
}

RequestQuickAddPhysical::RequestQuickAddPhysical(uint64_t playerId) : ServerCall(2, 8) {
  appendParam("playerId", std::to_string(playerId));
}

// When the check fails, onSuccess is not called at all, so a caller must not count on hearing
// back.
void RequestVerifyCoins::Start(OnSuccess onSuccess) {
  if (CheckCondition()) onSuccess("");
}

}  // namespace soccer
