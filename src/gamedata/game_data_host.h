#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace soccer {

// What the profile and the seasons need of the layers above them. The game installs its own; the
// default, which serves the server and tools, has no screen, no match and no connection.
class GameDataHost {
 public:
  static GameDataHost& Instance();
  static void Install(std::unique_ptr<GameDataHost> host);

  virtual ~GameDataHost() = default;

  // Every later server call is to carry this id.
  virtual void SetSessionId(const std::string& /*id*/) {}
  // Shows a notice in the top right corner.
  virtual void ShowNotice(const std::string& /*text*/, float /*seconds*/) {}

  virtual bool IsReplayRunning() { return false; }
  // Counts one use of an owned prop in the match statistics.
  virtual void CountPropUse(uint64_t /*recordId*/) {}

  // Spends one of an owned item on the server.
  virtual void RequestUseProp(uint64_t /*recordId*/, std::function<void()> /*onSuccess*/) {}
  // Fetches an encoded protobuf::BotPlayers for a new season.
  virtual void RequestBots(int /*teamAbility*/, int /*count*/,
                           std::function<void(const std::string&)> /*onBytes*/) {}
};

}  // namespace soccer
