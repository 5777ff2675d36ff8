#pragma once

#include <string>
#include <vector>

#include "engine/core/shared.h"
#include "proto/team.pb.h"

namespace protobuf {
class PlayerInfoProtoc;
}

namespace soccer {

using SharedPlayer = engine::Shared<protobuf::SOCCER_PLAERR_INFO>;
using PlayerList = std::vector<SharedPlayer>;

// A team in memory. The record of the same name owns its players; this one shares them, so the
// profile, the line-up and the match all see one player. Copies share them too.
struct UserTeamInfo {
  PlayerList players;  // in line-up order
  std::string name;
  int deskId = 0;  // seat in the room, from 1
  bool isRedTeam = false;
  std::string icon;
  int userId = 0;
  protobuf::ENUM_FORMATION teamFormation = protobuf::FM_2_1_2;
  int homeGameClothId = 0;
  int awayGameClothId = 0;
  std::string iconFrame;
  int courtLevel = 0;
  // Holds only the fields of the record that this game does not know, so that they travel on.
  protobuf::UserTeamInfo unknown;

  static UserTeamInfo FromRecord(const protobuf::UserTeamInfo& record);
  // The team of a user or bot, named and dressed as the profile says.
  static UserTeamInfo FromProfile(const protobuf::PlayerInfoProtoc& profile);
  protobuf::UserTeamInfo ToRecord() const;
};

// Copies the players of a reply into records of their own.
PlayerList SharePlayers(
    const google::protobuf::RepeatedPtrField<protobuf::SOCCER_PLAERR_INFO>& players);

}  // namespace soccer
