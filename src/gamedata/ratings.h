#pragma once

// Player and team ratings. The server calls the same functions, so both always agree.

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "net/protobuf/team.h"

namespace protobuf {
class Equipment;
}

namespace soccer::GameCommonTool {

// The overall rating with what the player wears, or with `boosts` instead. At most his talent.
int GetPlayerAllAbility(const protobuf::SOCCER_PLAERR_INFO& player);
int GetPlayerAllAbility(const protobuf::SOCCER_PLAERR_INFO& player,
                        const std::vector<protobuf::Equipment>& boosts);
// The rating without equipment.
int GetPlayerBaseAbility(const protobuf::SOCCER_PLAERR_INFO& player);
// What equipment alone adds; talent does not cap it.
int GetPlayerBoostAbility(const protobuf::SOCCER_PLAERR_INFO& player);
int GetPlayerBoostAbility(const protobuf::SOCCER_PLAERR_INFO& player,
                          const std::vector<protobuf::Equipment>& boosts);

// A squad's rating: the mean of its best six, where missing players count as 0.
int GetTeamAbility(const UserTeamInfo& team);
int GetTeamAbility(const protobuf::UserTeamInfo& team);
// The rating of a side on the pitch: the mean of all its players, or 0 for none.
int GetTeamAbility(const PlayerList& side);

// The text key of the player's rank.
std::string GetPlayerLevelKey(const protobuf::SOCCER_PLAERR_INFO& player);

engine::Color GetAbilityColor(int rating);
inline engine::Color GetColorByAbility(int rating) { return GetAbilityColor(rating); }

// The experience that raises an attribute to nextLevel.
int GetLevelUpNeedExp(int nextLevel);

}  // namespace soccer::GameCommonTool
