#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "server/ports.h"

namespace soccer {

class ServerLink;

// Which game server a game talks to.
struct ServerChoice {
  enum class Kind { kNone, kEmbedded, kRemote };

  Kind kind = Kind::kNone;
  // For a remote one: a host, or the address of its web calls.
  std::string address = {};
  // For a remote one whose other services are not on the usual ports.
  std::optional<server::Ports> ports = {};
  // For a remote one over HTTPS whose certificate the system does not trust: a file that holds it.
  // It is kept, so that later starts with the same server trust it too.
  std::filesystem::path certificate = {};
};

// One whole game in a runtime of its own, with its layers wired together and its first scene
// loaded. It has no window, sound card or devices until a host attaches them, so the same class
// serves the player's program, the simulator and the tests.
class Application {
 public:
  struct Options {
    std::filesystem::path data_folder = {};
    std::string edition = "desktop";
    ServerChoice server = {};
    // Empty draws one from the system.
    std::optional<uint64_t> seed = {};
    // With a date, time is virtual: it begins there, moves only with the frames, and stands still
    // while a reply is on its way.
    std::optional<engine::Clock::CalendarTime> virtual_calendar = {};
    // Runs once the edition is loaded and before the server and the first scene, with the runtime
    // current.
    engine::Action<> prepare = {};
    // Runs after the start-up steps, in place of opening the loading window.
    engine::Action<> on_started = {};
  };

  // Throws, with one line fit for the player, when the game cannot start.
  explicit Application(Options options);
  // Tells the game that it is quitting, and saves its preferences.
  ~Application();

  engine::Runtime& Runtime() { return *runtime_; }
  ServerLink& Server() { return *server_; }

  void RunFrame(double real_seconds);
  // Whether the start-up steps have all run.
  bool Started();
  // Runs frames of 1/60 s until they have. Throws when they never do.
  void FinishStartUp();
  // Makes the managers that the loading window would, for whoever goes without that window.
  static void CreateCommonManagers();

  // Whether virtual time waits for replies. Tests of time-outs switch it off.
  bool waits_for_replies;

 private:
  // First, so that a server outlives its client.
  std::unique_ptr<ServerLink> server_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace soccer
