/*
 * Turns players, outfits and settings into the JSON tables and parameters of the team calls. The
 * helpers build on one another: LooksOf gives the common fields, AttributesOf and FounderOf add
 * theirs and the outfit, and the constructors add what only their call needs before appending the
 * table. Two requests also react to error codes of their own, one with an offer of a squad place
 * and one by moving the tutorial along.
 */
#include "net/servercalls/team_calls.h"

#include <nlohmann/json.hpp>

#include "foundation/game_preferences.h"
#include "foundation/windows/ui_manager.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"

namespace soccer {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kRewardDays = 30;
// Steps of the tutorial.
constexpr int kGuideCreateTeam = 50;
constexpr int kGuideReturnFromCreation = 51;

// JSON object keys must be text, so 7 with the values 3 and 4 becomes `{"7":[3,4]}`. The table
// keeps the map's order, and an empty map gives `{}` and not null.
template <class Map>
Json ById(const Map& entries) {
  Json table = Json::object();
  for (const auto& [id, value] : entries) table[std::to_string(id)] = value;
  return table;
}

Json LooksOf(const protobuf::SOCCER_PLAERR_INFO& player) {
  // The JSON library reads a list of pairs that each begin with text as an object. An entry of
  // another shape would turn the whole into an array.
  return {{"skinColor", player.skincolor()}, {"pos", player.position()}, {"sex", player.sex()}};
}

// An empty id still leaves its comma, so the ids after it keep their places in the list.
std::string OutfitOf(const protobuf::SOCCER_PLAERR_INFO& player) {
  return fmt::to_string(fmt::join(player.list_defaultequipment(), ","));
}

// Shared by creating a player and by changing his abilities. A key added or renamed here changes
// both requests.
Json AttributesOf(const protobuf::SOCCER_PLAERR_INFO& player) {
  Json table = LooksOf(player);
  table["equip"] = OutfitOf(player);
  table["velocity"] = player.basevelocity();
  table["dribbleV"] = player.basedribblevelocity();
  table["shotPower"] = player.baseshotpower();
  table["shotAccu"] = player.baseshotaccuracy();
  table["pass"] = player.basepassaccuracy();
  table["rHit"] = player.baseresisthitting();
  table["jump"] = player.basejumppower();
  table["gk"] = player.basegk();
  return table;
}

Json FounderOf(const protobuf::SOCCER_PLAERR_INFO& player) {
  Json table = LooksOf(player);
  table["nickName"] = player.nickname();
  table["ability"] = player.teamability();
  table["number"] = player.playernumber();
  table["equip"] = OutfitOf(player);
  return table;
}

}  // namespace

// Sets totals and adds nothing, so applying the same reply twice does no harm.
void ApplyPurse(const protobuf::PlayerInfoProtoc& reply) {
  UserGlobalInfo::Instance().SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
  UserGlobalInfo::Instance().SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
}

RequestCreatePlayer::RequestCreatePlayer(const protobuf::SOCCER_PLAERR_INFO& player)
    : ServerCall(4, 4) {
  Json table = AttributesOf(player);
  table["talnet"] = player.talent();
  appendTable("playerData", table);
}

RequestUpdatePlayerEquip::RequestUpdatePlayerEquip(
    const OrderedMap<uint64_t, std::vector<uint64_t>>& tableData)
    : ServerCall(4, 5, Indicator::kCorner) {
  appendTable("data", ById(tableData));
}

RequestChangeName::RequestChangeName(const std::string& newName)
    : ServerCall(4, 6, Indicator::kCorner) {
  appendParam("name", newName);
}

RequestChangeTeamIcon::RequestChangeTeamIcon(int icon, int iconFrame)
    : ServerCall(4, 7, Indicator::kCorner) {
  appendParam("icon", icon);
  appendParam("iconFrame", iconFrame);
}

RequestFireBasketBallPlayer::RequestFireBasketBallPlayer(uint64_t playerId) : ServerCall(4, 8) {
  appendParam("playerId", playerId);
}

RequestRankData::RequestRankData(int rankType) : ServerCall(4, 11) {
  appendParam("rankType", rankType);
}

RequestOtherUserPlayerInfo::RequestOtherUserPlayerInfo(int userId) : ServerCall(4, 18) {
  appendParam("userId", userId);
}

RequestGetDailyReward::RequestGetDailyReward(int multiple) : ServerCall(4, 21) {
  // Turns the count of login days into a day from 1 to 30: 0 gives 1, 29 gives 30, and 30 starts
  // again at 1.
  appendParam("day", UserGlobalInfo::Instance().loginDays % kRewardDays + 1);
  // A multiple of 1 or less is not sent at all.
  if (multiple > 1) appendParam("multiple", multiple);
  appendParam("steam", GamePreferences::Instance().IsDesktop() ? 1 : 0);
}

RequestChangeClothId::RequestChangeClothId(bool isHome, const std::string& clothId)
    : ServerCall(4, 25) {
  appendParam("isHome", isHome ? 1 : 0);
  appendParam("clothId", clothId);
}

RequestChangeClothNumber::RequestChangeClothNumber(const OrderedMap<uint64_t, int>& data)
    : ServerCall(4, 26) {
  appendTable("numbers", ById(data));
}

RequestCreateTeam::RequestCreateTeam(const PlayerList& data) : ServerCall(4, 27) {
  Json players = Json::object();
  for (const SharedPlayer& player : data) {
    // Players are keyed by id, so the ids must differ: of two with the same id only the later
    // would be sent. The pointers must not be null.
    players[std::to_string(player->playerid())] = FounderOf(*player);
  }
  appendTable("playerData", players);
  // The formation comes from the global settings as they are when the request is built, not from
  // the caller.
  appendParam("formation", GlobalGameSettings::FormationSettings());
}

RequestChangePlayerName::RequestChangePlayerName(uint64_t playerId, const std::string& name)
    : ServerCall(4, 28) {
  appendParam("playerId", playerId);
  appendParam("newName", name);
}

RequestChangePlayerAbility::RequestChangePlayerAbility(const protobuf::SOCCER_PLAERR_INFO& player)
    : ServerCall(4, 29) {
  Json table = AttributesOf(player);
  table["hit"] = player.basehitting();
  table["satamina"] = player.basesatamina();
  table["talnet"] = player.talent();
  table["height"] = player.height();
  table["id"] = player.playerid();
  // This call's list drops the separators of empty ids at its end.
  std::string outfit = OutfitOf(player);
  while (outfit.ends_with(',')) outfit.pop_back();
  // Replaces the untrimmed list that AttributesOf has put in the table. "3,5,," becomes "3,5",
  // while "3,,5," keeps its inner gap as "3,,5"; a list of nothing but empty ids ends as empty
  // text.
  table["equip"] = outfit;
  appendTable("playerData", table);
}

RequestUpdateUserAttackPropLv::RequestUpdateUserAttackPropLv(int propType, bool downGrade)
    : ServerCall(4, 30) {
  appendParam("propType", propType);
  // Sent only when true; otherwise the parameter is absent, not 0.
  if (downGrade) appendParam("downGrade", 1);
}

void RequestCreatePlayer::processVexaException(const std::string& errCode,
                                               const std::string& errMsg) {
  // Handled like the same code in RequestSignMarketPlayer, since both calls add a player to the
  // squad.
  if (errCode == "10020") return OfferSquadPlace(errMsg);
  ServerCall::processVexaException(errCode, errMsg);
}

void RequestCreateTeam::processVexaException(const std::string& errCode,
                                             const std::string& errMsg) {
  // The common handling runs first and for every code, 10088 included; the step below comes on top
  // of it and does not replace it.
  ServerCall::processVexaException(errCode, errMsg);
  if (errCode == "10088" &&
      UserGlobalInfo::Instance().getNewbeeGuideProgress() == kGuideCreateTeam) {
    // Only a user whose tutorial stands at step 50 gets here. The main menu window is sent step
    // 51, so that a refused creation does not leave the tutorial stuck; the stored progress is not
    // changed here.
    ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::新手引导_主页返回按钮高亮,
                                       {kGuideReturnFromCreation});
  }
}

}  // namespace soccer
