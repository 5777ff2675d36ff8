#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "net/protobuf/codec.h"
#include "proto/profile.pb.h"

namespace soccer::test {

// An address of the loopback network of its own for each `n` below 65,536, none of them
// 127.0.0.1: what many users, each on his own machine, would come from.
std::string LoopbackAddress(int n);

// What a user of the web server does when a login is refused as the server being busy for now
// (10030): as the game's retry would, he waits as long as the refusal says and makes the same call
// again, at most `tries` times in all and never past `patience`. Any other refusal is final.
struct Persistence {
  int tries = 1;
  std::chrono::milliseconds patience{0};
};

// A user of the web server without a game around him. Usable on any thread.
class WebClient {
 public:
  struct Answer {
    template <class Record>
    Record As() const {
      if (code != 0) throw std::runtime_error("refused with " + std::to_string(code));
      return CommonTool::GetLocalObjFromBytes<Record>(body);
    }

    // 0 for success, a refusal's code, an HTTP status other than 200, or -1 for no answer.
    int code = 0;
    std::string body;
  };

  // Logs in as a new guest, or with that guest account, connecting from `from`: any address of
  // the loopback network. Over TLS it trusts any certificate.
  explicit WebClient(int port, std::string guest_account = "", std::string from = "127.0.0.1",
                     bool over_tls = false, Persistence persistence = {});

  Answer Call(int area, int number, const nlohmann::ordered_json& parameters = {}) const;
  Answer Post(int area, int number, const std::string& body) const;
  Answer Get(const std::string& path) const;
  protobuf::PlayerInfoProtoc Profile() const;

  int port;
  std::string from;
  std::string account;
  std::string session;
  bool over_tls = false;
  // How long a plain call waits for its answer before it counts as unanswered.
  int patience_seconds = 5;
};

}  // namespace soccer::test
