// The profile's players and their saved line-ups.

#include <algorithm>
#include <array>

#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"

namespace soccer {
namespace {

using Player = UserGlobalInfo::Player;
using Order = std::vector<std::string>;

// Leaves experience and stamina alone, which lets updatePlayerAbility use it without the rest. The
// basesatamina copied here is a separate field from the stamina that drinks refill.
void CopyAttributes(const Player& from, Player& to) {
  to.set_basevelocity(from.basevelocity());
  to.set_basedribblevelocity(from.basedribblevelocity());
  to.set_baseshotpower(from.baseshotpower());
  to.set_baseshotaccuracy(from.baseshotaccuracy());
  to.set_basepassaccuracy(from.basepassaccuracy());
  to.set_baseresisthitting(from.baseresisthitting());
  to.set_basejumppower(from.basejumppower());
  to.set_basegk(from.basegk());
  to.set_basehitting(from.basehitting());
  to.set_basesatamina(from.basesatamina());
}

// Holds the experience counterpart of each attribute in CopyAttributes; a new attribute needs a
// line in both for updatePlayerExp to carry it over fully.
void CopyExperience(const Player& from, Player& to) {
  to.set_basevelocityexp(from.basevelocityexp());
  to.set_basedribblevelocityexp(from.basedribblevelocityexp());
  to.set_baseshotpowerexp(from.baseshotpowerexp());
  to.set_baseshotaccuracyexp(from.baseshotaccuracyexp());
  to.set_basepassaccuracyexp(from.basepassaccuracyexp());
  to.set_baseresisthittingexp(from.baseresisthittingexp());
  to.set_basejumppowerexp(from.basejumppowerexp());
  to.set_basegkexp(from.basegkexp());
  to.set_basehittingexp(from.basehittingexp());
  to.set_basesataminaexp(from.basesataminaexp());
}

PlayerList::iterator FindPlayer(PlayerList& players, uint64_t id) {
  return std::ranges::find(players, id,
                           [](const SharedPlayer& player) { return player->playerid(); });
}

// Unless the slot already holds such a player, swaps the team's first one into it.
void MoveIntoSlot(PlayerList& team, size_t slot, protobuf::Enum_PLAYER_POSITION position) {
  // An empty team or one too short for the slot is left as it is. The swap moves two players only:
  // a keeper at index 3 trades places with the player at index 0.
  if (slot >= team.size() || team[slot]->position() == position) return;
  const auto found = std::ranges::find(
      team, position, [](const SharedPlayer& player) { return player->position(); });
  if (found != team.end()) std::swap(team[slot], *found);
}

bool IsAmongFirst(PlayerList order, int count, uint64_t id) {
  const auto found = FindPlayer(order, id);
  // The check against end matters for a short squad: with 3 players and a count of 5, a missing id
  // would sit at offset 3 and pass as a main player.
  return found != order.end() && found - order.begin() < count;
}

std::string FormationKey() {
  static constexpr std::array kPrefixes{
      LocalCacheKeys::LineupOrder212, LocalCacheKeys::LineupOrder131,
      LocalCacheKeys::LineupOrder122, LocalCacheKeys::LineupOrder113};
  // The setting is an index into kPrefixes, so the order of that array must not change. A negative
  // setting turns into a huge number in the cast and fails the size check too.
  const auto formation = static_cast<size_t>(GlobalGameSettings::FormationSettings());
  return LocalCacheKeys::UserKey(formation < kPrefixes.size() ? kPrefixes[formation] : "");
}

// Free kicks have a single order for the user, whatever the formation.
std::string FreeKickKey() {
  return LocalCacheKeys::UserKey(LocalCacheKeys::LineupOrderForFreeKick);
}

// No saved order and a saved but empty one are different results: the first lets callers fall back
// on the team's own order, the second goes through Arranged like any other. "12,7,30" gives three
// entries.
std::optional<Order> ReadOrder(const std::string& key) {
  const auto& preferences = engine::Preferences::Current();
  if (!preferences.Has(key)) return std::nullopt;
  const std::string text = preferences.GetString(key);
  return text.empty() ? Order() : engine::Split(text, ',');
}

// An empty order is still written, so the key exists afterwards and ReadOrder returns an empty
// order.
void WriteOrder(const std::string& key, const Order& order) {
  const std::string text = engine::Join(order, ",");
  VormDebug::Log(text);
  engine::Preferences::Current().SetString(key, text);
}

Order ToOrder(const std::vector<uint64_t>& ids) {
  Order order;
  for (const uint64_t id : ids) order.push_back(std::to_string(id));
  return order;
}

// The team in the order saved under `key`. An order that leaves somebody out is forgotten.
PlayerList Arranged(const PlayerList& team, const Order& order, const std::string& key) {
  // Players are taken out of this copy as they are placed, so an id that occurs twice in the order
  // counts once. With a team of 5, 7, 9, the order "9,5,7" is followed, while "9,5" leaves 7 over
  // and the team's own order is returned.
  PlayerList unplaced = team;
  PlayerList arranged;
  for (const std::string& entry : order) {
    const auto found = FindPlayer(unplaced, engine::ParseNumber<uint64_t>(entry).value_or(0));
    // Ids of players no longer in the team are passed over and don't cost the user the saved
    // order.
    if (found == unplaced.end()) continue;
    arranged.push_back(*found);
    unplaced.erase(found);
  }
  if (unplaced.empty()) return arranged;
  engine::Preferences::Current().Remove(key);
  VormDebug::Log("清除球员顺序缓存");
  return team;
}

}  // namespace

// A reply may bring back a player the squad holds already: he is brought up to date, since a
// second entry would show him twice on every page and leave the map with only one of them.
void UserGlobalInfo::Enlist(const Player& player) {
  if (const SharedPlayer known = myPlayerDict.ValueOr(player.playerid())) {
    *known = player;
    // The assignment above writes into the object that the list and the map share, so both show
    // the new values.
    return;
  }
  userTeamInfo.players.push_back(engine::MakeShared<Player>(player));
  // The map gets the same shared object as the list, not a copy. The update methods change players
  // through the map and count on the list seeing it.
  myPlayerDict.Set(player.playerid(), userTeamInfo.players.back());
}

void UserGlobalInfo::addPlayer(const google::protobuf::RepeatedPtrField<Player>& players) {
  for (const Player& player : players) Enlist(player);
}

void UserGlobalInfo::addPlayer(const Player& player) {
  VormDebug::Log("info.baseResistHitting:{}", player.baseresisthitting());
  // Without the id in the saved order, Arranged would find the player unplaced and forget that
  // order.
  addIdToOrderCache(player.playerid());
  Enlist(player);
}

bool UserGlobalInfo::removePlayer(uint64_t playerId) {
  // These two clean-ups run even for a player who is not in the team; the result tells only
  // whether one was removed.
  removeIdFromOrderCache(playerId);
  takeOffEquip(playerId);
  const auto found = FindPlayer(userTeamInfo.players, playerId);
  if (found == userTeamInfo.players.end()) return false;
  userTeamInfo.players.erase(found);
  myPlayerDict.erase(playerId);
  return true;
}

void UserGlobalInfo::updatePlayerLastTrainingTime(const Player& player) {
  myPlayerDict.at(player.playerid())->set_lasttrainingtime(player.lasttrainingtime());
}

void UserGlobalInfo::updatePlayerExp(const Player& player) {
  myPlayerOldDict.clear();
  // The squad is copied object by object before the changes below. Storing the shared pointers
  // would let those changes show in the old values as well.
  for (const auto& [id, old] : myPlayerDict)
    myPlayerOldDict.Set(id, engine::MakeShared<Player>(*old));
  Player& mine = *myPlayerDict.at(player.playerid());
  CopyAttributes(player, mine);
  CopyExperience(player, mine);
  mine.set_stamina(player.stamina());
}

void UserGlobalInfo::updatePlayerAbility(const Player& player) {
  Player& mine = *myPlayerDict.at(player.playerid());
  CopyAttributes(player, mine);
  mine.set_height(player.height());
}

// As a refresh does, a reply that names players whom this device does not hold changes only the
// ones it holds.
void UserGlobalInfo::updatePlayerNumber(const protobuf::UserTeamInfo& team) {
  for (const Player& player : team.players()) {
    if (const auto* held = myPlayerDict.Find(player.playerid())) {
      (*held)->set_playernumber(player.playernumber());
    }
  }
}

void UserGlobalInfo::updatePlayerSkill(uint64_t playerId, uint64_t skill) {
  myPlayerDict.at(playerId)->set_skill(skill);
}

void UserGlobalInfo::updatePlayerCelebrateSkill(uint64_t playerId, int skill) {
  myPlayerDict.at(playerId)->set_celebrateskill(skill);
}

PlayerList UserGlobalInfo::myLineupOrder() {
  PlayerList& team = userTeamInfo.players;
  if (const auto order = ReadOrder(FormationKey())) return Arranged(team, *order, FormationKey());
  // The team is held by reference, so the swap lasts, and later calls find the keeper in place.
  // The returned list is a copy whose order a caller can change freely, though its players are the
  // shared ones.
  MoveIntoSlot(team, 0, protobuf::GK);
  return team;
}

PlayerList UserGlobalInfo::myLineupOrderForFreeKick() {
  PlayerList& team = userTeamInfo.players;
  if (const auto order = ReadOrder(FreeKickKey())) return Arranged(team, *order, FreeKickKey());
  MoveIntoSlot(team, 0, protobuf::GK);
  // With the keeper at the front, this swap can't move him, as it trades slot 1 with a CF. CF,
  // other, GK becomes GK, other, CF and then GK, CF, other.
  MoveIntoSlot(team, 1, protobuf::CF);
  return team;
}

std::vector<std::string> UserGlobalInfo::myLineupOrderString() {
  // The saved ids are returned as they stand, without the check against the team that Arranged
  // makes.
  if (const auto saved = ReadOrder(FormationKey())) return *saved;
  Order order;
  for (const SharedPlayer& player : userTeamInfo.players) {
    order.push_back(std::to_string(player->playerid()));
  }
  // From now on myLineupOrder finds a saved order and no longer moves the keeper to the front.
  WriteOrder(FormationKey(), order);
  return order;
}

bool UserGlobalInfo::isMainPlayer(uint64_t playerId) {
  // Asking has the side effects of myLineupOrder: it may forget an incomplete saved order or move
  // the keeper in the team list.
  return IsAmongFirst(myLineupOrder(), ConstValue::Instance().soccer_need_player_num, playerId);
}

bool UserGlobalInfo::isMainPlayerForFreeKick(uint64_t playerId) {
  return IsAmongFirst(myLineupOrderForFreeKick(),
                      ConstValue::Instance().soccer_need_player_num_for_free_kick, playerId);
}

// The ids have to cover the whole squad, not just the starters, or Arranged forgets the order at
// its next use.
void UserGlobalInfo::saveMyLindeUpOrder(const std::vector<uint64_t>& ids) {
  WriteOrder(FormationKey(), ToOrder(ids));
}

void UserGlobalInfo::saveMyLindeUpOrderForFreeKick(const std::vector<uint64_t>& ids) {
  WriteOrder(FreeKickKey(), ToOrder(ids));
}

void UserGlobalInfo::addIdToOrderCache(uint64_t id) {
  std::optional<Order> order = ReadOrder(FormationKey());
  // With no saved order none is started, since one holding just this id would leave out the
  // others.
  if (!order) return;
  order->push_back(std::to_string(id));
  WriteOrder(FormationKey(), *order);
}

void UserGlobalInfo::removeIdFromOrderCache(uint64_t id) {
  std::optional<Order> order = ReadOrder(FormationKey());
  if (!order) return;
  const auto found = std::ranges::find(*order, std::to_string(id));
  if (found != order->end()) order->erase(found);
  // Removing the last id stores an empty order; the key itself stays.
  WriteOrder(FormationKey(), *order);
}

}  // namespace soccer
