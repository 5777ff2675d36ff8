// The bot teams and the starter profile, from their sheets to encoded records.

#include <google/protobuf/text_format.h>

#include "bake/bake.h"
#include "engine/core/sheet.h"
#include "net/protobuf/codec.h"
#include "proto/profile.pb.h"

namespace {

using engine::Sheet;
using soccer::CommonTool::GetBytesFromObj;

constexpr char kTeams[] = "teams/teams.csv";
constexpr char kPlayers[] = "teams/players.csv";
constexpr char kStarter[] = "teams/starter_profile.textproto";

// The row with this id fills the starter profile instead of becoming a bot team.
constexpr int kStarterTeam = 0;
// Player ids are the team's id times this plus a place counted from 1, so they stay distinct only
// while a team has fewer than 100 players.
constexpr int kIdsPerTeam = 100;
// Shorts have no column of their own: their item number is the shirt's plus this.
constexpr int kShortsOffset = 1000;
constexpr int kMale = 1;
constexpr int kFullEnergy = 5;
constexpr int kFullStamina = 100;

// Looks a cell up by the name of the enum's value, so the sheets must spell it exactly as the
// proto does. The value is dereferenced right after the check, which relies on Refuse not
// returning.
template <class Enum>
Enum Named(const Sheet& sheet, const Sheet::Row& row, const char* column) {
  const std::string& name = sheet.Text(row, column);
  const auto* value = google::protobuf::GetEnumDescriptor<Enum>()->FindValueByName(name);
  if (!value) sheet.Refuse(row.line, fmt::format("no such {}: {}", column, name));
  return static_cast<Enum>(value->number());
}

// Reads the team's id and home kit, so MakeTeam has to set both before it calls this.
void AddPlayer(protobuf::PlayerInfoProtoc& team, const Sheet& sheet, const Sheet::Row& row) {
  const auto number = [&](const char* column) { return sheet.Number<int>(row, column); };
  auto& player = *team.mutable_userteaminfo()->add_players();
  // The new player is already in the list, so the count starts at 1: the first player of team 3
  // gets 301.
  player.set_playerid(team.userid() * kIdsPerTeam + team.userteaminfo().players_size());
  player.set_nickname(sheet.Text(row, "name"));
  player.set_position(Named<protobuf::Enum_PLAYER_POSITION>(sheet, row, "position"));
  player.set_playernumber(number("number"));
  player.set_restphysical(kFullEnergy);
  player.set_maxphysical(kFullEnergy);
  player.set_stamina(kFullStamina);

  player.set_sex(kMale);
  player.set_height(number("height"));
  player.set_skincolor(Named<protobuf::Enum_SKINCOLOR>(sheet, row, "skin"));
  const int shirt = team.homegameclothid();
  // The list has no labels, only an order: head, shirt, shorts, shoes, hair. A home kit of 20
  // gives shirt 20 and shorts 1020.
  for (int item : {number("head"), shirt, shirt + kShortsOffset, number("shoes"), number("hair")}) {
    player.add_list_defaultequipment(std::to_string(item));
  }

  player.set_teamability(number("rating"));
  player.set_talent(number("talent"));
  player.set_basevelocity(number("speed"));
  player.set_basedribblevelocity(number("dribbling"));
  player.set_baseshotpower(number("shotPower"));
  player.set_baseshotaccuracy(number("shotAccuracy"));
  player.set_basepassaccuracy(number("passing"));
  player.set_baseresisthitting(number("balance"));
  player.set_basejumppower(number("jumping"));
  player.set_basegk(number("keeping"));
  player.set_basehitting(number("hitting"));
  player.set_basesatamina(number("stamina"));
}

protobuf::PlayerInfoProtoc MakeTeam(const Sheet& teams, const Sheet::Row& row,
                                    const Sheet& players) {
  const auto number = [&](const char* column) { return teams.Number<int>(row, column); };
  protobuf::PlayerInfoProtoc team;
  team.set_userid(number("id"));
  team.set_nickname(teams.Text(row, "name"));
  team.set_teamicon(teams.Text(row, "badge"));
  team.set_teamiconframe(teams.Text(row, "frame"));
  team.set_homegameclothid(number("homeKit"));
  team.set_awaygameclothid(number("awayKit"));
  team.set_teamformation(Named<protobuf::ENUM_FORMATION>(teams, row, "formation"));
  team.set_courtlevel(number("ground"));
  team.mutable_dailygameinfo()->set_teamability(number("rating"));

  auto& props = *team.mutable_userattackproplevel();
  // One column sets the level of all five props.
  const int level = number("propLevel");
  props.set_userid(team.userid());
  props.set_bananalv(level);
  props.set_shieldlv(level);
  props.set_thunderlv(level);
  props.set_posionlv(level);
  props.set_icedoorlv(level);

  // Goes through the whole sheet for each team. Players join in the order of their rows, so moving
  // a row within a team changes the ids given out.
  for (const Sheet::Row& player : players.Rows()) {
    if (players.Number<int>(player, "team") == team.userid()) AddPlayer(team, players, player);
  }
  return team;
}

void WriteTeams(const bake::Plan& plan, bake::Output& output) {
  const Sheet teams(kTeams, plan.Read(kTeams));
  const Sheet players(kPlayers, plan.Read(kPlayers));
  protobuf::PlayerInfoProtoc starter;
  // A text profile that does not parse stops the job before anything is written.
  if (!google::protobuf::TextFormat::ParseFromString(plan.Read(kStarter), &starter)) {
    throw std::runtime_error(fmt::format("{} is not a profile", kStarter));
  }

  protobuf::BotPlayers bots;
  protobuf::UserTeamInfo everyone;
  for (const Sheet::Row& row : teams.Rows()) {
    const protobuf::PlayerInfoProtoc team = MakeTeam(teams, row, players);
    if (team.userid() == kStarterTeam) {
      // MergeFrom lays the fields set from the sheet over those of the text profile, but appends
      // to repeated ones. Players already listed in the text profile would stay, ahead of the
      // sheet's.
      starter.MergeFrom(team);
    } else {
      *bots.add_bots() = team;
      // A flat list of the bots' players without their teams; the starter's are not in it.
      everyone.mutable_players()->MergeFrom(team.userteaminfo().players());
    }
  }
  output.Write("AssetToBundle/Bytes/botPlayers.bytes", GetBytesFromObj(bots));
  output.Write("AssetToBundle/Bytes/bots.bytes", GetBytesFromObj(everyone));
  output.Write("AssetToBundle/Bytes/localUserInfo.bytes", GetBytesFromObj(starter));
}

// The job's input is the text of all three sources, so another file read in WriteTeams belongs in
// this list too.
void BakeTeams(bake::Plan& plan) {
  std::string inputs;
  for (const char* source : {kTeams, kPlayers, kStarter}) {
    plan.Claim(source);
    inputs += plan.Read(source);
  }
  // The job holds the plan by reference and reads the sources from it again when it runs, so the
  // plan has to outlive the job.
  plan.AddJob("teams", inputs, [&plan](bake::Output& output) { WriteTeams(plan, output); });
}

}  // namespace

BAKE_STEP(BakeTeams);
