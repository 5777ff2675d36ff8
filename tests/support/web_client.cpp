/*
 * Calls the server's web interface as one user with an address of his own. The constructor gets a
 * guest account if it was given none, then logs in and keeps the session, which later calls carry
 * in their path. Call turns parameters into JSON and Post sends them over plain HTTP or TLS, each
 * time on a new connection. Both ways end in Read, which makes one Answer of the status, the
 * refusal code and the body.
 */
#include "support/web_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include "engine/platform/codecs.h"
#include "proto/service.pb.h"
#include "support/raw_connection.h"

namespace soccer::test {
namespace {

// The server's "busy, try again a little later".
constexpr int kBusy = 10030;

// The server tells its users apart by their addresses.
void ConnectFrom(httplib::ClientImpl& connection, const std::string& from) {
  // The library runs this on the new socket before it connects, which is when an address can still
  // be bound. `from` is copied, as the function is kept in the connection.
  connection.set_socket_options([from](int socket) {
    // The port is chosen when connecting, as it would be without an address.
    const int yes = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0};
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
  });
}

WebClient::Answer Read(int status, std::string body) {
  if (status != 200) return {status};
  // Parsing without exceptions: a body that is no JSON, such as a protobuf message, gives a value
  // that is no object, and so code 0. A body of {"vexaErrMsg": 10030} gives code 10030.
  const auto refusal = nlohmann::json::parse(body, nullptr, false);
  return {refusal.is_object() ? refusal.at("vexaErrMsg").get<int>() : 0, std::move(body)};
}

// What a refusal says beside its code.
std::string Message(const WebClient::Answer& answer) {
  const auto refusal = nlohmann::json::parse(answer.body, nullptr, false);
  const auto message = refusal.is_object() ? refusal.find("msg") : refusal.end();
  return message != refusal.end() && message->is_string() ? message->get<std::string>() : "";
}

WebClient::Answer Read(const httplib::Result& result) {
  // No HTTP answer came at all, as after a failed connection or a time-out; -1 cannot be mistaken
  // for a status.
  if (!result) return {-1};
  return Read(result->status, result->body);
}

// One request over TLS, on a connection of its own. The library's settings are made once for all
// such requests, as a browser's are: making them is dearer than the handshake.
WebClient::Answer PostOverTls(int port, const std::string& from, const std::string& path,
                              const std::string& body) {
  // A static local is set up once even when many threads make their first request together, and it
  // is kept until the program ends.
  static SSL_CTX* const kSettings = [] {
    SSL_CTX* settings = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(settings, SSL_VERIFY_NONE, nullptr);
    // The key exchange that browsers and curl offer first, whatever this system prefers.
    SSL_CTX_set1_groups_list(settings, "X25519:P-256");
    return settings;
  }();
  try {
    const RawConnection connection(port, from);
    const int yes = 1;
    setsockopt(connection.Socket(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // Declared after the connection, so it is freed before the socket closes. SSL_set_fd leaves
    // the socket's ownership with the connection.
    const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(kSettings), &SSL_free);
    SSL_set_fd(tls.get(), connection.Socket());
    const std::string request = fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nContent-Type: application/json\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, port, body.size(), body);
    if (SSL_connect(tls.get()) != 1 ||
        SSL_write(tls.get(), request.data(), static_cast<int>(request.size())) <= 0) {
      // OpenSSL keeps a queue of errors for each thread, and one left there could be taken for a
      // failure of the thread's next request.
      ERR_clear_error();
      return {-1};
    }
    // The server closes once it has answered.
    std::string answer;
    char chunk[16 << 10];
    // Ends at the server's close, at an error or when the socket's time-out passes; what has
    // arrived by then is judged below.
    for (int read; (read = SSL_read(tls.get(), chunk, sizeof chunk)) > 0;)
      answer.append(chunk, read);
    ERR_clear_error();
    const size_t end = answer.find("\r\n\r\n");
    int status = -1;
    if (end == std::string::npos || std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status) != 1) {
      return {-1};
    }
    // Skips the four bytes of the blank line that ends the headers.
    return Read(status, answer.substr(end + 4));
  } catch (const std::runtime_error&) {
    // RawConnection throws when it cannot connect; the caller sees the same -1 as for a broken
    // exchange.
    return {-1};
  }
}

}  // namespace

std::string LoopbackAddress(int n) { return fmt::format("127.1.{}.{}", n / 256, n % 256); }

WebClient::WebClient(int server_port, std::string guest_account, std::string from_address,
                     bool is_tls, Persistence persistence)
    : port(server_port),
      from(std::move(from_address)),
      account(std::move(guest_account)),
      over_tls(is_tls) {
  using Clock = std::chrono::steady_clock;
  // One deadline and one count of tries cover both calls below, so a slow start with the account
  // leaves less for the login.
  const Clock::time_point give_up = Clock::now() + persistence.patience;
  int tries = 0;
  const auto persist = [&](const auto& call) {
    for (;;) {
      Answer answer = call();
      // Only busy answers are counted. With `tries` at 1 the first of them is already returned,
      // without a wait.
      if (answer.code != kBusy || ++tries >= persistence.tries) return answer;
      // The refusal names the seconds to wait; an unreadable one is waited as one.
      const auto wait = std::chrono::seconds(std::max(1, std::atoi(Message(answer).c_str())));
      // Gives up at once when the wait would end after the deadline, and returns the busy answer.
      if (Clock::now() + wait > give_up) return answer;
      std::this_thread::sleep_for(wait);
    }
  };
  // The new guest account's name comes back in the status message; the login below then uses it
  // like a given one.
  if (account.empty()) {
    account = persist([&] { return Call(4, 2); }).As<protobuf::VexaStatusCode>().statusmessage();
  }
  session =
      persist([&] { return Call(4, 13, {{"account", account}, {"pwd", engine::Md5Hex("")}}); })
          .As<protobuf::PlayerInfoProtoc>()
          .uuid();
}

WebClient::Answer WebClient::Call(int area, int number,
                                  const nlohmann::ordered_json& parameters) const {
  // Without parameters the body is empty; dumping a null value would send the word "null".
  return Post(area, number, parameters.is_null() ? "" : parameters.dump());
}

WebClient::Answer WebClient::Post(int area, int number, const std::string& body) const {
  const std::string path = fmt::format("/api?c={}&f={}&s={}", area, number, session);
  if (over_tls) return PostOverTls(port, from, path, body);
  httplib::ClientImpl connection("127.0.0.1", port);
  ConnectFrom(connection, from);
  connection.set_tcp_nodelay(true);
  // Counts for plain HTTP only: over TLS, RawConnection's own time-out of 10 s holds.
  connection.set_read_timeout(patience_seconds);
  return Read(connection.Post(path, body, "application/json"));
}

// Goes over plain HTTP even for a TLS user, with the path as given: no session is added to it.
WebClient::Answer WebClient::Get(const std::string& path) const {
  httplib::ClientImpl connection("127.0.0.1", port);
  ConnectFrom(connection, from);
  return Read(connection.Get(path));
}

protobuf::PlayerInfoProtoc WebClient::Profile() const {
  return Call(4, 20).As<protobuf::PlayerInfoProtoc>();
}

}  // namespace soccer::test
