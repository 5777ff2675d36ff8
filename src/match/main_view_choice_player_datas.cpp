// The participants of the coming match, their team records and their props.

#include "match/main_view_choice_player_datas.h"

#include <algorithm>

#include "foundation/vorm_debug.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/pitch/team_color.h"
#include "net/backends/net_work_base.h"
#include "net/global_game_manager.h"
#include "proto/profile.pb.h"
#include "proto/props.pb.h"

namespace soccer {
namespace {

// Leaves out what a match never reads, for a link that carries a few bytes at a time.
SharedPlayer Trimmed(const protobuf::SOCCER_PLAERR_INFO& full) {
  // Works on a copy, because the line-up's own record must keep these fields.
  const auto player = MakeShared<protobuf::SOCCER_PLAERR_INFO>(full);
  player->clear_nickname();
  player->clear_createtime();
  player->clear_restphysical();
  player->clear_maxphysical();
  player->clear_price();
  player->clear_lastphycialrecovertime();
  player->clear_skill();
  player->clear_basevelocityexp();
  player->clear_basedribblevelocityexp();
  player->clear_baseshotpowerexp();
  player->clear_baseshotaccuracyexp();
  player->clear_basepassaccuracyexp();
  player->clear_baseresisthittingexp();
  player->clear_basejumppowerexp();
  player->clear_basegkexp();
  return player;
}

Shared<protobuf::PropAttackAbility> MakeProp(protobuf::ENUM_ATTACK_PROP_TYPE type,
                                             const PropUpdatePack& level, int amount) {
  const auto prop = MakeShared<protobuf::PropAttackAbility>();
  prop->set_proptype(type);
  prop->set_propammount(amount);
  prop->set_f_freeztime(level.freeztime);
  prop->set_f_destroytime(level.destroyTime);
  prop->set_f_range(level.range);
  return prop;
}

}  // namespace

MainViewChoicePlayerDatas& MainViewChoicePlayerDatas::Instance() {
  return engine::Single<MainViewChoicePlayerDatas>();
}

// Overwrites the one instance in place, so unlike Clear it also empties the seats, the opponent's
// team and his prop levels.
void MainViewChoicePlayerDatas::Drop() { Instance() = {}; }

void MainViewChoicePlayerDatas::Clear() {
  nameList.clear();
  redTeamDict.clear();
  readyTeamDict.clear();
  abilityDict.clear();
  courtLevelDict.clear();
  userIdDict.clear();
  isMeHome = true;
  oppoCourLevel = 1;
  oppoAbility = 60;
  oppoIcon = oppoIconFrame = "0";
}

void MainViewChoicePlayerDatas::addPlayer(const std::string& name, bool isRedTeam, bool isReady,
                                          int ability, int courtLevel, int userId,
                                          const std::string& icon, const std::string& iconFrame) {
  VormDebug::Log("addPlayer {} {} {}", name, ability, courtLevel);
  // The side map decides whether a name is new. The list and the other maps are filled only then,
  // which keeps them in step and holds each name once in nameList.
  if (redTeamDict.emplace(name, isRedTeam).second) {
    nameList.push_back(name);
    readyTeamDict[name] = isReady;
    abilityDict[name] = ability;
    courtLevelDict[name] = courtLevel;
    userIdDict[name] = userId;
  }
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  // Runs for a listed name too, so a repeated call refreshes the opponent's details here while the
  // maps keep their first values.
  if (name != profile.str_myNick) {
    oppoName = name;
    oppoCourLevel = courtLevel;
    oppoAbility = ability;
    oppoIcon = icon;
    oppoIconFrame = iconFrame;
  }
  // An ID of 0 or less counts as unknown and leaves the earlier oppoUserId standing.
  if (userId > 0 && userId != profile.myUserId) MatchDatas::Instance().oppoUserId = userId;
}

void MainViewChoicePlayerDatas::removePlayer(const std::string& name) {
  // Erasing an unlisted name does nothing. The oppo fields are not touched, so they still describe
  // a player who has left.
  redTeamDict.erase(name);
  readyTeamDict.erase(name);
  abilityDict.erase(name);
  courtLevelDict.erase(name);
  userIdDict.erase(name);
  // Last and by copy, because `name` may be the list's own entry.
  std::erase(nameList, std::string(name));
}

int MainViewChoicePlayerDatas::myCourLevel() const {
  // Looks the name up with find, since the user may not be listed yet and getCourtLevel would
  // throw; level 1 stands in.
  const auto found = courtLevelDict.find(UserGlobalInfo::Instance().str_myNick);
  return found == courtLevelDict.end() ? 1 : found->second;
}

Shared<UserTeamInfo> MainViewChoicePlayerDatas::GetMyUserPlayerInfo() const {
  // Must come before the line-up is read below, so that whatever the window updates in answer is
  // picked up.
  ZOR_UIManager::SendMessageToWindow(kLineupWindow, WndMessaeID::选择登场球员界面_获得登场球员);

  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  const auto team = MakeShared<UserTeamInfo>();
  team->players = MatchDatas::Instance().listMyLineUpPlayer;
  team->name = profile.str_myNick;
  team->userId = profile.myUserId;
  team->icon = profile.myTeamIcon;
  team->iconFrame = profile.myTeamIconFrame;
  team->homeGameClothId = profile.homeGameClothId;
  team->awayGameClothId = profile.awayGameClothId;
  team->teamFormation =
      static_cast<protobuf::ENUM_FORMATION>(GlobalGameSettings::FormationSettings());

  const auto seat = std::ranges::find(listPlayerInfo, team->name,
                                      [](const auto& entry) { return entry.nickname(); });
  // Desk numbers start at 1, so the third entry sits at desk 3. A user without a seat keeps the
  // record's default desk and side. One with a seat must also have been added through addPlayer,
  // or getIsRedTeam throws.
  if (seat != listPlayerInfo.end()) {
    team->deskId = static_cast<int>(seat - listPlayerInfo.begin()) + 1;
    team->isRedTeam = getIsRedTeam(team->name);
  }

  const Ref<NetWorkBase> link = GlobalGameManager::Instance().NetForGame;
  // Swaps the pointers in this record for trimmed copies; the players in listMyLineUpPlayer stay
  // whole.
  if (link && link->NetWorkType == Enum_NetWorkType::BlueTooth) {
    for (SharedPlayer& player : team->players) player = Trimmed(*player);
  }
  return team;
}

void MainViewChoicePlayerDatas::AddUserPlayerInfo(Shared<UserTeamInfo> team) {
  std::vector<Shared<UserTeamInfo>>& teams = MatchDatas::Instance().listUserPlayerInfo;
  for (Shared<UserTeamInfo>& listed : teams) {
    // The user ID identifies a team. A newer record takes the old one's place in the list, so a
    // team sent twice is not entered twice and the order holds.
    if (listed->userId != team->userId) continue;
    listed = team;
    return;
  }
  teams.push_back(team);
}

PropStock MainViewChoicePlayerDatas::RandomPropAbilityTest(int count) {
  // Without levels from an opponent an empty record is created and kept, so later calls draw on
  // the same one.
  if (!opponentAttackPropInfo) opponentAttackPropInfo = MakeShared<protobuf::UserAttackPropLevel>();
  std::vector pool{protobuf::BANANA, protobuf::POISON, protobuf::ICE_DOOR, protobuf::SHIELD,
                   protobuf::THUNDER};
  PropStock stock;
  // Each type leaves the pool once drawn, so none repeats. Asking for 8 ends with 5 when the pool
  // runs dry, and a count of 0 gives an empty stock.
  while (std::ssize(stock) < count && !pool.empty()) {
    const protobuf::ENUM_ATTACK_PROP_TYPE type = GameRandom().Pick(pool);
    std::erase(pool, type);
    const PropUpdatePack& level =
        UserAttackPropManager::GetPropUpdatePack(type, *opponentAttackPropInfo);
    // The draw starts at 1, so that a prop in the stock is not there with nothing to use.
    stock.push_back(MakeProp(type, level, GameRandom().Range(1, level.carryingupperlimit + 1)));
    VormDebug::Log("attackprop:{} {} {}", level.proptype, level.level, stock.back()->propammount());
  }
  return stock;
}

PropStock MainViewChoicePlayerDatas::GetMyPropAbility() const {
  using namespace GlobalGameSettings;
  const UserGlobalInfo& profile = UserGlobalInfo::Instance();
  PropStock stock;
  for (const int itemId : {AttackPropSettings1(), AttackPropSettings2(), AttackPropSettings3(),
                           AttackPropSettings4()}) {
    // An unset slot is left out, so the stock can be shorter than four and its positions need not
    // match the slots.
    if (itemId <= 0) continue;
    const PropUpdatePack& level = profile.userAttackPropManager.GetAttackProp(itemId);
    // With a limit of 3, owning 10 gives 3 and owning 2 gives 2. A prop he has run out of is still
    // listed, with amount 0.
    stock.push_back(
        MakeProp(UserAttackPropManager::GetEnumValueFromPropId(itemId), level,
                 std::min(level.carryingupperlimit, profile.GetAttackPropNumFromPropId(itemId))));
  }
  return stock;
}

// The answer depends on the teams entered so far: it can change for red once blue's record is
// added, so ask after AddUserPlayerInfo has run for both.
int MainViewChoicePlayerDatas::KitOf(const UserTeamInfo& team) {
  if (!team.isRedTeam) return team.homeGameClothId;
  // Blue plays in its home jersey. Red changes out of an away jersey that could be taken for it:
  // into its home jersey, or else into the first of the others that stands apart.
  std::vector<std::string> blue;
  for (const Shared<UserTeamInfo>& other : MatchDatas::Instance().listUserPlayerInfo) {
    if (!other->isRedTeam) blue.push_back(std::to_string(other->homeGameClothId));
  }
  // With no blue team listed there is nothing to clash with, so the first choice, red's away
  // jersey, passes.
  const auto standsApart = [&](const std::string& kit) {
    return std::ranges::none_of(
        blue, [&](const std::string& theirs) { return TeamColorManager::IsClash(kit, theirs); });
  };
  // The order is the preference, as find_if takes the first that passes. If away and home both
  // clash, the search goes on through all jerseys; meeting those two again there does no harm, as
  // they fail again.
  std::vector<std::string> choices{std::to_string(team.awayGameClothId),
                                   std::to_string(team.homeGameClothId)};
  std::ranges::copy(TeamColorManager::AllJerseyIds(), std::back_inserter(choices));
  const auto kit = std::ranges::find_if(choices, standsApart);
  // If every jersey clashes, red keeps its away jersey rather than going without one.
  return kit == choices.end() ? team.awayGameClothId : std::stoi(*kit);
}

Color MainViewChoicePlayerDatas::GetTeamPositionColor(bool isRedTeam) const {
  constexpr int kPlainKit = 1001;
  const auto& teams = MatchDatas::Instance().listUserPlayerInfo;
  // Takes the first team listed for that side; any further ones do not affect the colour.
  const auto team =
      std::ranges::find(teams, isRedTeam, [](const auto& listed) { return listed->isRedTeam; });
  // Before a team of that side is entered, the colour comes from the plain kit. Otherwise it
  // follows KitOf, so the marks match the jersey worn even when red had to change.
  const int kit = team == teams.end() ? kPlainKit : KitOf(**team);
  return TeamColorManager::GetaTeamValueByJeyseyPropID(std::to_string(kit)).color_posPoint;
}

}  // namespace soccer
