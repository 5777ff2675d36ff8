// Founding a team; its name, badge, kits and ground; its players and their development.

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "gamedata/const_value.h"
#include "gamedata/create_player_ui_data.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_attack_prop_manager.h"
#include "server/rules/calls.h"
#include "server/rules/squad.h"

namespace soccer::server {
namespace {

using protobuf::Equipment;

// Both founders' names in CreateTeam and later ones in RenamePlayer go through CleanName with this
// limit.
constexpr int kLongestPlayerName = 20;
constexpr int kLastBadge = 41;
constexpr int kLastBadgeFrame = 11;
constexpr int kFirstHomeKit = 1100;
// BuySquadPlace compares this with the places a user has before the purchase, so the last sale
// takes a squad from 59 to 60.
constexpr int kMostSquadPlaces = 60;
constexpr int kFreePlayers = 2;
constexpr int kLeastRecruitRating = 58, kMostRecruitRating = 70;
constexpr int kLeastTrainingGain = 20, kMostTrainingGain = 60;

// The top number is one below the configured limit: a limit of 100 would give 99.
int LastShirtNumber() { return ConstValue::Instance().soccer_player_upper_limit - 1; }

// The reference leads into the user's profile, so what a handler sets through it is a change to
// the squad itself. A handler that must leave the squad alone works on a copy.
Player& NamedPlayer(const Call& call) {
  return OwnedPlayer(call.Profile(), call.params["playerId"].Id());
}

// One free part for each slot of the look.
Player LooksFrom(const Params& table) {
  // The result has looks and a position but no id or abilities yet. Develop must run on it before
  // Enlist.
  Player player;
  player.set_skincolor(static_cast<protobuf::Enum_SKINCOLOR>(
      table["skinColor"].Int(0, protobuf::Enum_SKINCOLOR_MAX)));
  player.set_position(static_cast<protobuf::Enum_PLAYER_POSITION>(
      table["pos"].Int(0, protobuf::Enum_PLAYER_POSITION_MAX)));
  player.set_sex(table["sex"].Int(0, Equipment::FEMALE));
  std::multiset<int> slots;
  for (const std::string& id : engine::Split(table["equip"].Text(), ',')) {
    const Equipment* part = ShopDatas::DicEquipment().Find(id);
    // An id that the catalogue lacks gives a null part, which has to be refused here because the
    // next line reads from it.
    Require(part && part->pricetype() == protobuf::FREE, Code::kBadRequest);
    slots.insert(part->proptype());
    player.add_list_defaultequipment(id);
  }
  // Multisets make the order of the parts irrelevant but count duplicates: two pairs of shoes and
  // no hair are five parts too, and still fail.
  const std::multiset<int> whole_look = {Equipment::Head, Equipment::Cloth, Equipment::Trousers,
                                         Equipment::Shoes, Equipment::Hair};
  Require(slots == whole_look, Code::kBadRequest);
  return player;
}

// The request brings the founders and how the starting ratings are spread among them. Everything
// in it is checked before the first player is developed and enlisted.
Reply CreateTeam(const Call& call) {
  Require(!call.user.has_founded_team(), Code::kTeamExists);
  call.user.set_has_founded_team(true);
  Profile& profile = call.Profile();
  profile.set_teamformation(static_cast<protobuf::ENUM_FORMATION>(
      call.params["formation"].Int(0, protobuf::ENUM_FORMATION_MAX)));

  // These two run in parallel: ratings[i] belongs to founders[i], so each pass of the loop must
  // add to both.
  std::vector<Player> founders;
  std::vector<int> ratings;
  for (const auto& [temporary_id, table] : call.params["playerData"].ById()) {
    Player& player = founders.emplace_back(LooksFrom(table));
    player.set_nickname(CleanName(table["nickName"], kLongestPlayerName));
    player.set_playernumber(table["number"].Int(0, LastShirtNumber()));
    ratings.push_back(table["ability"].Int());
  }
  // The user may hand out the configured ratings in any order but may not change them. If 60, 65
  // and 70 are on offer, 70, 60, 65 passes and 60, 60, 70 does not.
  const auto drawable =
      CreatePlayerUIData::AbilitysConfigFor(ConstValue::Instance().teamInitialAbility);
  Require(std::ranges::is_permutation(ratings, drawable), Code::kBadRequest);
  // The first founder in the request must be the keeper, and nothing below reorders the founders
  // before they are enlisted.
  Require(founders.front().position() == protobuf::GK, Code::kBadRequest);

  auto reply = WithPurse(protobuf::AddTeam(), profile);
  for (size_t i = 0; i < founders.size(); ++i) {
    // Develop gives the id and abilities that the enlisted player needs. The reply copies what
    // Enlist returns, not the founder, because enlisting can change his shirt number.
    Develop(call.world, founders[i], ratings[i]);
    *reply.add_players() = Enlist(call.world, profile, founders[i]);
  }
  // The game saves the reverse of this order as the line-up.
  std::reverse(reply.mutable_players()->begin(), reply.mutable_players()->end());
  // The team can be rated only now that all the founders are in the profile.
  reply.set_teamability(Rate(profile));
  return reply;
}

// The user chooses the looks and the position, while the rating is drawn at random.
Reply CreatePlayer(const Call& call) {
  Profile& profile = call.Profile();
  Player recruit = LooksFrom(call.params["playerData"]);
  Develop(call.world, recruit,
          engine::GameRandom().Range(kLeastRecruitRating, kMostRecruitRating + 1));
  const Player& player = Enlist(call.world, profile, recruit);
  // The recruit is already in the squad when it is counted, so growing to 2 players is free and
  // growing to 3 costs gold.
  if (profile.userteaminfo().players_size() > kFreePlayers) {
    Charge(profile, Gold(ConstValue::Instance().i_minCreatePlayer));
  }
  return PlayerResult(profile, player);
}

Reply FirePlayer(const Call& call) {
  // This has to be a copy, since Release takes the player out of the squad and the reply still
  // needs him.
  Player fired = NamedPlayer(call);
  RequireSpare(call.Profile(), fired);
  Release(call.world, call.Profile(), fired.playerid());
  // The team is rated without him, and the new figure travels back in the copy of the player who
  // left.
  fired.set_teamability(Rate(call.Profile()));
  return fired;
}

Reply Players(const Call& call) { return TeamOf(call.Profile()); }

Reply BuySquadPlace(const Call& call) {
  protobuf::UserDailyInfo& daily = *call.Profile().mutable_dailygameinfo();
  // The limit is checked before any gold is taken.
  Require(daily.maxplayernum() < kMostSquadPlaces, Code::kLimitReached);
  Charge(call.Profile(), Gold(kSquadPlacePrice));
  daily.set_maxplayernum(daily.maxplayernum() + 1);
  return PurseOf(call.Profile());
}

// The table names all that each listed player wears; an item taken from somebody else leaves him.
Reply Equip(const Call& call) {
  Profile& profile = call.Profile();
  for (const auto& [player_id, records] : call.params["data"].ById()) {
    Player& player = OwnedPlayer(profile, player_id);
    // He is undressed first, so the list replaces what he wore instead of adding to it, and his
    // old items cannot clash with the new ones.
    TakeOffEquipment(profile, player);
    // The set starts empty for each player, since slots must differ only within one outfit.
    std::set<int> slots;
    for (const Params& record : records.Items()) {
      protobuf::MyItem& item = OwnedItem(profile, record.Id());
      const Equipment& entry = CatalogueItem(item.itemid());
      // Inserting fails when the slot is taken, so a second pair of shoes does not fit. An entry
      // that is not wearable never claims a slot.
      const bool fits = IsWearable(entry) && slots.insert(entry.proptype()).second;
      Require(fits && !player.istransfer(), Code::kNotAllowed);
      // An item holds a single wearer's id, so writing a new one is also what takes it from the
      // previous wearer.
      item.set_playerid(player_id);
    }
  }
  // The lists on the players are derived from the wearer ids on the items. They are rebuilt for
  // the whole squad because an item may have come from a player whom the request did not list.
  for (Player& player : *profile.mutable_userteaminfo()->mutable_players()) {
    player.clear_list_boostequipment();
    for (const protobuf::MyItem& item : profile.itemlist().items()) {
      if (item.playerid() != player.playerid()) continue;
      player.add_list_boostequipment(std::to_string(item.itemid()));
    }
  }
  // No single player is the subject here, so an empty one fills his place; the call still rates
  // the team with its new equipment.
  return PlayerResult(profile, Player());
}

Reply Rename(const Call& call) {
  Profile& profile = call.Profile();
  const std::string name = CleanName(call.params["name"], kLongestNickname);
  // The names of the system's own teams are off limits even when no user bears them.
  const bool reserved = std::ranges::count(ShopDatas::LoadSystemTeamName(), name) > 0;
  Require(!reserved && !call.world.IsNicknameTaken(name), Code::kNameTaken);
  protobuf::UserDailyInfo& daily = *profile.mutable_dailygameinfo();
  // Free changes are used up first, and gold is charged once none are left.
  if (daily.namechangeleft() > 0) {
    daily.set_namechangeleft(daily.namechangeleft() - 1);
  } else {
    Charge(profile, Gold(ConstValue::Instance().change_name_gold_cost));
  }
  profile.set_nickname(name);
  return OwnProfile(call.world, call.user);
}

Reply ChangeBadge(const Call& call) {
  // Badge and frame are kept as text, so number 7 is stored as "7".
  call.Profile().set_teamicon(std::to_string(call.params["icon"].Int(0, kLastBadge)));
  call.Profile().set_teamiconframe(
      std::to_string(call.params["iconFrame"].Int(0, kLastBadgeFrame)));
  return OwnProfile(call.world, call.user);
}

Reply ChangeKit(const Call& call) {
  Profile& profile = call.Profile();
  const int id = call.params["clothId"].Int();
  const bool is_home = call.params["isHome"].Flag();
  const Equipment& kit = CatalogueItem(id);
  // The id alone tells the two kinds of kit apart: 1100 and above are home kits, lower ones away
  // kits. Asking for 1099 as a home kit is refused.
  Require(kit.proptype() == Equipment::Cloth && is_home == (id >= kFirstHomeKit),
          Code::kBadRequest);
  // Choosing the kit already in use is refused before it can cost anything.
  Require(id != (is_home ? profile.homegameclothid() : profile.awaygameclothid()),
          Code::kAlreadyDone);
  // The price is in the kit's own currency and is due at every change, also when going back to an
  // earlier kit.
  Charge(profile, {kit.pricetype(), kit.price()});
  is_home ? profile.set_homegameclothid(id) : profile.set_awaygameclothid(id);
  return OwnProfile(call.world, call.user);
}

Reply ChangeNumbers(const Call& call) {
  // All numbers are set before any are compared, so two players can swap 7 and 9. A check after
  // each step would find two players wearing 9 halfway through.
  for (const auto& [player_id, number] : call.params["numbers"].ById()) {
    OwnedPlayer(call.Profile(), player_id).set_playernumber(number.Int(1, LastShirtNumber()));
  }
  // The whole squad is compared, because a new number may clash with a player whom the request
  // leaves out.
  std::set<int> worn;
  for (const Player& player : call.Profile().userteaminfo().players()) {
    Require(worn.insert(player.playernumber()).second, Code::kBadRequest);
  }
  return TeamOf(call.Profile());
}

Reply RenamePlayer(const Call& call) {
  NamedPlayer(call).set_nickname(CleanName(call.params["newName"], kLongestPlayerName));
  return {};
}

Reply SetAbilities(const Call& call) {
  Require(call.permissions.cheats, Code::kNotAllowed);
  // The order must match kAbilities, as the loop pairs the two by index. The keys are looked up
  // exactly as spelled, so tidying a spelling would break the lookup.
  constexpr std::array kKeys = {"velocity", "dribbleV", "shotPower", "shotAccu", "pass",
                                "rHit",     "jump",     "gk",        "hit",      "satamina"};
  const Params table = call.params["playerData"];
  Player& player = OwnedPlayer(call.Profile(), table["id"].Id());
  for (size_t i = 0; i < kKeys.size(); ++i)
    (player.*kAbilities[i].set)(table[kKeys[i]].Int(0, 100));
  player.set_talent(table["talnet"].Int(0, 110));
  player.set_height(table["height"].Int(100, 250));
  // The player is a reference into the squad, so rating first puts his new rating into the reply.
  Rate(call.Profile());
  return player;
}

Reply Train(const Call& call) {
  const ConstValue& constants = ConstValue::Instance();
  Player& player = NamedPlayer(call);
  protobuf::MyItem& drinks = Drinks(call.Profile());
  // The request must name the very item that the training will use up.
  Require(call.params["propId"].Id() == drinks.id(), Code::kNotFound);
  const auto last_time = static_cast<int64_t>(player.lasttrainingtime());
  // The interval counts from the last training, and a moment exactly at its end is late enough.
  Require(call.world.Now() >= last_time + constants.playerTrainingInterval, Code::kTooSoon);
  UseUp(drinks, constants.playerTrainEngryNeed);
  GainExperience(player, kLeastTrainingGain, kMostTrainingGain);
  player.set_lasttrainingtime(call.world.Now());
  Rate(call.Profile());
  // The reply uses the price field to report how many drinks are left. It is set on a copy so that
  // the player's own price stays as it is.
  Player reply = player;
  reply.set_price(drinks.quantity());
  return reply;
}

// Needs read "3>60" or "SHOT_POWER>70"; both lists are separated by commas.
void RequireQualified(const Player& player, const std::string& needs,
                      const std::string& positions) {
  // Every need must be met; the first that fails ends the call.
  for (const std::string& need : engine::Words(engine::ReplaceAll(needs, ",", " "))) {
    const std::vector<std::string> sides = engine::Split(need, '>');
    Equipment::Enum_BoostType type;
    // The left side is a boost type by name or by number. "3" is no name, so parsing fails and
    // std::stoi makes it 3; type is read only after parsing has set it.
    const int number =
        Equipment::Enum_BoostType_Parse(sides[0], &type) ? type : std::stoi(sides[0]);
    // Boost types count from 1 and the array from 0, so "3>60" reads kAbilities[2]. A value of
    // exactly 60 is enough.
    Require((player.*kAbilities.at(number - 1).get)() >= std::stoi(sides.at(1)), Code::kNotEarned);
  }
  const std::string& position = protobuf::Enum_PLAYER_POSITION_Name(player.position());
  // An empty list of positions admits everybody.
  Require(positions.empty() || std::ranges::count(engine::Split(positions, ','), position) > 0,
          Code::kNotEarned);
}

Reply UnlockSkill(const Call& call) {
  Player& player = NamedPlayer(call);
  const SkillPack* skill = ShopDatas::DictSkillPack().Find(call.params["skillId"].Int());
  Require(skill, Code::kNotFound);
  // Skills are bits of one number, and a skill's ID is its bit. With skills 5, ID 4 is already
  // there, while ID 2 is new and makes 7.
  Require((player.skill() & skill->ID) == 0, Code::kAlreadyDone);
  RequireQualified(player, skill->unlockAbilityRequire, skill->unlockPosRequire);
  // Payment comes after the checks and before the bit is set.
  Charge(call.Profile(), ParsePrice(skill->unlockCoinsRequire));
  player.set_skill(player.skill() | skill->ID);
  return PlayerResult(call.Profile(), player);
}

Reply LockSkill(const Call& call) {
  Player& player = NamedPlayer(call);
  // Clears the skill's bits and leaves the rest: 7 without 2 is 5. Nothing is paid back, and a
  // skill he does not have changes nothing.
  player.set_skill(player.skill() & ~call.params["skillId"].Id());
  return PlayerResult(call.Profile(), player);
}

Reply UnlockCelebration(const Call& call) {
  Player& player = NamedPlayer(call);
  const CelebratePack* row = ShopDatas::DictCelebratePack().Find(call.params["actionId"].Int());
  Require(row, Code::kNotFound);
  // Celebrations work like skills, with a bit for each in a number of their own.
  Require((player.celebrateskill() & row->ID) == 0, Code::kAlreadyDone);
  RequireQualified(player, row->_unlockAbilityRequire, row->_unlockPosRequire);
  Charge(call.Profile(), ParsePrice(row->_unlockCoinsRequire));
  player.set_celebrateskill(player.celebrateskill() | row->ID);
  return PlayerResult(call.Profile(), player);
}

Reply LockCelebration(const Call& call) {
  Player& player = NamedPlayer(call);
  // The inverted ID keeps every other celebration, as in LockSkill.
  player.set_celebrateskill(player.celebrateskill() & ~call.params["actionId"].Int());
  return PlayerResult(call.Profile(), player);
}

Reply UnlockPitch(const Call& call) {
  constexpr int kLastPitch = 3;
  const int index = call.params["flag"].Int(0, kLastPitch);
  protobuf::UserDailyInfo& daily = *call.Profile().mutable_dailygameinfo();
  // The shift binds tighter than the mask, so this tests bit `index`. With a status of 1, pitch 2
  // tests 4, is still locked, and leaves a status of 5.
  Require((daily.scencelockstatus() & 1 << index) == 0, Code::kAlreadyDone);
  Charge(call.Profile(), Gold(ShopDatas::getCostBySceneId(index)));
  daily.set_scencelockstatus(daily.scencelockstatus() | 1 << index);
  return PurseOf(call.Profile());
}

Reply UpgradeGround(const Call& call) {
  Profile& profile = call.Profile();
  // Levels are climbed one at a time, and a missing row means that the top is reached.
  const MainCourtPack* next = ShopDatas::DictMainCourtPack().Find(profile.courtlevel() + 1);
  Require(next, Code::kLimitReached);
  // The team is rated afresh, so the comparison does not rest on an old figure. The refusal
  // carries the rating that is needed.
  Require(Rate(profile) >= next->teamAbilityRequire, Code::kTeamTooWeak,
          std::to_string(next->teamAbilityRequire));
  Charge(profile, Gold(next->coinsRequire));
  profile.set_courtlevel(next->ID);
  return OwnProfile(call.world, call.user);
}

Reply ChangePropLevel(const Call& call) {
  using Levels = protobuf::UserAttackPropLevel;
  // By prop type, from the shield on.
  constexpr std::array kSetters = {&Levels::set_shieldlv, &Levels::set_bananalv,
                                   &Levels::set_thunderlv, &Levels::set_posionlv,
                                   &Levels::set_icedoorlv};
  // The range keeps `type - SHIELD` within kSetters, whose order must follow the enum.
  const auto type = static_cast<protobuf::ENUM_ATTACK_PROP_TYPE>(
      call.params["propType"].Int(protobuf::SHIELD, protobuf::ICE_DOOR));
  const bool lower = call.params.Has("downGrade") && call.params["downGrade"].Flag();
  Levels& levels = *call.Profile().mutable_userattackproplevel();
  UserAttackPropManager props;
  props.SetAttackProp(levels);
  const int level = props.GetAttackProp(type).level;
  // Lowering stops at level 1, and raising needs a next level to exist.
  Require(lower ? level > 1 : props.CanUpdate(type), Code::kLimitReached);
  // Only raising costs anything; lowering is free and returns nothing.
  if (!lower) {
    // CanUpdate has passed by now, which is what allows the result to be dereferenced.
    const PropUpdatePack& next = *props.GetNextAttackProp(type);
    // ParsePrice takes text, so type 1 and price 300 are joined as "1*300".
    Charge(call.Profile(), ParsePrice(fmt::format("{}*{}", next.pricetype, next.price)));
  }
  (levels.*kSetters.at(type - protobuf::SHIELD))(level + (lower ? -1 : 1));
  return OwnProfile(call.world, call.user);
}

// The variable exists for its initializer, which registers the handlers during static
// initialization. They are local to this file, so one that is not listed here cannot be reached by
// any call.
[[maybe_unused]] const bool kListed = AddRoutes({
    {4, 3, Players},
    {4, 4, CreatePlayer},
    {4, 5, Equip},
    {4, 6, Rename},
    {4, 7, ChangeBadge},
    {4, 8, FirePlayer},
    {4, 23, BuySquadPlace},
    {4, 25, ChangeKit},
    {4, 26, ChangeNumbers},
    {4, 27, CreateTeam},
    {4, 28, RenamePlayer},
    {4, 29, SetAbilities},
    {4, 30, ChangePropLevel},
    {6, 0, UnlockSkill},
    {6, 1, UnlockPitch},
    {6, 3, LockSkill},
    {6, 4, UnlockCelebration},
    {6, 5, LockCelebration},
    {6, 6, UpgradeGround},
    {6, 7, Train},
});

}  // namespace
}  // namespace soccer::server
