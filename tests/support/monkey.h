#pragma once

// A seeded monkey uses the whole game with every device, while its server comes and goes: keys,
// pad buttons, the pointer and fingers, through menus and matches.

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "server/server.h"
#include "support/game.h"
#include "support/test_runtime.h"

namespace soccer::test {

// A server that can be stopped, and started again at the same address with the same data.
class FickleServer {
 public:
  explicit FickleServer(uint64_t seed);

  std::string Address() const;
  bool IsUp() const { return server_.has_value(); }
  server::Store& State();

  // Serves the current game from its next frame on.
  void Attach();

  void Stop() { server_.reset(); }
  void Start();

 private:
  TempFolder folder_;
  std::atomic<int64_t> now_ = 0;
  server::Server::Options options_;
  std::optional<server::Server> server_;
};

// One visit to a fresh installation. The seed also chooses where it begins.
class Monkey {
 public:
  struct Options {
    // Now and then it quits and starts the game again, as a player does.
    bool restarts = true;
    // Each frame drawn, as in a real window.
    bool pictures = false;
  };

  Monkey(const std::string& edition, int seed, std::set<std::string>& windows_seen)
      : Monkey(edition, seed, windows_seen, Options()) {}
  Monkey(const std::string& edition, int seed, std::set<std::string>& windows_seen,
         Options options);

  // Any counted failure is a test failure. A screen that stays blocked or unchanged, or arrows that
  // leave nothing selected, end the visit early with what happened.
  std::optional<std::string> Play(int inputs);

  Game& TheGame() { return game_; }
  int Restarts() const { return restarts_; }

 private:
  enum class Mood { kExplore, kKeys, kPad, kPointer, kTouch, kCount };

  bool OneIn(int count) { return dice_.Range(0, count) == 0; }
  Vec2 AnyPlace();
  void Note(std::string deed);
  std::string Whereabouts(int input);
  void Attach();
  void Restart();
  // With a team, a full purse and the tutorials behind him, so that every door is open.
  void BecomeAVeteran();
  void ChangeMood();
  void Act();
  template <class Button>
  void Use(Button button);
  void UsePad();
  void UsePointer();
  // Two at once, so that two buttons can be down together.
  void UseFingers();
  // In a running match the directions move a player, not the focus.
  bool InPlay();
  void Explore();
  // Of those within reach, a luckily drawn one or one that has been used least.
  std::optional<Vec2> LeastUsedControl();
  void LookAround();
  // Whether a keyboard or pad user now has nothing selected, though there are controls to go to.
  bool LeftWithoutFocus();

  engine::Random dice_;
  FickleServer server_;
  GameOptions options_;
  Options monkey_options_;
  int blocked_frames_ = 0;
  Game game_;
  std::set<std::string>& windows_seen_;
  Mood mood_ = Mood::kExplore;
  bool has_pad_ = false;
  std::map<std::string, int> uses_;
  std::deque<std::string> deeds_;
  std::vector<std::string> texts_;
  int inputs_without_effect_ = 0;
  bool pressed_direction_ = false;
  int directions_without_focus_ = 0;
  int restarts_ = 0;
};

}  // namespace soccer::test
