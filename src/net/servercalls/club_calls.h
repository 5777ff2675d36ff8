/*
 * Turns club actions into web server calls: a constructor fixes the `c` and `f` numbers of the
 * address and the parameters, and the inherited doRequest sends a copy and decodes the reply into
 * the second template argument. A struct without that argument has NoReply, and its callback can
 * take nothing or the raw bytes.
 */
#pragma once

#include "net/servercalls/http_request_base.h"
#include "proto/clubs.pb.h"
#include "proto/service.pb.h"

// Clubs.
namespace soccer {

// The reply's `vtqoc` is the user's gold.
struct RequestCreateCorps : ServerCall<RequestCreateCorps, protobuf::Corps> {
  RequestCreateCorps(const std::string& name, int corpsIcon);

 private:
  // Runs for a refusal whose code is not 10011, since an expired session leads to the re-login
  // instead. The busy indicator is already down by then.
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

// `statusCode` is the user's gold.
struct RequestModifyCorps : ServerCall<RequestModifyCorps, protobuf::VexaStatusCode> {
  explicit RequestModifyCorps(int memberUpperLimit);

 private:
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

struct RequestDissolveCorps : ServerCall<RequestDissolveCorps> {
  // Gives `c=12&f=2` and no parameters, so the body stays empty and the session id alone tells the
  // server who is asking.
  RequestDissolveCorps() : ServerCall(12, 2) {}
};

struct RequestAgreeJoinCorps : ServerCall<RequestAgreeJoinCorps> {
  explicit RequestAgreeJoinCorps(int oppoUserId);
};

struct RequestRefuseJoinCorps : ServerCall<RequestRefuseJoinCorps> {
  explicit RequestRefuseJoinCorps(int oppoUserId);
};

struct RequestKickFromCorps : ServerCall<RequestKickFromCorps> {
  explicit RequestKickFromCorps(int oppoUserId);
};

struct RequestSetCorpsNotice : ServerCall<RequestSetCorpsNotice> {
  explicit RequestSetCorpsNotice(const std::string& str);
};

struct RequestSendCorpsMail : ServerCall<RequestSendCorpsMail> {
  explicit RequestSendCorpsMail(const std::string& str);
};

struct RequestCorpsList : ServerCall<RequestCorpsList, protobuf::CorpsList> {
  RequestCorpsList() : ServerCall(12, 8) {}
};

struct RequestSearchCorps : ServerCall<RequestSearchCorps, protobuf::Corps> {
  explicit RequestSearchCorps(const std::string& corpsId);
};

struct RequestJoinCorps : ServerCall<RequestJoinCorps> {
  explicit RequestJoinCorps(int corpsId);

 private:
  void processVexaException(const std::string& errCode, const std::string& errMsg) override;
};

// Shares its reply type with RequestMyCorpsInfo; only the address tells the two apart, `f=11`
// against `f=12`.
struct RequestCorpsMemberList : ServerCall<RequestCorpsMemberList, protobuf::CorpsMyInfo> {
  RequestCorpsMemberList() : ServerCall(12, 11) {}
};

struct RequestMyCorpsInfo : ServerCall<RequestMyCorpsInfo, protobuf::CorpsMyInfo> {
  RequestMyCorpsInfo() : ServerCall(12, 12) {}
};

struct RequestQuitCorps : ServerCall<RequestQuitCorps> {
  RequestQuitCorps() : ServerCall(12, 13) {}
};

struct RequestSendCorpsGoldCoin : ServerCall<RequestSendCorpsGoldCoin, protobuf::Corps> {
  RequestSendCorpsGoldCoin(int oppoUserId, int num);
};

}  // namespace soccer
