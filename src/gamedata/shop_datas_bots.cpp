/*
 * Decodes two packed protobuf records into the bot catalogue and draws match sides and random team
 * ids from it. One decode of the team record fills both the team map and the attack prop map, so
 * these share their ids. GetBotPlayer, getRandomPlayers and the reserved names all reach the teams
 * through AllBotPlayerByIdDict, and the first of them to run pays for the decode.
 */
#include <fmt/ranges.h>

#include <algorithm>

#include "foundation/vorm_debug.h"
#include "gamedata/catalogue_entry.h"
#include "gamedata/packed_files.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "net/protobuf/codec.h"
#include "proto/profile.pb.h"

namespace soccer::ShopDatas {
namespace {

using engine::OrderedMap;

// Kept as a pair so that one cache entry holds both maps; empty() gives it the same test that a
// plain map has.
struct BotTeams {
  bool empty() const { return teams.empty(); }

  OrderedMap<int, engine::Shared<UserTeamInfo>> teams;
  OrderedMap<int, protobuf::UserAttackPropLevel> propLevels;
};

BotTeams LoadBotPlayer() {
  const auto record = CommonTool::GetLocalObjFromBytes<protobuf::BotPlayers>(PackedBotTeams());
  BotTeams bots;
  for (const auto& bot : record.bots()) {
    const auto team = engine::MakeShared<UserTeamInfo>(UserTeamInfo::FromProfile(bot));
    // A repeated id stops the load, since a team could otherwise hide another and leave its prop
    // levels mismatched.
    if (!bots.teams.TryAdd(bot.userid(), team)) {
      throw std::runtime_error(fmt::format("Two bot teams have the id {}", bot.userid()));
    }
    bots.propLevels.Set(bot.userid(), bot.userattackproplevel());
  }
  return bots;
}

OrderedMap<uint64_t, SharedPlayer> LoadBots() {
  const auto record = CommonTool::GetLocalObjFromBytes<protobuf::UserTeamInfo>(
      ReadPackedFile("AssetToBundle/Bytes/bots.bytes"));
  OrderedMap<uint64_t, SharedPlayer> players;
  for (const SharedPlayer& player : SharePlayers(record.players())) {
    players.Set(player->playerid(), player);
  }
  return players;
}

// The names are copies, so the list stays valid when the team name table is reloaded.
std::vector<std::string> ReservedNames() {
  std::vector<std::string> names;
  for (const TeamName& row : ListTeamName()) names.push_back(row.name);
  for (const auto& [id, team] : AllBotPlayerByIdDict()) names.push_back(team->name);
  return names;
}

}  // namespace

std::string PackedBotTeams() { return ReadPackedFile("AssetToBundle/Bytes/botPlayers.bytes"); }

const OrderedMap<uint64_t, SharedPlayer>& AllBotsDict() { return Cached<LoadBots>(); }

const OrderedMap<int, engine::Shared<UserTeamInfo>>& AllBotPlayerByIdDict() {
  return Cached<LoadBotPlayer>().teams;
}

const OrderedMap<int, protobuf::UserAttackPropLevel>& AllBotAttackPropInfoByIdDict() {
  return Cached<LoadBotPlayer>().propLevels;
}

const std::vector<std::string>& LoadSystemTeamName() { return Cached<ReservedNames>(); }

engine::Shared<UserTeamInfo> GetBotPlayer(int teamID, int playersCount) {
  const auto team = AllBotPlayerByIdDict().ValueOr(teamID);
  if (!team) throw std::out_of_range(fmt::format("找不到此球队ID:{}", teamID));
  // A copy, so that resetting the id and the player list leaves the catalogue's team as it was.
  const auto side = engine::MakeShared<UserTeamInfo>(*team);
  side->userId = 0;
  side->players.clear();
  // A team with too few players throws: asking 3 players for a side of 4 fails at i = 3.
  for (int i = 0; i < playersCount; ++i) side->players.push_back(team->players.at(i));
  return side;
}

std::vector<int> getRandomPlayers(int size, int ability) {
  // The top-up loop below relies on this: pool and stronger together hold every team, so next
  // cannot pass the end.
  if (std::ssize(AllBotPlayerByIdDict()) < size) throw std::out_of_range("系统中没有这么多球员");

  std::vector<int> pool;
  std::vector<std::pair<int, int>> stronger;  // rating and id
  for (const auto& [id, team] : AllBotPlayerByIdDict()) {
    const int rating = GameCommonTool::GetTeamAbility(*team);
    if (rating <= ability) {
      pool.push_back(id);
    } else {
      stronger.emplace_back(rating, id);
    }
  }
  // Pairs order by rating first, then id. For size 2, ability 60 and ratings 50, 70 and 65, the
  // pool takes 50 and then 65.
  std::ranges::sort(stronger);
  for (auto next = stronger.begin(); std::ssize(pool) < size; ++next) pool.push_back(next->second);

  // Shuffling before the cut makes the choice random when more teams qualify than are asked for.
  engine::GameRandom().Shuffle(pool);
  VormDebug::Log("CommonTool.ToJson(idsAlreadyChoose):[{}]", fmt::join(pool, ","));
  pool.resize(size);
  return pool;
}

}  // namespace soccer::ShopDatas
