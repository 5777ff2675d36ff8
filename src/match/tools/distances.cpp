/*
 * Measures ground distances and remembers them. Each public distance function picks a key and
 * hands both positions to the entry stored under it, which measures again only when its answer is
 * too old for this caller. All callers share the two tables, so one caller's fresh measurement
 * also serves the next. The search for the closest player reads through the same table, while the
 * penalty area test works on positions alone.
 */
#include "match/tools/distances.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "actors/actor_controller_ex.h"
#include "ai/ai_player_base.h"
#include "ball/match_ball.h"
#include "match/pitch/soccer_field.h"

namespace soccer::GameCommonTool {
namespace {

// With a `maxAge` of 0.1, an answer measured at 5.00 is still returned at 5.06 whatever positions
// are passed, and replaced at 5.12.
struct DistanceTwoObject {
  float Get(Vec3 a, Vec3 b, float maxAge) {
    const float now = Time().SinceStartup();
    if (now - timeToGet > maxAge) *this = {Length(Flat(a - b)), now};
    return distance;
  }

  float distance = 0;
  // Makes a new entry older than any finite `maxAge`, so its first use measures.
  float timeToGet = -engine::kInfinity;
};

// The AI asks for a player's distances many times a frame, so those go by number, not by name.
enum class Target { kPlayer, kBall, kOffenceGoal, kDefenceGoal };
using PlayerKey = std::tuple<uint64_t, Target, uint64_t>;

// The key alone picks the entry: two questions under one string would get each other's answers.
PerRuntime<std::unordered_map<std::string, DistanceTwoObject>> dicDistance;
PerRuntime<std::map<PlayerKey, DistanceTwoObject>> dicPlayerDistance;

}  // namespace

float GetDistance(const std::string& key, Vec3 pos1, Vec3 pos2, float f_timeDelta) {
  return (*dicDistance)[key].Get(pos1, pos2, f_timeDelta);
}

float GetDistanceWithoutY(Ref<ZOR_ActorControllerBase> player1,
                          Ref<ZOR_ActorControllerBase> player2, float f_timeDelta) {
  // Sorting the numbers gives a pair one entry whichever way round it is asked: players 3 and 7
  // both ways use {7, kPlayer, 3}.
  const auto [low, high] = std::minmax(player1->playerID, player2->playerID);
  return (*dicPlayerDistance)[{high, Target::kPlayer, low}].Get(player1->Position(),
                                                                player2->Position(), f_timeDelta);
}

float GetDistanceToBallWithoutY(Ref<ZOR_ActorControllerEX> player, float f_timeDelta) {
  return (*dicPlayerDistance)[{player->playerID, Target::kBall, 0}].Get(
      player->Position(), player->ballBase->m_transform->Position(), f_timeDelta);
}

float GetDistanceToGoalWithoutY(Ref<ZOR_ActorControllerEX> player, bool isOffenceGoal,
                                float f_timeDelta) {
  const Target target = isOffenceGoal ? Target::kOffenceGoal : Target::kDefenceGoal;
  const Ref<Object>& goal = isOffenceGoal ? player->ts_offenseGoal : player->ts_defenceGoal;
  return (*dicPlayerDistance)[{player->playerID, target, 0}].Get(player->Position(),
                                                                 goal->Position(), f_timeDelta);
}

// The entry is chosen by the goal's name, so the two goals need different names.
float GetDistanceBallToGoalWithoutY(Ref<BallBase> ball, Ref<Object> goal, float f_timeDelta) {
  return GetDistance("ball" + goal->Name(), ball->m_transform->Position(), goal->Position(),
                     f_timeDelta);
}

Ref<ZOR_ActorControllerEX> GetClostPlayerToBallWithouY(
    const std::vector<Ref<ZOR_ActorControllerEX>>& listPlayer, bool isIgnoreGK,
    Ref<ZOR_ActorControllerEX> ignorePlayer) {
  Ref<ZOR_ActorControllerEX> closest;
  // Also the limit of the search: a player 1000 or more away is never chosen.
  float least = 1000;
  for (const Ref<ZOR_ActorControllerEX>& player : listPlayer) {
    if (ignorePlayer && player->playerID == ignorePlayer->playerID) continue;
    if (isIgnoreGK && player->aiPlayer->IsGoalKeeper()) continue;
    // Positions may be up to 0.1 seconds old here, so the choice can lag slightly behind the play.
    if (const float distance = GetDistanceToBallWithoutY(player, 0.1f); distance < least) {
      least = distance;
      closest = player;
    }
  }
  return closest;
}

bool CheckInFobbidenArea(Ref<Object> tsGoal, Vec3 vec3Pos) {
  if (!tsGoal) return false;
  const SoccerField& field = SoccerField::Instance();
  const float goalX = tsGoal->Position().x;
  // Mirrors the pitch so that one test serves both ends: for a goal at x = -50, a point at x = -40
  // has depth 40. A point behind the goal line is deeper than the goal and fails.
  const float depth = vec3Pos.x * Sign(goalX);
  return depth >= field.f_forbiddenAreaX && depth <= std::abs(goalX) &&
         std::abs(vec3Pos.z) <= field.f_forbiddenAreaZ;
}

}  // namespace soccer::GameCommonTool
