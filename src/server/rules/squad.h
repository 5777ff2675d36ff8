#pragma once

#include <string>

#include "proto/squad.pb.h"
#include "server/rules/belongings.h"

// Players, and a user's squad of them.
namespace soccer::server {

using Player = protobuf::SOCCER_PLAERR_INFO;

inline constexpr int kSquadPlacePrice = 100;  // gold

// One of a player's ten abilities, in the order of their boost types.
struct Ability {
  int (Player::*get)() const;
  void (Player::*set)(int);
  int (Player::*experience)() const;
  void (Player::*set_experience)(int);
};
extern const std::array<Ability, 10> kAbilities;

// Gives `player`, whose looks and position are set, an id and abilities that make `rating`.
void Develop(World& world, Player& player, int rating);
// A whole new player with a random face, and without a name one of the names table's.
Player InventPlayer(World& world, protobuf::Enum_PLAYER_POSITION position, int rating,
                    const std::string& name = {});
// Adds between `least` and `most` experience to each ability, until he has reached his talent.
void GainExperience(Player& player, int least, int most);

Player* FindPlayer(Profile& profile, uint64_t player_id);
Player& OwnedPlayer(Profile& profile, uint64_t player_id);
// Refuses when the squad is full. He keeps his shirt number if it is free.
Player& Enlist(World& world, Profile& profile, Player player);
// Refuses unless six players, a keeper among them, stay off the market without this one.
void RequireSpare(const Profile& profile, const Player& player);
void Release(World& world, Profile& profile, uint64_t player_id);
void TakeOffEquipment(Profile& profile, Player& player);

// Recomputes each player's rating and the team's, and returns the team's.
int Rate(Profile& profile);
void RecoverStamina(const World& world, Profile& profile);
// The squad, keeper first, named and dressed as the profile says.
protobuf::UserTeamInfo TeamOf(const Profile& profile);
// The usual reply about one player, after rating the team again.
protobuf::AddSoccerPlayerResult PlayerResult(Profile& profile, const Player& player);

}  // namespace soccer::server
