#pragma once

#include <memory>
#include <optional>

#include "gamedata/setting_types.h"
#include "proto/enums.pb.h"

// Starting a match in the current game without going through its menus.
namespace soccer::sim {

class Wire;

// Two sides of six that differ only in their rating. Blue is the user's, and kicks off towards +x.
struct MatchPlan {
  // CHALLENGE may end level; FREE_KICK is a duel.
  protobuf::ENUM_MATCH_TYPE type = protobuf::CHALLENGE;
  bool props = false;
  // Empty lets the match adapt it to the score, as it does for a person.
  std::optional<Enum_GameDifficulty> difficulty = Enum_GameDifficulty::普通;
  int blue_rating = 75;
  int red_rating = 75;
  protobuf::ENUM_FORMATION formation = protobuf::FM_2_1_2;
  int pitch = 1;  // 1 to 3
  // Off hands the user's side to the AI.
  bool user_plays = true;
  // The controls, the score board and the versus dialog. A user and a duel need them.
  bool screens = true;
};

// Player ids are these plus the place in the line-up: 0 is the keeper, 5 the striker.
inline constexpr uint64_t kFirstBluePlayer = 100;
inline constexpr uint64_t kFirstRedPlayer = 200;

// Sets the build switches, hooks and profile that the plan asks for. The two below include it.
void PrepareGame(const MatchPlan& plan);
// Both begin loading; the game must be past its start-up steps, with a profile.
void StartOfflineMatch(const MatchPlan& plan);
// Call it in both games. The host plays in blue and the guest in red.
void StartOnlineMatch(const MatchPlan& plan, std::shared_ptr<Wire> wire, bool is_host);

// Whether the first whistle has blown, or a duel's first kick is set up.
bool HasKickedOff();
bool IsMatchOver();

}  // namespace soccer::sim
