/*
 * Carries one web server call from its local checks to its callback. Request checks the
 * conditions, copies the call, shows the indicator and starts the transfer; Complete then sorts
 * the outcome into a transport failure, a refusal by the server or a record, which Deliver hands
 * to the callback. The original and its copies share one Transfer, through which they abort, retry
 * and take down the indicator. An expired session leads through a re-login back to Start, at most
 * once for a call.
 */
#include "net/servercalls/http_request_base.h"

#include <nlohmann/json.hpp>

#include "engine/platform/codecs.h"
#include "engine/platform/http.h"
#include "engine/platform/machine.h"
#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/account_calls.h"
#include "net/servercalls/game_url.h"
#include "net/servercalls/team_calls.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kTimeOut = 30;       // seconds
constexpr float kErrorFlash = 0.5f;  // seconds
constexpr char kSessionExpired[] = "10011";
constexpr char kSessionNotRenewed[] = "session_not_renewed";
constexpr char kReplyFailed[] = "10013";
constexpr char kSignPlayerWindow[] = "NotToBundle/UI/Pop/PopSignPlayer";

// The prefix is taken from the table when this is built, so a later GameURL::UseServer does not
// change it. URL_PREFIX gives out a reference, through which it can be replaced.
struct UrlPrefix {
  std::string text = GameURL::Instance().GetUrl(0);
};

struct Refusal {
  std::string code;
  std::string message;
};

std::string ToText(const Json& value) {
  // Compact output. Bytes that are not valid UTF-8 are replaced, where the default handler would
  // throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Only a whole JSON object counts: a nickname or a mail may well hold the member's name.
std::optional<Refusal> ParseRefusal(const std::string& body) {
  if (!body.starts_with('{')) return std::nullopt;
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so counts
  // as no refusal.
  const Json reply = Json::parse(body, nullptr, false);
  if (!reply.is_object() || !reply.contains("vexaErrMsg")) return std::nullopt;
  // Lets the server send a code as text or as a number: both "10011" and 10011 come out as the
  // text 10011, which CheckDataValid compares.
  const auto plain = [](const Json& value) {
    return value.is_string() ? value.get<std::string>() : ToText(value);
  };
  return Refusal{plain(reply["vexaErrMsg"]), plain(reply.value("msg", Json("")))};
}

// Takes the Base64 text out of the first bracketed line: `x[[QUJD]]` is cut to `[[QUJD]]`, then to
// `[[QUJD]` at the last bracket, then stripped to `QUJD`, which decodes to `ABC`. A body without
// such brackets comes back unchanged.
std::string Untagged(const std::string& body) {
  const size_t open = body.find('[');
  if (open == body.npos) return body;
  // Without a newline, find gives npos and the count is far too large; substr then stops at the
  // end of the text.
  std::string_view line = std::string_view(body).substr(open, body.find('\n', open) - open);
  const size_t close = line.rfind(']');
  if (close == line.npos) return body;
  line = line.substr(0, close);
  while (line.starts_with('[')) line.remove_prefix(1);
  while (line.ends_with(']')) line.remove_suffix(1);
  return engine::Base64Decode(line);
}

// A guest's account name is his whole credential, so it is as secret as a password.
bool IsSecret(std::string_view key) {
  return key == "password" || key == "pwd" || key == "oldPass" || key == "newPass" ||
         key == "account";
}

void Offer(std::vector<std::string> content, Action<> accept) {
  MessageBox::ShowMessageBox(std::move(content), 2)->SetButtonEvent(1, std::move(accept));
}

}  // namespace

HttpRequestBase::HttpRequestBase(Indicator indicator)
    : showBgMask(indicator == Indicator::kFullScreen) {}

HttpRequestBase::HttpRequestBase(int masterId, int secondId, Indicator indicator)
    : HttpRequestBase(indicator) {
  joinUrl(masterId, secondId);
}

std::string& HttpRequestBase::URL_PREFIX() { return engine::Single<UrlPrefix>().text; }

void HttpRequestBase::joinUrl(int masterId, int secondId) {
  urlSuffix = fmt::format("c={}&f={}", masterId, secondId);
  // The replies of these two calls go through Untagged before the callback sees them.
  needCheckTag = (masterId == 7 && secondId == 5) || (masterId == 4 && secondId == 0);
}

void HttpRequestBase::SetCoinsNeed(protobuf::Enum_PriceType type, int needNum) {
  priceType = type;
  coinsNeedNum = needNum;
}

void HttpRequestBase::SetOnRequestComplete(Action<> onEvent) {
  OnRequestComplete.Set(Owner::Nobody(), std::move(onEvent));
}

void HttpRequestBase::SetParam(std::string key, std::string json) {
  // `json` must already be valid JSON text, because BodyText puts it into the body as it is. Text
  // needs its quotes and escapes first, which appendParam adds through ToText.
  requestData.Set(key, std::move(json));
}

void HttpRequestBase::appendParam(std::string key, std::string_view text) {
  SetParam(std::move(key), ToText(text));
}

void HttpRequestBase::appendTable(std::string key, const Json& table) {
  SetParam(std::move(key), ToText(table));
}

Json HttpRequestBase::GetRequestData() const { return Json::parse(BodyText(true)); }

std::string HttpRequestBase::BodyText(bool withSecrets) const {
  std::vector<std::string> members;
  for (const auto& [key, value] : requestData) {
    // A secret keeps its key and loses its value, so a log shows that it was sent:
    // `{"account":"","num":3}`.
    members.push_back(ToText(key) + ':' + (withSecrets || !IsSecret(key) ? value : "\"\""));
  }
  return '{' + engine::Join(members, ",") + '}';
}

std::string HttpRequestBase::GetDownloadUrl() const {
  return URL_PREFIX() + urlSuffix + "&s=" + *CURR_SESSION_ID + "&p=" + BodyText(true);
}

std::string HttpRequestBase::GetLogUrl() const {
  return URL_PREFIX() + urlSuffix + "&s=&p=" + BodyText(false);
}

std::string HttpRequestBase::EscapeDownloadUrl(std::string_view url) {
  constexpr std::string_view kMarker = "&p=";
  const size_t marker = url.find(kMarker);
  if (marker == url.npos) return std::string(url);
  std::string escaped(url.substr(0, marker + kMarker.size()));
  // Encodes only what follows the first `&p=`: `{"a":1}` becomes `%7B%22a%22%3A1%7D`. The unsigned
  // type keeps bytes from 0x80 up from reaching isalnum as negative numbers, and the range test
  // has them encoded whatever the locale says.
  for (const unsigned char c : url.substr(escaped.size())) {
    escaped += c < 0x80 && std::isalnum(c) ? std::string(1, c) : fmt::format("%{:02X}", c);
  }
  return escaped;
}

bool HttpRequestBase::IsErrorReply(const std::string& body) {
  return ParseRefusal(body).has_value();
}

bool HttpRequestBase::CheckCondition() const {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // The checks stop at the first that fails, so at most one of their boxes appears. A failed
  // `condition` shows nothing here; its message has to come from the condition itself.
  if ((condition && !condition()) || !HasCoins()) return false;
  if (user.teamAbility < teamAbilityNeed) {
    ShowRefusal(TEAM_ABILITY_NOT_ENOUGH, std::to_string(teamAbilityNeed));
    return false;
  }
  if (engryNeed > 0 &&
      user.GetAttackPropNumFromPropId(ConstValue::Instance().itemEngryDrinkID) < engryNeed) {
    Offer({"前去购买饮料", std::to_string(engryNeed)},
          [] { Call(ServerCallHooks::Instance().openDrinkShop); });
    return false;
  }
  return true;
}

bool HttpRequestBase::HasCoins() const {
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  const bool inSilver = priceType == protobuf::SILVERCOIN;
  // Only silver and gold prices are checked. Leaving here for zero or less also keeps a negative
  // need from turning into a huge number in the unsigned comparison below.
  if (coinsNeedNum <= 0 || (!inSilver && priceType != protobuf::GOLDCOIN)) return true;
  if ((inSilver ? user.SilverCoins : user.GoldCoins) >= static_cast<uint64_t>(coinsNeedNum)) {
    return true;
  }
  if (ZOR_UIManager::IsHaveWnd(kSignPlayerWindow)) ZOR_UIManager::DestroyAllPopWindows();
  if (inSilver) {
    Offer({"前去兑换银币", std::to_string(coinsNeedNum)},
          [] { Call(ServerCallHooks::Instance().openSilverExchange); });
  } else {
    MessageBox::ShowMessageBox(GOLD_COINS_NOT_ENOUGH, 1);
  }
  return false;
}

void HttpRequestBase::Request(OnSuccess onSuccess) {
  // When a check fails, nothing is sent and OnRequestComplete is not raised, so code that waits
  // for the event must not count on it.
  if (!CheckCondition()) return;
  // The copy shares `transfer_` with this object, so AbortRequest on either one reaches the
  // transfer. Parameters and needs set on this object later do not affect the copy that is being
  // sent.
  const std::shared_ptr<HttpRequestBase> self = Copy();
  // The send's own copy keeps the call alive while it is on its way and while a box offers to
  // send it again; the transfer that the copy holds only knows of it, or neither would ever go.
  transfer_->sender = self;
  transfer_->retry = [sender = std::weak_ptr(self), onSuccess] {
    if (const std::shared_ptr<HttpRequestBase> self = sender.lock()) self->Request(onSuccess);
  };
  // Shown before the transfer starts, so that its completion finds an indicator to take down. The
  // first action sends the call again, the second handles the time-out.
  transfer_->mb_indicate = MessageBox::ShowIndicate(
      kTimeOut, showBgMask, [self, onSuccess] { self->Request(onSuccess); },
      [self] { self->processRequestTimeout(); });
  transfer_->urlPrefixSuffix = URL_PREFIX() + urlSuffix + "&s=" + *CURR_SESSION_ID;

  engine::HttpRequest request{
      .url = transfer_->urlPrefixSuffix, .body = "", .largest_body = largestReply};
  // An empty value keeps the client from naming a type of its own.
  request.headers = {requestData.empty() ? "Content-Type:" : "Content-Type: application/json",
                     "Connection: close",
                     fmt::format("User-Agent: VexaWeb/1.0 (ArcadeSoccer {}; {})", SOCCER_VERSION,
                                 engine::Machine::PlatformName())};
  if (!requestData.empty()) request.body = BodyText(true);
  if (VormDebug::IsShown(DebugFilterType::HTTPSEND)) {
    // GetLogUrl leaves out the session id and blanks the secret parameters; GetDownloadUrl would
    // put them into the log.
    VormDebug::Log(DebugFilterType::HTTPSEND, "GetDownloadUrl():{}", GetLogUrl());
  }
  transfer_->someRequest = engine::HttpCall::Start(
      std::move(request), [self, onSuccess](const engine::HttpResponse& response) {
        self->Complete(response, onSuccess);
      });
}

void HttpRequestBase::Complete(const engine::HttpResponse& response, const OnSuccess& onSuccess) {
  // Dropped only on return: it holds the response.
  const auto finished = std::exchange(transfer_->someRequest, nullptr);
  // A failed response may still carry the server's own refusal in its body. That is handled as a
  // refusal, so an expired session leads to the re-login even when the HTTP status is an error.
  if (!response.Ok() && !ParseRefusal(response.body)) {
    processRequestException(response);
  } else {
    // It answered over a connection that was trusted.
    UNTRUSTED_SERVER->clear();
    if (CheckDataValid(response.body, onSuccess)) Deliver(response.body, onSuccess);
  }
  OnRequestComplete();
}

bool HttpRequestBase::CheckDataValid(const std::string& msg, const OnSuccess& onSuccess) {
  // The indicator goes first, whatever the body holds, before a message box or the callback can
  // bring up something new.
  DestoryIndicate();
  // An empty body is only logged and the callback is not run, even for a call that expects no
  // data.
  if (msg.empty()) {
    VormDebug::Log("服务端返回数据为空");
    return false;
  }
  const std::optional<Refusal> refusal = ParseRefusal(msg);
  if (!refusal) return true;
  if (refusal->code == kSessionExpired) {
    processSessionInvalid(onSuccess);
  } else {
    processVexaException(refusal->code, refusal->message);
  }
  return false;
}

void HttpRequestBase::Deliver(const std::string& body, const OnSuccess& onSuccess) const {
  // `onSuccess` both decodes the reply and runs the caller's code, so an exception from either
  // ends here. Complete can then still raise OnRequestComplete.
  try {
    onSuccess(needCheckTag ? Untagged(body) : body);
  } catch (const std::exception& error) {
    engine::ReportFailure(fmt::format("reply to {}: {}", urlSuffix, error.what()));
    MessageBox::ShowMessageBoxWithoutButton(kReplyFailed, kErrorFlash, false)
        ->SetContentWithString(error.what());
  }
}

void HttpRequestBase::processSessionInvalid(const OnSuccess& onSuccess) {
  if (isRenewal) {
    VormDebug::LogWarning("The server did not take the session that it renewed");
    MessageBox::ShowMessageBox(kSessionNotRenewed, 1)->SetButtonName(1, "OK");
    return;
  }
  // The box outlives this send, so it holds a fresh copy of the call with the same parameters and
  // callback.
  Offer({kSessionExpired}, [self = Copy(), onSuccess] {
    RequestReLogin().doRequest([self, onSuccess](const protobuf::PlayerInfoProtoc& profile) {
      // Sent without a session, the call would only be refused as expired once more; sent with
      // another user's, it would act for him.
      if (!AcceptReLoginProfile(profile)) return;
      *CURR_SESSION_ID = profile.uuid();
      // The order matters. Request copies the call, so the mark must be set before Start or the
      // copy would lack it, and it reads the session id while building the address, so the new id
      // must already be stored. Start, unlike Request, lets a subclass choose a local answer
      // again.
      self->MarkAsRenewal();
      self->Start(onSuccess);
    });
  });
}

void HttpRequestBase::processRequestException(const engine::HttpResponse& failure) {
  // Both TellOf methods take down the indicator and show their own box when they return true. The
  // time-out tip is left for failures that neither can explain, and it needs the indicator still
  // in place.
  if (TellOfCertificate(failure)) return;
  VormDebug::LogError(failure.error);
  if (TellOfCause(failure)) return;
  if (const Ref<MessageBox> indicator = transfer_->mb_indicate) indicator->showTimeoutTip();
  DestoryIndicate();
}

bool HttpRequestBase::TellOfCertificate(const engine::HttpResponse& failure) {
  using enum engine::CertificateRefusal;
  const auto key = [&]() -> const char* {
    switch (failure.certificate_refusal) {
      case kNone:
        return nullptr;
      case kUntrusted:
        return "certificate_untrusted";
      case kOutOfDate:
        return "certificate_out_of_date";
      case kOtherName:
        return "certificate_other_name";
    }
    return nullptr;
  }();
  if (!key) return false;
  // Kept in UNTRUSTED_SERVER until Complete next gets an answer, and shown in the box as the
  // argument of the message.
  const std::string server = GameURL::Instance().GetIPForURL();
  *UNTRUSTED_SERVER = server;
  VormDebug::LogError("The certificate of {} was refused: {}", server, failure.error);
  DestoryIndicate();
  MessageBox::ShowMessageBox(std::vector<std::string>{key, server}, 1)
      ->SetTitle("certificate_refused")
      ->SetButtonName(1, "OK");
  return true;
}

bool HttpRequestBase::TellOfCause(const engine::HttpResponse& failure) {
  using enum engine::HttpFailure;
  std::vector<std::string> content;
  switch (failure.failure) {
    case kRefused:
      content = {"server_refused", std::to_string(failure.status)};
      break;
    case kTooLarge:
      content = {"server_answer_too_large"};
      break;
    case kRedirectLoop:
      content = {"server_redirect_loop"};
      break;
    case kRedirectRefused:
      content = {"server_redirect_refused"};
      break;
    // Returns before the indicator is touched, because processRequestException still shows its tip
    // on it.
    case kNone:
    case kNoAnswer:
    case kCertificate:
      return false;
  }
  DestoryIndicate();
  // A refusal may pass, such as a server too busy for now; the others stay as they are.
  if (failure.failure == kRefused) {
    // `retry` knows the call only through a weak pointer. The button therefore also captures
    // `alive`, a strong one; without it the call could be gone once this send has ended, and
    // pressing the button would do nothing.
    MessageBox::ShowMessageBox(content, 2)
        ->SetButtonName(1, "重试")
        ->SetButtonName(2, "CANCEL")
        ->SetButtonEvent(1,
                         [alive = transfer_->sender.lock(), retry = transfer_->retry] { retry(); });
  } else {
    MessageBox::ShowMessageBox(content, 1)->SetButtonName(1, "OK");
  }
  return true;
}

// The default for a refusal: its code flashes for half a second and the server's message is
// ignored. Subclasses override this to react to certain codes.
void HttpRequestBase::processVexaException(const std::string& errCode, const std::string&) {
  MessageBox::ShowMessageBoxWithoutButton(errCode, kErrorFlash, false);
}

void HttpRequestBase::processRequestTimeout() {
  DestoryIndicate();
  AbortRequest();
}

void HttpRequestBase::AbortRequest() {
  // The pointer is emptied before the abort, so a second abort finds nothing to do. The same holds
  // inside the callback, since Complete has already taken the transfer out.
  if (const auto call = std::exchange(transfer_->someRequest, nullptr)) call->Abort();
}

void HttpRequestBase::DestoryIndicate() {
  // Several paths may take down the same indicator; the exchange makes each call after the first
  // do nothing.
  if (const auto indicator = std::exchange(transfer_->mb_indicate, nullptr)) {
    indicator->DestoryItSelfNow();
  }
}

void HttpRequestBase::ShowRefusal(const std::string& errCode, const std::string& argument) {
  MessageBox::ShowMessageBox(std::vector{errCode, argument}, 1);
}

void HttpRequestBase::OfferSquadPlace(const std::string& price) {
  // Accepting sends a separate call, whose reply goes to ApplyPurse. The refused call is not sent
  // again from here.
  Offer({"10020", price}, [] { RequestUnlockMaxPlayerNum().doRequest(ApplyPurse); });
}

}  // namespace soccer
