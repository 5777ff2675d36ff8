#pragma once

#include <memory>

namespace soccer::test {

// A realtime server of an attacker's making, on a free loopback port. It passes every frame on
// between its clients and a real server, but twists one thing its own way.
class HostileRealtime {
 public:
  enum class Twist {
    kNone,
    kLoginWithoutKey,      // The login's answer lacks the key of the UDP line.
    kLoginWithoutAddress,  // The answer lacks the player's address, which the game reads.
    kLoginUnanswered,      // The login's answer never comes, and the connection stays open.
    kEndlessLogin,         // In place of the login's answer, a length of 4 GiB and then a trickle.
    kThousandsOfRooms,     // The room list holds all the rooms that a frame can, with absurd names.
    kFloodAfterLogin,      // After the login's answer, frames of every kind at line speed.
    kSilentAfterLogin,     // After the login's answer, nothing more, though the connection stays.
    kCutAfterSearch,       // Each connection ends as soon as the player has asked for a match.
    kTwinsInTheRoom,       // The match's room names every seat as the player's own.
    kStrangersInTheRoom,   // The match's room names only users whom the game does not have.
    kEmptyRoom,            // The match's room names nobody.
  };

  HostileRealtime(int real_port, Twist twist);
  ~HostileRealtime();

  int Port() const;
  // Bytes sent of the twist's own making.
  int64_t SentOfItsOwn() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace soccer::test
