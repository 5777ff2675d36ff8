/*
 * Fills the shared match state for a game against a bot. `EnterSides` selects the virtual network,
 * replaces both sides in `MainViewChoicePlayerDatas` and adds the opponent's prop levels;
 * `OpenLineup` does this first, so that the line-up page finds the sides in place.
 */
#include "ui/competitions/offline_match.h"

#include "foundation/windows/ui_manager.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"
#include "ui/toolkit/page_panel_base.h"

namespace soccer {
namespace {

protobuf::UserAttackPropLevel PackedPropLevels(int botId) {
  const auto& levels = ShopDatas::AllBotAttackPropInfoByIdDict();
  return levels.contains(botId) ? levels.at(botId) : protobuf::UserAttackPropLevel();
}

}  // namespace

void OfflineMatch::EnterSides() const {
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  const UserGlobalInfo& me = UserGlobalInfo::Instance();
  MainViewChoicePlayerDatas& sides = MainViewChoicePlayerDatas::Instance();
  sides.Clear();
  sides.listPlayerInfo.clear();
  // The second argument is true for the away side: with `isHome` true the user gets false and the
  // bot true. The third marks the bot.
  sides.addPlayer(me.str_myNick, !isHome, false, me.teamAbility, me.mainCourtLevel, me.myUserId,
                  "0", "0");
  sides.addPlayer(
      bot->name, isHome, true, botAbility.value_or(GameCommonTool::GetTeamAbility(*bot)),
      botCourtLevel.value_or(bot->courtLevel), botUserId.value_or(bot->userId), "0", "0");
  sides.SetOpponentTeamInfo(bot);
  sides.SetIsMeHome(isHome);
  // Looked up by the team's own id, even when `botUserId` replaces the id entered above.
  sides.SetOpponentAttackPropInfo(MakeShared<protobuf::UserAttackPropLevel>(
      propLevels ? *propLevels : PackedPropLevels(bot->userId)));
}

void OfflineMatch::OpenLineup(PagePanelBase& from, bool replacePage) const {
  EnterSides();
  from.ShowSubPageWithAnim(kLineupWindow, {}, {}, replacePage);
}

}  // namespace soccer
