#include "server/rules/calls.h"

#include <nlohmann/json.hpp>

#include "engine/core/diagnostics.h"
#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "server/store/store.h"

namespace soccer::server {
namespace {

using Json = nlohmann::ordered_json;
using CallId = std::pair<int, int>;

constexpr CallId kLogin{4, 0}, kVersion{7, 5}, kUploadReplay{0, 12};
constexpr size_t kLargestBody = 64 << 10;
// An ordered table finds its keys by walking them, so a huge one would take minutes to build.
constexpr int kMostValues = 4096;
// A record at its defaults has no bytes, and the game drops an empty body: this unknown field 1000
// stands in.
constexpr std::string_view kPadding("\xc0\x3e\x00", 3);

// Filled before `main`, constant afterwards.
std::map<CallId, Route>& Routes() {
  static std::map<CallId, Route> routes;
  return routes;
}

Json Parse(const std::string& json) {
  int values = 0;
  const auto count = [&values](int, Json::parse_event_t, Json&) {
    Require(++values <= kMostValues, Code::kBadRequest);
    return true;
  };
  Json parsed = json.empty() ? Json::object() : Json::parse(json, count, false);
  Require(parsed.is_object(), Code::kBadRequest);
  return parsed;
}

// Replaces a field's Base64 with the bytes it stands for. One that is absent, no text or no
// Base64 is left as it is, for the rule to refuse in its turn, after the session is checked.
void DecodeField(Json& body, std::string_view name) {
  const auto field = body.find(name);
  if (field == body.end() || !field->is_string()) return;
  std::string bytes;
  try {
    bytes = engine::Base64Decode(field->get_ref<const std::string&>());
  } catch (const engine::CodecError&) {
    return;
  }
  *field = Json::binary(Json::binary_t::container_type(bytes.begin(), bytes.end()));
}

Reply Dispatch(Store& store, Policy& policy, const Caller& caller, CallId id,
               const std::string& session_id, const std::string& json) {
  const auto found = Routes().find(id);
  Require(found != Routes().end(), Code::kBadRequest);
  Require(json.size() <= kLargestBody || id == kUploadReplay, Code::kBadRequest);
  const Route& route = found->second;
  Json body = Parse(json);
  if (!route.decoded.empty()) DecodeField(body, route.decoded);
  if (route.on_account) {
    return route.on_account(
        {store, session_id, Params(body), policy, caller.address, caller.since});
  }
  return store.Transact([&](World& world) {
    User* user = world.UserOfSession(session_id);
    Require(user, Code::kSessionExpired);
    return route.in_session(
        {world, *user, Params(body), policy.permissions, policy.limits, caller.address});
  });
}

// Runs `make` for the body of a call's answer, as the game expects to find it.
template <class Make>
std::string Body(CallId id, Make make) {
  try {
    std::string bytes = make();
    if (bytes.empty()) bytes = kPadding;
    if (id == kLogin || id == kVersion) return '[' + engine::Base64Encode(bytes) + ']';
    return bytes;
  } catch (const Refusal& refusal) {
    return RefusalAnswer(refusal.code, refusal.what());
  } catch (const std::exception& error) {
    engine::ReportFailure(fmt::format("call {}/{}: {}", id.first, id.second, error.what()));
    return RefusalAnswer(Code::kServerFailure, "");
  }
}

}  // namespace

std::string RefusalAnswer(Code code, const std::string& argument) {
  return Json{{"vexaErrMsg", static_cast<int>(code)}, {"msg", argument}}.dump();
}

Weight WeightOf(int area, int number) {
  const auto found = Routes().find(CallId(area, number));
  return found == Routes().end() ? Weight::kLight : found->second.weight;
}

bool AddRoutes(std::initializer_list<Route> routes) {
  for (const Route& route : routes) Routes().emplace(CallId(route.area, route.number), route);
  return true;
}

FirstAnswer AnswerAsFarAsRead(Store& store, Policy& policy, const Caller& caller, int area,
                              int number, const std::string& session_id, const std::string& json) {
  const CallId id(area, number);
  FirstAnswer answer;
  answer.bytes = Body(id, [&] {
    Reply reply = Dispatch(store, policy, caller, id, session_id, json);
    if (reply.read_afterwards) {
      answer.size = reply.read_size;
      answer.read = [&store, caller, id, read = std::move(reply.read_afterwards)] {
        return Body(id, [&] {
          return store.Read([&](Database& database) {
            // Nobody to read it for any more: whatever this says, nobody hears it.
            Require(caller.is_waiting(), Code::kTooSoon);
            return read(database);
          });
        });
      };
    }
    return std::move(reply.bytes);
  });
  return answer;
}

std::string Answer(Store& store, Policy& policy, const Caller& caller, int area, int number,
                   const std::string& session_id, const std::string& json) {
  FirstAnswer answer = AnswerAsFarAsRead(store, policy, caller, area, number, session_id, json);
  return answer.read ? answer.read() : std::move(answer.bytes);
}

std::string Answer(Store& store, Policy& policy, const std::string& address, int area, int number,
                   const std::string& session_id, const std::string& json) {
  return Answer(store, policy, Caller{.address = address}, area, number, session_id, json);
}

}  // namespace soccer::server
