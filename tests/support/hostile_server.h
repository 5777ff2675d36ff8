#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace soccer::test {

// A web server of an attacker's making, on a free loopback port. It passes every call on to a real
// server, and answers the login, or the renewal of a session, its own way.
class HostileServer {
 public:
  enum class Login {
    kHonest,        // Passed on as every other call.
    kThreeBytes,    // A profile of one field and no user id.
    kHuge,          // The same profile with a 300 MiB nickname, its length announced.
    kEndless,       // Base64 that never ends, without a length.
    kMissing,       // 404.
    kRedirectLoop,  // A 307 back to itself.
    kRedirectAway,  // A 307 to a plain http:// server on another host, which keeps what it gets.
    // The login is passed on; the others answer what follows an expired session.
    kReLoginWithoutSession,  // The re-login gets a profile with a user id and no session.
    kReLoginExpired,         // The re-login is refused as expired in its turn.
    kReLoginAsAnother,       // The re-login gets another user's profile, with its session.
    kEverExpired,            // Each call but the logins is refused as expired.
  };

  // `real` is the real server's "host:port". With a certificate and key it speaks HTTPS.
  HostileServer(std::string real, Login login, const std::filesystem::path& certificate = {},
                const std::filesystem::path& key = {});
  ~HostileServer();

  // As `--server` takes it: "127.0.0.1:PORT" or "https://127.0.0.1:PORT".
  std::string Address() const;
  // What reached the other host through a redirect.
  std::vector<std::string> Stolen() const;
  // The path and query of every call that reached this server, in order.
  std::vector<std::string> Received() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace soccer::test
