/*
 * Builds, changes and rates the players in a profile. `InventPlayer` gives a player his looks and
 * `Develop` his id, talent and abilities; `Enlist` and `Release` keep the profile's list and the
 * `owners` table in step. A `Player` pointer or reference handed out here points into the profile,
 * so writes through it change the profile. Ratings are stored, so after a change of players or
 * equipment `Rate` has to run; `Release` does that itself, `Enlist` leaves it to the caller.
 */
#include "server/rules/squad.h"

#include <algorithm>

#include "engine/core/random.h"
#include "gamedata/const_value.h"
#include "gamedata/create_player_ui_data.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "server/rules/refusal.h"

namespace soccer::server {

using engine::GameRandom;

// Pointers to the getters and setters of a level and its experience, so that loops can treat the
// abilities alike. The order is that of `weights` in `ShapeAbilities`, which pairs the two by
// index; change both together.
const std::array<Ability, 10> kAbilities = {{
    {&Player::basevelocity, &Player::set_basevelocity, &Player::basevelocityexp,
     &Player::set_basevelocityexp},
    {&Player::basedribblevelocity, &Player::set_basedribblevelocity,
     &Player::basedribblevelocityexp, &Player::set_basedribblevelocityexp},
    {&Player::baseshotpower, &Player::set_baseshotpower, &Player::baseshotpowerexp,
     &Player::set_baseshotpowerexp},
    {&Player::baseshotaccuracy, &Player::set_baseshotaccuracy, &Player::baseshotaccuracyexp,
     &Player::set_baseshotaccuracyexp},
    {&Player::basepassaccuracy, &Player::set_basepassaccuracy, &Player::basepassaccuracyexp,
     &Player::set_basepassaccuracyexp},
    {&Player::baseresisthitting, &Player::set_baseresisthitting, &Player::baseresisthittingexp,
     &Player::set_baseresisthittingexp},
    {&Player::basejumppower, &Player::set_basejumppower, &Player::basejumppowerexp,
     &Player::set_basejumppowerexp},
    {&Player::basegk, &Player::set_basegk, &Player::basegkexp, &Player::set_basegkexp},
    {&Player::basehitting, &Player::set_basehitting, &Player::basehittingexp,
     &Player::set_basehittingexp},
    {&Player::basesatamina, &Player::set_basesatamina, &Player::basesataminaexp,
     &Player::set_basesataminaexp},
}};

namespace {

constexpr int kBestAbility = 100;
constexpr int kWeakestAbility = 30;
constexpr int kEnergy = 5;
constexpr int kSecondsPerStaminaPoint = 60;

Repeated<Player>& PlayersOf(Profile& profile) {
  return *profile.mutable_userteaminfo()->mutable_players();
}

int FullStamina() { return static_cast<int>(ConstValue::Instance().maxStamina); }

// Strong where his position counts, then nudged a point at a time onto the rating.
void ShapeAbilities(Player& player, int rating) {
  const AbilityWeight& w = ShopDatas::DicAbilityWeight().at(std::to_string(player.position()));
  const std::array weights = {w.velocityWeight, w.velocityDribbleWeight, w.shotPowerWeight,
                              w.shotAccWeight,  w.passAccWeight,         w.beHitWeight,
                              w.jumpWeight,     w.defenceWeight,         w.hitWeight,
                              w.staminaWeight};
  const auto set = [&player](const Ability& ability, int value) {
    (player.*ability.set)(std::clamp(value, kWeakestAbility, kBestAbility));
  };
  // Before the random part, a rating of 70 becomes 74 at a weight of 20 or more and 64 at a weight
  // of 0.
  for (size_t i = 0; i < kAbilities.size(); ++i) {
    set(kAbilities[i], rating + std::min(weights[i], 20) / 2 - 6 + GameRandom().Range(-4, 5));
  }
  // Ends only on an exact match, so `rating` must be one that abilities from 30 to 100 can reach.
  // A step that the clamp swallows changes nothing, and another ability is picked.
  for (int gap; (gap = rating - GameCommonTool::GetPlayerBaseAbility(player)) != 0;) {
    const Ability& ability = GameRandom().Pick(kAbilities);
    set(ability, (player.*ability.get)() + (gap > 0 ? 1 : -1));
  }
}

// Keeps a wanted number that is positive and free, else takes the lowest free one: with 1, 2 and 4
// worn, a wanted 2 becomes 3.
int FreeShirtNumber(const Profile& profile, int wanted) {
  const auto is_free = [&](int number) {
    return number > 0 &&
           std::ranges::count(profile.userteaminfo().players(), number, &Player::playernumber) == 0;
  };
  if (is_free(wanted)) return wanted;
  int number = 1;
  while (!is_free(number)) ++number;
  return number;
}

}  // namespace

// The position must be set already, as it selects the weights for the abilities. A nickname that
// is there is kept.
void Develop(World& world, Player& player, int rating) {
  player.set_playerid(world.NextId(World::Counter::kPlayer));
  if (player.nickname().empty())
    player.set_nickname(GameRandom().Pick(ShopDatas::ListPlayerName()).name);
  player.set_talent(std::min(rating + GameRandom().Range(15, 26), kBestAbility));
  player.set_height(GameRandom().Range(170, 191));
  player.set_stamina(FullStamina());
  player.set_maxphysical(kEnergy);
  player.set_restphysical(kEnergy);
  player.set_createtime(std::to_string(world.Now()));
  player.set_lastphycialrecovertime(world.Now());
  player.set_teamability(rating);
  ShapeAbilities(player, rating);
}

Player InventPlayer(World& world, protobuf::Enum_PLAYER_POSITION position, int rating,
                    const std::string& name) {
  CreatePlayerUIData& looks = CreatePlayerUIData::Instance();
  looks.InitList();
  looks.RandomIndex();
  Player player;
  player.set_nickname(name);
  for (const std::string& id : looks.GetAllBodyEquipPropID()) player.add_list_defaultequipment(id);
  player.set_skincolor(looks.skinColor);
  player.set_sex(protobuf::Equipment::MALE);
  player.set_position(position);
  player.set_playernumber(GameRandom().Range(1, ConstValue::Instance().soccer_player_upper_limit));
  Develop(world, player, rating);
  return player;
}

void GainExperience(Player& player, int least, int most) {
  if (GameCommonTool::GetPlayerBaseAbility(player) >= player.talent()) return;
  for (const Ability& ability : kAbilities) {
    int level = (player.*ability.get)();
    int experience = (player.*ability.experience)() + GameRandom().Range(least, most + 1);
    // Spare experience carries over several levels: 230, with 100 needed for the next level and
    // 110 for the one after, gives two levels and leaves 20. At level 100 the rest is dropped.
    while (level < kBestAbility && experience >= GameCommonTool::GetLevelUpNeedExp(level + 1)) {
      experience -= GameCommonTool::GetLevelUpNeedExp(++level);
    }
    (player.*ability.set)(level);
    (player.*ability.set_experience)(level < kBestAbility ? experience : 0);
  }
}

Player* FindPlayer(Profile& profile, uint64_t player_id) {
  const auto found = std::ranges::find(PlayersOf(profile), player_id, &Player::playerid);
  return found == PlayersOf(profile).end() ? nullptr : &*found;
}

Player& OwnedPlayer(Profile& profile, uint64_t player_id) {
  Player* player = FindPlayer(profile, player_id);
  Require(player, Code::kNoSuchPlayer);
  return *player;
}

Player& Enlist(World& world, Profile& profile, Player player) {
  Require(PlayersOf(profile).size() < profile.dailygameinfo().maxplayernum(), Code::kSquadFull,
          std::to_string(kSquadPlacePrice));
  // Chosen before he joins the list, where his own number would count as taken.
  player.set_playernumber(FreeShirtNumber(profile, player.playernumber()));
  world.database.Run("REPLACE INTO owners VALUES (?, ?)", player.playerid(), profile.userid());
  return *PlayersOf(profile).Add() = std::move(player);
}

void RequireSpare(const Profile& profile, const Player& player) {
  int staying = 0;
  bool keeper_stays = player.position() != protobuf::GK;
  for (const Player& other : profile.userteaminfo().players()) {
    if (other.istransfer() || other.playerid() == player.playerid()) continue;
    ++staying;
    keeper_stays |= other.position() == protobuf::GK;
  }
  // He and those up for transfer don't count: if 11 are needed, a squad of 12 with another one
  // listed has 10 staying and can't spare him.
  Require(keeper_stays && staying >= ConstValue::Instance().soccer_need_player_num,
          Code::kSquadTooSmall);
}

void Release(World& world, Profile& profile, uint64_t player_id) {
  // Comes first because it needs the player while he is still there, and refuses an id that isn't
  // in the squad, so the search below can't miss.
  TakeOffEquipment(profile, OwnedPlayer(profile, player_id));
  PlayersOf(profile).erase(std::ranges::find(PlayersOf(profile), player_id, &Player::playerid));
  world.database.Run("DELETE FROM owners WHERE player = ?", player_id);
  world.database.Run("DELETE FROM listings WHERE player = ?", player_id);
  Rate(profile);
}

void TakeOffEquipment(Profile& profile, Player& player) {
  player.clear_list_boostequipment();
  // Who wears what is kept on both sides, in the player's list and in the item's `playerid`, so
  // both are cleared.
  for (protobuf::MyItem& item : *profile.mutable_itemlist()->mutable_items()) {
    if (item.playerid() == player.playerid()) item.clear_playerid();
  }
}

int Rate(Profile& profile) {
  for (Player& player : PlayersOf(profile)) {
    player.set_teamability(GameCommonTool::GetPlayerAllAbility(player));
  }
  const int rating = GameCommonTool::GetTeamAbility(profile.userteaminfo());
  profile.mutable_dailygameinfo()->set_teamability(rating);
  return rating;
}

void RecoverStamina(const World& world, Profile& profile) {
  for (Player& player : PlayersOf(profile)) {
    const auto rested_since = static_cast<int64_t>(player.lastphycialrecovertime());
    // Whole points only: after 150 seconds he gains 2, and the time moves on by 120, so the other
    // 30 count next time. It moves on at full stamina too, so rest can't be saved up.
    const int64_t points = (world.Now() - rested_since) / kSecondsPerStaminaPoint;
    if (points <= 0) continue;
    player.set_stamina(
        static_cast<int>(std::min<int64_t>(player.stamina() + points, FullStamina())));
    player.set_lastphycialrecovertime(rested_since + points * kSecondsPerStaminaPoint);
  }
}

protobuf::UserTeamInfo TeamOf(const Profile& profile) {
  protobuf::UserTeamInfo team = UserTeamInfo::FromProfile(profile).ToRecord();
  Repeated<Player>& players = *team.mutable_players();
  const auto keeper = std::ranges::find(players, protobuf::GK, &Player::position);
  // Brings the first keeper to the front and keeps the others' order: A, B, keeper, C becomes
  // keeper, A, B, C. `team` is a copy, so the profile keeps its order.
  if (keeper != players.end()) std::rotate(players.begin(), keeper, keeper + 1);
  return team;
}

protobuf::AddSoccerPlayerResult PlayerResult(Profile& profile, const Player& player) {
  auto result = WithPurse(protobuf::AddSoccerPlayerResult(), profile);
  // Rated before the copy below, so that a `player` from this profile goes out with his new
  // rating.
  result.set_teamability(Rate(profile));
  *result.mutable_player() = player;
  return result;
}

}  // namespace soccer::server
