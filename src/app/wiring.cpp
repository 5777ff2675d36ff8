/*
 * Fills hooks and static callbacks of lower layers with functions from higher ones, so that the
 * lower code can open dialogs, send requests or ask about the match without including them.
 * WireLayers does all of it: it installs a GameHost for the game data and assigns the other hooks
 * one by one. The lambdas capture nothing and look up their match, window or singleton when they
 * are called, so none of these is held from the time of wiring.
 */
#include "app/wiring.h"

#include "actors/hud/hud_player_cursor.h"
#include "app/game_launch.h"
#include "devscenes/match_tools.h"
#include "foundation/windows/ui_manager.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/game_data_host.h"
#include "match/game_data_statistics.h"
#include "match/match_hooks.h"
#include "match/match_manager.h"
#include "net/global_game_manager.h"
#include "net/servercalls/game_url.h"
#include "net/servercalls/match_calls.h"
#include "net/servercalls/shop_calls.h"
#include "net/servercalls/team_calls.h"
#include "ui/competitions/career/main_view_career.h"
#include "ui/competitions/replays/download_dialog.h"
#include "ui/competitions/versus/versus_dialogs.h"
#include "ui/lobby/online/main_view_online_play_datas.h"
#include "ui/match/game_ui_match_game.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shop/store/silver_exchange.h"
#include "ui/team/dialogs/drink_dialog.h"
#include "ui/toolkit/notices.h"
#include "ui/toolkit/toolkit_hooks.h"

namespace soccer {
namespace {

class GameHost final : public GameDataHost {
 public:
  void SetSessionId(const std::string& id) override { *HttpRequestBase::CURR_SESSION_ID = id; }

  void ShowNotice(const std::string& text, float seconds) override {
    DialogPopRightTopNoticeItem::ShowPopNoticeWithContent(text, seconds);
  }

  bool IsReplayRunning() override {
    // Outside a match this may be empty, which counts as no replay.
    const Ref<MatchManager> match = MatchManager::Existing();
    return match && match->recordReplayManager.IsReplayGame;
  }

  void CountPropUse(uint64_t recordId) override {
    GameDataStatistics::Instance().IncrementPropUseCount(recordId);
  }

  void RequestUseProp(uint64_t recordId, Action<> onSuccess) override {
    // The qualifier is needed: within the class the bare name finds this method, which hides the
    // free one.
    soccer::RequestUseProp(recordId, 1).doRequest(std::move(onSuccess));
  }

  void RequestBots(int teamAbility, int count, Action<const std::string&> onBytes) override {
    // The request is built only for its address. The dialog does the download and is handed
    // `onBytes` for the result.
    DialogPopDownloadFileItem::Show(RequestGetOnlineBots(teamAbility, count).GetDownloadUrl(),
                                    std::move(onBytes));
  }
};

}  // namespace

void WireLayers() {
  MatchHooks::Instance().isLastCareerBattle = [] { return *MainViewCareer::IS_LAST_BATTLE; };
  GameDataHost::Install(std::make_unique<GameHost>());
  ServerCallHooks::Instance().openDrinkShop = [] { DialogPopDrinkItem::ShowPopDrink(); };
  // Replaces the whole object, so a hook that is not named here falls back to its default.
  // Anything set on it earlier is lost.
  ToolkitHooks::Instance() = {
      .is_online_match = [] { return MatchManager::Existing() && MatchManager::IsOnlineGame(); },
      .fetch_user =
          [](int userId, Action<const protobuf::PlayerInfoProtoc&> onReply) {
            RequestOtherUserPlayerInfo(userId).doRequest(std::move(onReply));
          }};
  *HUDPlayerCursor::showPowerBarGuide = [](Ref<Object> powerBar) {
    NewbeeGuide::Show()->changeHightlightArea(powerBar, Enum_GuideProgress::GUIDE_GAME_SHOOT_POWER,
                                              Enum_TextPosType::NOTACTIVE, [] {});
  };
  *HUDPlayerCursor::panelsOnScreen = [] {
    const auto screen = ZOR_UIManager::FindWindow(kMatchWindow).As<GameUIMatchGame>();
    // Without a match window the list is empty, so the caller needs no test of its own.
    return screen ? screen->PanelsOnScreen() : std::vector<engine::Rect>{};
  };
  MatchHooks::Instance().showVersus = [](bool isFreeKick) -> Ref<WndBase> {
    const auto dialog =
        isFreeKick ? DialogPopTeamVSFreeKickItem::Show() : DialogPopTeamVSItem::Show();
    // Both kinds are filled in here and returned as their common base, so the match code need not
    // know which one it got.
    dialog->InitUI();
    return dialog;
  };
  *GameUIMatchGame::loadDeveloperSettings = TestplayerSettings::LoadSetting;
  ServerCallHooks::Instance().openSilverExchange = [] { DialogPopBuySilverCoinsItem::Show(); };
  GlobalGameManager::Instance().startMatchmaking = [](int minUsers, int maxUsers,
                                                      Ref<NetWorkBase> network, int) {
    MainViewOnlinePlayDatas::Instance().RegistEvent(minUsers, maxUsers, network);
  };
  // GameURL is asked at each call, so a server chosen after the wiring still counts.
  LaunchPlan::Instance().download_prefix = [] { return GameURL::Instance().GetCDN(); };
}

}  // namespace soccer
