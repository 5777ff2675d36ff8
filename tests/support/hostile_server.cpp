#include "support/hostile_server.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "engine/platform/codecs.h"
#include "proto/profile.pb.h"

namespace soccer::test {
namespace {

constexpr char kLoginCall[] = "c=4&f=0";
constexpr char kGuestCall[] = "c=4&f=2";
constexpr char kReLoginCall[] = "c=4&f=13";
constexpr char kExpired[] = R"({"vexaErrMsg":10011,"msg":"session expired"})";
constexpr char kThief[] = "127.0.0.2";
constexpr char kOthersSession[] = "someone-elses-session";
constexpr size_t kHugeNickname = size_t{300} << 20;  // a multiple of 3, as Base64 wants
// Four Base64 letters for each three "x".
constexpr std::string_view kThreeX = "eHh4";

// Silver coins 1000, and nothing else.
const std::string kThreeBytes("\x28\xe8\x07", 3);

// Field 2, the nickname, and its length, before the letters.
std::string NicknameHead(size_t length) {
  std::string head = "\x12";
  for (; length >= 0x80; length >>= 7) head += static_cast<char>((length & 0x7f) | 0x80);
  return head += static_cast<char>(length);
}

// "c=4&f=13" of ".../api?c=4&f=13&s=...".
std::string CallOf(const std::string& target) {
  const size_t start = target.find("?c=");
  if (start == std::string::npos) return "";
  return target.substr(start + 1, target.find("&s=", start) - start - 1);
}

std::string Repeated(std::string_view piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A server on a free loopback port of that host; its thread ends with it.
void Listen(httplib::Server& server, const char* host, int& port, std::jthread& listener) {
  port = server.bind_to_any_port(host);
  if (port < 0) throw std::runtime_error(fmt::format("cannot listen on {}", host));
  listener = std::jthread([&server] { server.listen_after_bind(); });
  // Stopping a server that has not begun would be lost, and the thread never end.
  while (!server.is_running()) std::this_thread::yield();
}

bool AnswersTheLogin(HostileServer::Login login) {
  using enum HostileServer::Login;
  return login != kHonest && login != kReLoginWithoutSession && login != kReLoginExpired &&
         login != kReLoginAsAnother && login != kEverExpired;
}

}  // namespace

struct HostileServer::State {
  std::unique_ptr<httplib::Server> server;
  bool tls = false;
  int port = 0;
  std::jthread listener;
  httplib::Server thief;
  int thief_port = 0;
  std::jthread thief_listener;
  std::mutex mutex;
  std::vector<std::string> stolen;
  std::vector<std::string> received;
  std::atomic<bool> stopping = false;
};

HostileServer::HostileServer(std::string real, Login login,
                             const std::filesystem::path& certificate,
                             const std::filesystem::path& key)
    : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.tls = !certificate.empty();
  if (state.tls) {
    state.server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
  } else {
    state.server = std::make_unique<httplib::Server>();
  }
  state.thief.Post(".*", [&state](const httplib::Request& request, httplib::Response&) {
    const std::lock_guard lock(state.mutex);
    state.stolen.push_back(request.body);
  });
  Listen(state.thief, kThief, state.thief_port, state.thief_listener);

  const auto answer_login = [&state, login](const httplib::Request& request,
                                            httplib::Response& response) {
    switch (login) {
      case Login::kHonest:
        return;
      case Login::kThreeBytes:
        return response.set_content("[" + engine::Base64Encode(kThreeBytes) + "]", "text/plain");
      case Login::kHuge: {
        const std::string head = "[" + engine::Base64Encode(NicknameHead(kHugeNickname));
        const size_t length = head.size() + kHugeNickname / 3 * kThreeX.size() + 1;
        const auto chunk = std::make_shared<const std::string>(Repeated(kThreeX, 16 << 10));
        return response.set_content_provider(
            length, "application/octet-stream",
            [&state, head, length, chunk](size_t offset, size_t, httplib::DataSink& sink) {
              if (state.stopping) return false;
              if (offset == 0) return sink.write(head.data(), head.size());
              if (offset == length - 1) return sink.write("]", 1);
              const size_t left = length - 1 - offset;
              return sink.write(chunk->data(), std::min(left, chunk->size()));
            });
      }
      case Login::kEndless: {
        const auto chunk = std::make_shared<const std::string>(Repeated(kThreeX, 16 << 10));
        return response.set_chunked_content_provider(
            "application/octet-stream", [&state, chunk](size_t offset, httplib::DataSink& sink) {
              if (state.stopping) return false;
              if (offset == 0) return sink.write("[", 1);
              return sink.write(chunk->data(), chunk->size());
            });
      }
      case Login::kMissing:
        response.status = 404;
        return;
      case Login::kRedirectLoop:
        return response.set_redirect(request.target, 307);
      case Login::kRedirectAway:
        return response.set_redirect(
            fmt::format("http://{}:{}/steal?{}", kThief, state.thief_port, kLoginCall), 307);
      case Login::kReLoginWithoutSession:
      case Login::kReLoginExpired:
      case Login::kReLoginAsAnother:
      case Login::kEverExpired:
        return;
    }
  };
  // Whatever follows the login, which is passed on.
  const auto answer_later = [login](const std::string& call, httplib::Response& response) {
    const bool logs_in = call == kLoginCall || call == kGuestCall;
    if (login == Login::kReLoginWithoutSession && call == kReLoginCall) {
      protobuf::PlayerInfoProtoc profile;
      profile.set_userid(4242);
      profile.set_nickname("Sessionless");
      response.set_content(profile.SerializeAsString(), "application/octet-stream");
      return true;
    }
    if (login == Login::kReLoginAsAnother && call == kReLoginCall) {
      protobuf::PlayerInfoProtoc profile;
      profile.set_userid(4243);
      profile.set_nickname("Someone Else");
      profile.set_uuid(kOthersSession);
      response.set_content(profile.SerializeAsString(), "application/octet-stream");
      return true;
    }
    if ((login == Login::kReLoginExpired && call == kReLoginCall) ||
        (login == Login::kEverExpired && !logs_in && call != kReLoginCall)) {
      response.set_content(kExpired, "application/json");
      return true;
    }
    return false;
  };
  state.server->Post(".*", [&state, real, login, answer_login, answer_later](
                               const httplib::Request& request, httplib::Response& response) {
    const std::string call = CallOf(request.target);
    {
      const std::lock_guard lock(state.mutex);
      state.received.push_back(request.target);
    }
    if (AnswersTheLogin(login) && call == kLoginCall) return answer_login(request, response);
    if (answer_later(call, response)) return;
    httplib::Client client("http://" + real);
    const httplib::Result passed =
        client.Post(request.target, request.body, request.get_header_value("Content-Type"));
    if (!passed) {
      response.status = 502;
      return;
    }
    response.status = passed->status;
    response.set_content(passed->body, "application/octet-stream");
  });
  Listen(*state.server, "127.0.0.1", state.port, state.listener);
}

HostileServer::~HostileServer() {
  state_->stopping = true;
  state_->server->stop();
  state_->thief.stop();
}

std::string HostileServer::Address() const {
  return fmt::format("{}127.0.0.1:{}", state_->tls ? "https://" : "", state_->port);
}

std::vector<std::string> HostileServer::Stolen() const {
  const std::lock_guard lock(state_->mutex);
  return state_->stolen;
}

std::vector<std::string> HostileServer::Received() const {
  const std::lock_guard lock(state_->mutex);
  return state_->received;
}

}  // namespace soccer::test
