#pragma once

#include <memory>
#include <string>

namespace soccer::test {

// A realtime server of another making, on a free loopback port. It passes every frame on between
// its clients and a real server, but answers each request of one command with a refusal of its
// own, which the real server never hears of.
class RefusingRealtime {
 public:
  // `command` as the client names it, "room.match1v1"; `code` is the refusal's.
  RefusingRealtime(int real_port, std::string command, int code);
  ~RefusingRealtime();

  int Port() const;
  // How many requests it has refused.
  int Refused() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace soccer::test
