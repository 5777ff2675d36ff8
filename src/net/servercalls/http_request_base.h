#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text.h"
#include "foundation/vocabulary.h"
#include "net/protobuf/codec.h"
#include "proto/enums.pb.h"

namespace engine {
class HttpCall;
struct HttpResponse;
}  // namespace engine

namespace soccer {

class MessageBox;

// The screens that a refused call can lead to. The application fills these in.
struct ServerCallHooks {
  static ServerCallHooks& Instance() { return engine::Single<ServerCallHooks>(); }

  Action<> openSilverExchange;
  Action<> openDrinkShop;
};

// One call to the web server, with its local checks, busy indicator, time-out, retry, re-login and
// error boxes. Sending works on a copy, so a call can be a temporary:
//   RequestFireBasketBallPlayer(id).doRequest([](const protobuf::SOCCER_PLAERR_INFO& gone) {...});
// The reply may come after its screen has gone: capture a `Ref`, not `this`.
class HttpRequestBase {
 public:
  using OnSuccess = std::function<void(const std::string& bytes)>;
  using Condition = std::function<bool()>;

  static constexpr char GOLD_COINS_NOT_ENOUGH[] = "10017";
  static constexpr char SILVER_COINS_NOT_ENOUGH[] = "10018";
  static constexpr char TEAM_ABILITY_NOT_ENOUGH[] = "20003";
  static constexpr char PROP_AMOUNT_NOT_ENOUGH[] = "10028";

  // Ends where the query's first parameter begins.
  static std::string& URL_PREFIX();
  static inline PerRuntime<std::string> CURR_SESSION_ID;
  // Of the last login, as typed. Kept in memory only, for the re-login.
  static inline PerRuntime<std::string> ACCOUNT;
  static inline PerRuntime<std::string> PASSWORD;
  static void clearSession() { CURR_SESSION_ID->clear(); }
  // The server whose certificate was last refused, until a call is answered again; empty when
  // none was.
  static inline PerRuntime<std::string> UNTRUSTED_SERVER;

  // The longest answer that a call takes, unless it says otherwise. Profiles and lists are far
  // shorter; a longer answer is refused before it is taken whole.
  static constexpr size_t kLargestReply = size_t{4} << 20;
  // For whole replays, which the server keeps up to 8 MiB of Base64.
  static constexpr size_t kLargestReplayReply = size_t{16} << 20;

  // Percent-encodes the parameters of a download form, which makes it fit to send.
  static std::string EscapeDownloadUrl(std::string_view url);
  // Whether the body is the server's refusal, and not a record.
  static bool IsErrorReply(const std::string& body);

  virtual ~HttpRequestBase() = default;

  // What must hold before anything is sent. A need that is not met shows its own message.
  void SetCoinsNeed(protobuf::Enum_PriceType type, int needNum);
  void SetTeamAbilityNeed(int need) { teamAbilityNeed = need; }
  void SetEngryNeed(int need) { engryNeed = need; }
  void SetCondition(Condition check) { condition = std::move(check); }
  bool CheckCondition() const;

  // Raised after every transfer, whatever came of it. Attach before sending.
  Event<> OnRequestComplete;
  void SetOnRequestComplete(Action<> onEvent);

  // Adds a parameter, or replaces its value.
  void appendParam(std::string key, std::string_view text);
  void appendParam(std::string key, std::integral auto number) {
    SetParam(std::move(key), fmt::to_string(number));
  }
  void appendTable(std::string key, const nlohmann::ordered_json& table);
  nlohmann::ordered_json GetRequestData() const;

  // The address of the last send.
  const std::string& GetRequestUrl() const { return transfer_->urlPrefixSuffix; }
  // The call as a plain GET, unescaped. It holds the session id: never log it.
  std::string GetDownloadUrl() const;
  // The same without the session id and passwords.
  std::string GetLogUrl() const;

  void AbortRequest();
  void DestoryIndicate();

 protected:
  enum class Indicator { kFullScreen, kCorner };

  explicit HttpRequestBase(Indicator indicator = Indicator::kFullScreen);
  HttpRequestBase(int masterId, int secondId, Indicator indicator = Indicator::kFullScreen);
  HttpRequestBase(const HttpRequestBase&) = default;

  void joinUrl(int masterId, int secondId);
  void SetLargestReply(size_t bytes) { largestReply = bytes; }
  // For the re-login, and the call that it sends again.
  void MarkAsRenewal() { isRenewal = true; }
  // Runs again after a re-login. Calls that can be answered locally override it.
  virtual void Start(OnSuccess onSuccess) { Request(std::move(onSuccess)); }
  void Request(OnSuccess onSuccess);

  virtual std::shared_ptr<HttpRequestBase> Copy() const = 0;
  virtual void processRequestException(const engine::HttpResponse& failure);
  virtual void processVexaException(const std::string& errCode, const std::string& errMsg);
  virtual void processRequestTimeout();

  // Error boxes that stay until they are answered.
  static void ShowRefusal(const std::string& errCode, const std::string& argument);
  // Says why the server's certificate was refused, where trying again would not help. Logs the
  // library's reason and returns true when it was; false for any other failure.
  bool TellOfCertificate(const engine::HttpResponse& failure);
  // Says what went wrong where the cause is known and is not a slow server. Returns false for a
  // failure without a known cause.
  bool TellOfCause(const engine::HttpResponse& failure);
  static void OfferSquadPlace(const std::string& price);

 private:
  // Shared by a call and the copies that its sends work on.
  struct Transfer {
    std::string urlPrefixSuffix;
    Ref<MessageBox> mb_indicate;
    std::shared_ptr<engine::HttpCall> someRequest;
    // The copy that the last send works on, and what sends the call again as it did.
    std::weak_ptr<HttpRequestBase> sender;
    Action<> retry;
  };

  void SetParam(std::string key, std::string json);
  std::string BodyText(bool withSecrets) const;
  bool HasCoins() const;
  void Complete(const engine::HttpResponse& response, const OnSuccess& onSuccess);
  bool CheckDataValid(const std::string& msg, const OnSuccess& onSuccess);
  void Deliver(const std::string& body, const OnSuccess& onSuccess) const;
  void processSessionInvalid(const OnSuccess& onSuccess);

  std::string urlSuffix;
  // Each value as JSON text.
  OrderedMap<std::string, std::string> requestData;
  bool showBgMask = true;
  bool needCheckTag = false;
  // The session of this call was renewed, or this call renews it: an expired session now means
  // that the server will not renew it, and another re-login would only go round again.
  bool isRenewal = false;
  size_t largestReply = kLargestReply;
  protobuf::Enum_PriceType priceType = protobuf::FREE;
  int coinsNeedNum = 0;
  int teamAbilityNeed = 0;
  int engryNeed = 0;
  Condition condition;
  std::shared_ptr<Transfer> transfer_ = std::make_shared<Transfer>();
};

// For calls whose reply says nothing.
struct NoReply {};

// A call that the server answers with a `Reply`.
template <class Self, class Reply = NoReply>
class ServerCall : public HttpRequestBase {
 public:
  // `onSuccess` takes the decoded reply, or its bytes as a `const std::string&`, or nothing.
  template <class F>
  void doRequest(F onSuccess) {
    Start([onSuccess = std::move(onSuccess)](const std::string& bytes) mutable {
      if constexpr (std::invocable<F&>) {
        onSuccess();
      } else if constexpr (std::invocable<F&, const std::string&>) {
        onSuccess(bytes);
      } else {
        onSuccess(CommonTool::GetLocalObjFromBytes<Reply>(bytes));
      }
    });
  }
  void doRequest() {
    doRequest([] {});
  }

 protected:
  using HttpRequestBase::HttpRequestBase;

  std::shared_ptr<HttpRequestBase> Copy() const override {
    return std::make_shared<Self>(static_cast<const Self&>(*this));
  }
};

}  // namespace soccer
