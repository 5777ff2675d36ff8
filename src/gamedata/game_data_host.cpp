/*
 * Keeps the current host of each runtime, with the default made on first use.
 */
#include "gamedata/game_data_host.h"

#include "engine/core/runtime.h"

namespace soccer {
namespace {

engine::PerRuntime<std::unique_ptr<GameDataHost>> installed;

}  // namespace

GameDataHost& GameDataHost::Instance() {
  if (!*installed) *installed = std::make_unique<GameDataHost>();
  return **installed;
}

// Destroys the former host, so no reference to it may be kept.
void GameDataHost::Install(std::unique_ptr<GameDataHost> host) { *installed = std::move(host); }

}  // namespace soccer
