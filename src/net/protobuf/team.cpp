/*
 * Turns a team between its in-memory form and the protobuf records that it travels in. The players
 * of a record are copied once into shared objects, which later copies of the team then share, and
 * ToRecord copies their current state out again. A field that joins the record's schema stops
 * being an unknown one, so FromRecord and ToRecord must both name it, or a round trip loses it.
 */
#include "net/protobuf/team.h"

#include <google/protobuf/unknown_field_set.h>

#include "proto/profile.pb.h"

namespace soccer {

// Every call makes new copies in the order given, so two calls on one reply give players that do
// not see each other's changes.
PlayerList SharePlayers(
    const google::protobuf::RepeatedPtrField<protobuf::SOCCER_PLAERR_INFO>& players) {
  PlayerList shared;
  for (const auto& player : players) {
    shared.push_back(engine::MakeShared<protobuf::SOCCER_PLAERR_INFO>(player));
  }
  return shared;
}

UserTeamInfo UserTeamInfo::FromRecord(const protobuf::UserTeamInfo& record) {
  UserTeamInfo team{.players = SharePlayers(record.players()),
                    .name = record.name(),
                    .deskId = record.deskid(),
                    .isRedTeam = record.isredteam(),
                    .icon = record.icon(),
                    .userId = record.userid(),
                    .teamFormation = record.teamformation(),
                    .homeGameClothId = record.homegameclothid(),
                    .awayGameClothId = record.awaygameclothid(),
                    .iconFrame = record.iconframe(),
                    .courtLevel = record.courtlevel()};
  team.unknown.mutable_unknown_fields()->MergeFrom(record.unknown_fields());
  return team;
}

UserTeamInfo UserTeamInfo::FromProfile(const protobuf::PlayerInfoProtoc& profile) {
  // The seat and the side are not filled in here: deskId stays 0, below the first seat, and
  // isRedTeam stays false.
  return {.players = SharePlayers(profile.userteaminfo().players()),
          .name = profile.nickname(),
          .icon = profile.teamicon(),
          .userId = profile.userid(),
          .teamFormation = profile.teamformation(),
          .homeGameClothId = profile.homegameclothid(),
          .awayGameClothId = profile.awaygameclothid(),
          .iconFrame = profile.teamiconframe(),
          .courtLevel = profile.courtlevel()};
}

protobuf::UserTeamInfo UserTeamInfo::ToRecord() const {
  protobuf::UserTeamInfo record;
  for (const SharedPlayer& player : players) *record.add_players() = *player;
  record.set_name(name);
  record.set_deskid(deskId);
  record.set_isredteam(isRedTeam);
  record.set_icon(icon);
  record.set_userid(userId);
  record.set_teamformation(teamFormation);
  record.set_homegameclothid(homeGameClothId);
  record.set_awaygameclothid(awayGameClothId);
  record.set_iconframe(iconFrame);
  record.set_courtlevel(courtLevel);
  record.mutable_unknown_fields()->MergeFrom(unknown.unknown_fields());
  return record;
}

}  // namespace soccer
