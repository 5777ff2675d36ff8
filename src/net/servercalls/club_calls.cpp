#include "net/servercalls/club_calls.h"

#include "ui/toolkit/message_box.h"

namespace soccer {

RequestCreateCorps::RequestCreateCorps(const std::string& name, int corpsIcon) : ServerCall(12, 0) {
  appendParam("corpsName", name);
  appendParam("corpsIcon", corpsIcon);
}

RequestModifyCorps::RequestModifyCorps(int memberUpperLimit) : ServerCall(12, 1) {
  appendParam("maxNum", std::to_string(memberUpperLimit));
}

RequestAgreeJoinCorps::RequestAgreeJoinCorps(int oppoUserId) : ServerCall(12, 3) {
  appendParam("oppoUserId", oppoUserId);
}

RequestRefuseJoinCorps::RequestRefuseJoinCorps(int oppoUserId) : ServerCall(12, 4) {
  appendParam("oppoUserId", oppoUserId);
}

RequestKickFromCorps::RequestKickFromCorps(int oppoUserId) : ServerCall(12, 5) {
  appendParam("oppoUserId", oppoUserId);
}

RequestSetCorpsNotice::RequestSetCorpsNotice(const std::string& str) : ServerCall(12, 6) {
  appendParam("str", str);
}

RequestSendCorpsMail::RequestSendCorpsMail(const std::string& str) : ServerCall(12, 7) {
  appendParam("str", str);
}

RequestSearchCorps::RequestSearchCorps(const std::string& corpsId) : ServerCall(12, 9) {
  appendParam("corpsId", corpsId);
}

RequestJoinCorps::RequestJoinCorps(int corpsId) : ServerCall(12, 10) {
  appendParam("corpsId", corpsId);
}

RequestSendCorpsGoldCoin::RequestSendCorpsGoldCoin(int oppoUserId, int num) : ServerCall(12, 14) {
  appendParam("oppoUserId", oppoUserId);
  appendParam("num", num);
}

namespace {

// Founding a club and raising its limit are priced by the server alone, so a purse that is too
// small is found out only there. It is told as the local check of a price tells it, in a box that
// waits to be read, not in the flash of other refusals.
bool ToldTooLittleGold(const std::string& errCode) {
  if (errCode != HttpRequestBase::GOLD_COINS_NOT_ENOUGH) return false;
  MessageBox::ShowMessageBox(HttpRequestBase::GOLD_COINS_NOT_ENOUGH, 1);
  return true;
}

}  // namespace

void RequestCreateCorps::processVexaException(const std::string& errCode,
                                              const std::string& errMsg) {
  if (errCode == "10076") return ShowRefusal(errCode, errMsg);
  if (!ToldTooLittleGold(errCode)) ServerCall::processVexaException(errCode, errMsg);
}

void RequestModifyCorps::processVexaException(const std::string& errCode,
                                              const std::string& errMsg) {
  if (!ToldTooLittleGold(errCode)) ServerCall::processVexaException(errCode, errMsg);
}

void RequestJoinCorps::processVexaException(const std::string& errCode, const std::string& errMsg) {
  if (errCode == "10076") return ShowRefusal(errCode, errMsg);
  ServerCall::processVexaException(errCode, errMsg);
}

}  // namespace soccer
