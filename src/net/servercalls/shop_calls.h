/*
 * Declares the calls as structs over ServerCall, most of them naming the protobuf type of their
 * reply. Those that change the items answer with either a MyItemList or a single MyItem, so the
 * code that takes the reply differs from call to call.
 */
#pragma once

#include "net/servercalls/http_request_base.h"
#include "proto/items.pb.h"
#include "proto/mail.pb.h"
#include "proto/profile.pb.h"

// Mail, the shop and items.
namespace soccer {

struct RequestGetMailList : ServerCall<RequestGetMailList, protobuf::MailList> {
  RequestGetMailList() : ServerCall(1, 0, Indicator::kCorner) {}
};

struct RequestGetAttachment : ServerCall<RequestGetAttachment, protobuf::MailInfo> {
  explicit RequestGetAttachment(uint64_t id);
};

struct RequestDeleteMail : ServerCall<RequestDeleteMail, protobuf::MailInfo> {
  explicit RequestDeleteMail(uint64_t id);
};

struct RequestDeleteAllMail : ServerCall<RequestDeleteAllMail> {
  RequestDeleteAllMail() : ServerCall(1, 3) {}
};

// Feedback to the server's keeper.
struct RequestSendEmail : ServerCall<RequestSendEmail> {
  RequestSendEmail(const std::string& title, const std::string& content);
};

struct RequestSendMailToOtherUser
    : ServerCall<RequestSendMailToOtherUser, protobuf::PlayerInfoProtoc> {
  RequestSendMailToOtherUser(int userId, const std::string& content);
};

struct RequestBuyItem : ServerCall<RequestBuyItem, protobuf::MyItemList> {
  RequestBuyItem(int itemId, int amount);
};

struct RequestGetMyItems : ServerCall<RequestGetMyItems, protobuf::MyItemList> {
  RequestGetMyItems() : ServerCall(2, 1) {}
};

// Gold into silver.
struct RequestCoinsExchange : ServerCall<RequestCoinsExchange, protobuf::PlayerInfoProtoc> {
  // The amount is unsigned: a negative int passed in would wrap to a huge number.
  explicit RequestCoinsExchange(uint64_t coins);
};

// Goes by the `primaryId`, sent as `pid`, and not by the `itemId` that RequestBuyItem sends as
// `propId`. An int item id would convert without a warning, so take care not to mix them.
struct RequestRenewItem : ServerCall<RequestRenewItem, protobuf::MyItemList> {
  explicit RequestRenewItem(uint64_t primaryId);
};

struct RequestDeleteItem : ServerCall<RequestDeleteItem, protobuf::MyItem> {
  explicit RequestDeleteItem(uint64_t primaryId);
};

struct RequestBuySilverPack : ServerCall<RequestBuySilverPack> {
  // This id is text, unlike the numeric ids of the other calls here.
  explicit RequestBuySilverPack(const std::string& id);
};

struct RequestUseProp : ServerCall<RequestUseProp, protobuf::MyItem> {
  // Leaving out `playerId` is not the same as passing 0: a 0 is sent as a player's id, while an
  // empty optional sends none.
  RequestUseProp(uint64_t id, int amount, std::optional<uint64_t> playerId = {});
};

struct RequestQuickAddPhysical : ServerCall<RequestQuickAddPhysical, protobuf::MyItem> {
  explicit RequestQuickAddPhysical(uint64_t playerId);
};

// Sends nothing: it only checks the attached needs, and succeeds at once when they are met.
struct RequestVerifyCoins : ServerCall<RequestVerifyCoins> {
 private:
  void Start(OnSuccess onSuccess) override;
};

}  // namespace soccer
