/*
 * Sets up the tutorial match, in which the user plays a lent bot team against another bot team.
 * GotoNewbeeFirstMatch chooses the network and match type, enters both sides in the shared lineup,
 * names the user as master client and then has the match's resources prepared. FieldLentTeam
 * dresses the lent squad in the user's name, icon and id, and records its players in MatchDatas.
 */
#include "ui/shell/start/tutorial_match.h"

#include "foundation/game_preferences.h"
#include "foundation/record_json.h"
#include "foundation/vorm_debug.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"

namespace soccer {
namespace {

// Both numbers are keys of the bot table and are looked up with at(), so the shop data must
// already hold them.
constexpr int kLentTeam = 41;
constexpr int kOpponentTeam = 1;
constexpr int kAllCelebrations = 63;

Shared<UserTeamInfo> FieldLentTeam(const UserTeamInfo& lent) {
  MatchDatas& match = MatchDatas::Instance();
  match.listMyLineUpPlayer = lent.players;
  // Emptied first, or a second tutorial would add its ids to the old ones. The ids follow the
  // order of the players.
  match.listMyLineUpPlayerIds.clear();
  for (const SharedPlayer& player : lent.players) {
    player->set_celebrateskill(kAllCelebrations);
    match.listMyLineUpPlayerIds.push_back(player->playerid());
  }

  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  // A new team is filled, so the one in the bot table keeps its own name, icon and id.
  const auto team = MakeShared<UserTeamInfo>();
  team->isRedTeam = false;
  team->players = lent.players;
  team->icon = user.myTeamIcon;
  team->iconFrame = user.myTeamIconFrame;
  team->name = user.str_myNick;
  team->userId = user.myUserId;
  team->awayGameClothId = lent.awayGameClothId;
  team->homeGameClothId = lent.homeGameClothId;
  team->teamFormation = lent.teamFormation;
  return team;
}

}  // namespace

void GameCommonTool::GotoNewbeeFirstMatch() {
  const Shared<UserTeamInfo> lent = ShopDatas::AllBotPlayerByIdDict().at(kLentTeam);
  const Shared<UserTeamInfo> bots = ShopDatas::AllBotPlayerByIdDict().at(kOpponentTeam);
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  MatchDatas::SetMatchType(protobuf::CHALLENGE);
  MatchDatas::SetMatchIsLotteryMode(true);

  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  MainViewChoicePlayerDatas& lineup = MainViewChoicePlayerDatas::Instance();
  // The ability is the lent team's, since that squad takes the field and not the user's own.
  lineup.addPlayer(user.str_myNick, false, false, GetTeamAbility(*lent), user.mainCourtLevel,
                   user.myUserId, "0", "0");
  lineup.SetIsMeHome(true);
  lineup.addPlayer(bots->name, true, true, GetTeamAbility(*bots), bots->courtLevel, bots->userId,
                   "0", "0");
  lineup.AddUserPlayerInfo(FieldLentTeam(*lent));

  MatchManager& director = MatchManager::Instance();
  director.SetMatchState(ENUM_MATCH_STATE::match_not_start);
  const Shared<UserTeamInfo> opponent =
      ShopDatas::GetBotPlayer(kOpponentTeam, ConstValue::Instance().soccer_need_player_num);
  opponent->deskId = 2;
  // The opposite of what FieldLentTeam sets for the user's side.
  opponent->isRedTeam = true;
  if (!GamePreferences::Instance().isReleaseVersion) {
    VormDebug::Log("{}", VormDebug::RecordJson(opponent->ToRecord()));
  }
  lineup.AddUserPlayerInfo(opponent);
  director.SetMasterClientUserID(user.myUserId);
  lineup.SetOpponentTeamInfo(bots);
  // Comes last, once both teams, the home side and the master client are set.
  lineup.InitGameResource();
}

}  // namespace soccer
