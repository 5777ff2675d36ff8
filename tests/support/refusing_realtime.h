#pragma once

#include <memory>
#include <string>

namespace soccer::test {

class Game;

// A realtime server of another making, on a free loopback port. It passes every frame on between
// its clients and a game's embedded server, but answers each request of one command with a refusal
// of its own, which the real server never hears of. It has no thread: like the embedded server, it
// is served between that game's frames, so that no frame passes while a message is on its way.
class RefusingRealtime {
 public:
  // `command` as the client names it, "room.match1v1"; `code` is the refusal's.
  RefusingRealtime(Game& game, std::string command, int code);
  ~RefusingRealtime();

  int Port() const;
  // How many requests it has refused.
  int Refused() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace soccer::test
