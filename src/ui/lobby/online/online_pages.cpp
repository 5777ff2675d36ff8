/*
 * Connects the buttons of the two online pages to the ways into a match, through one shared table
 * of slots. Most modes go on to `QuickMatch`, while the room list and the tutorial's duel set
 * their own back end here before their page opens. During the tutorial, each page highlights the
 * duel's button once its animation is complete. Both pages also answer a change of network line by
 * renewing the label and dropping the connection.
 */
#include "ui/lobby/online/online_pages.h"

#include "foundation/analytics.h"
#include "foundation/game_preferences.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/ratings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "match/game_data_statistics.h"
#include "match/main_view_choice_player_datas.h"
#include "net/backends/net_work_realtime.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"
#include "ui/lobby/online/line_dialogs.h"
#include "ui/lobby/online/matching_dialogs.h"
#include "ui/lobby/quick_match.h"
#include "ui/lobby/rooms/room_list.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/menu_actions.h"
#include "ui/shell/page_keys.h"
#include "ui/shop/shop_keys.h"
#include "ui/toolkit/notices.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Buttons = std::vector<Ref<Button>>;

// The duel is highlighted just for a user whose guide stands at the first step; the second is the
// step of the highlight itself.
constexpr auto kStepBeforeDuel = Enum_GuideProgress::GUIDE_HOME_PAGE_点击在线模式;
constexpr auto kDuelStep = Enum_GuideProgress::GUIDE_HOME_PAGE_点击任意球匹配;

// Null for a slot past the end of a short list as well as for one that the template left empty.
Ref<Button> At(const Buttons& buttons, size_t slot) {
  return slot < buttons.size() ? buttons[slot] : nullptr;
}

// A missing button is skipped, so the same table can serve templates with different buttons.
void Wire(const Buttons& buttons, size_t slot, Action<> action) {
  if (const Ref<Button> button = At(buttons, slot)) button->on_click.Add(button, std::move(action));
}

// The login is checked at each click, not when the page is wired, so a user who logs in later
// needs no new wiring.
Action<> WithLogin(Action<> action) {
  return [action] {
    if (RequireLogin()) action();
  };
}

// `Dialog` must have both a create and a join button. The actions are captured by value because
// they run long after this returns: a click on the page opens the dialog, and a click in the
// dialog runs one of them.
template <class Dialog>
Action<> OfferLink(Action<> create, Action<> join) {
  return [=] {
    const Ref<Dialog> dialog = Dialog::Show();
    dialog->CloseAndRun(dialog->btnCreate, create);
    dialog->CloseAndRun(dialog->btnJoin, join);
  };
}

// Desktops have no radio; developers get a simulated one.
bool OffersBluetooth() {
  return !IsDesktopEdition() || !GamePreferences::Instance().isReleaseVersion;
}

void RoomList() {
  // Sent while the earlier back end is still the current one. The room list then opens with the
  // realtime one already in place.
  SendToMainMenu(WndMessaeID::WndMessage_主页匹配停止);
  GlobalGameManager::SetCurrentGameNetWork(NetWorkRealtime::Instance());
  OpenFromFrontPage(MainViewRoomList::kKey);
}

void LeaveRoom() {
  // Without a back end there is nobody to tell, but the statistics and the line-up are still
  // cleared, so that they do not carry over into the next match.
  if (const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame)
    network->SendLeaveRoomRequest();
  GameDataStatistics::Instance() = {};
  MainViewChoicePlayerDatas::Drop();
}

// The tutorial's duel is against the computer.
void GotoLocalFREE_KICK() {
  // The opponent is fixed: the bot team with id 1, which the shop data must hold by now.
  const Shared<UserTeamInfo> bots = ShopDatas::AllBotPlayerByIdDict().at(1);
  MatchDatas::SetMatchType(protobuf::FREE_KICK);
  MatchDatas::SetMatchIsLotteryMode(false);
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  const UserGlobalInfo& user = UserGlobalInfo::Instance();
  MainViewChoicePlayerDatas& lineup = MainViewChoicePlayerDatas::Instance();
  // Cleared first, so that the line-up holds just the user and the bot, in that order.
  lineup.Clear();
  lineup.addPlayer(user.str_myNick, false, false, user.teamAbility, user.mainCourtLevel,
                   user.myUserId, "0", "0");
  lineup.addPlayer(bots->name, true, true, GameCommonTool::GetTeamAbility(*bots), bots->courtLevel,
                   bots->userId, "0", "0");
  lineup.SetOpponentTeamInfo(bots);
  OpenFromFrontPage(PageKeys::kFreeKickStart);
}

void WireModes(Ref<PagePanelBase> page, const Buttons& buttons) {
  using namespace QuickMatch;
  Wire(buttons, OnlineSlot::kQuickGame, WithLogin([page] { OfferQuickGame(page); }));
  Wire(buttons, OnlineSlot::kFreeKickDuel, WithLogin(OfferFreeKickDuel));
  Wire(buttons, OnlineSlot::kRooms, WithLogin(RoomList));
  // From here on the slots are wired without the login check that the modes above have.
  Wire(buttons, OnlineSlot::kServer, [] { DialogPopSelectServerItem::ShowPopSelectServer(); });
  Wire(buttons, OnlineSlot::kLocalWireless,
       OfferLink<DialogPopWirelessBattleItem>(LocalCreateGame, LocalJoinGame));
  Wire(buttons, OnlineSlot::kLocalJoin, LocalJoinGame);
  // Both slots get the same action and the same visibility, so a template may use either.
  for (const size_t slot : {OnlineSlot::kBluetooth, OnlineSlot::kSecondBluetooth}) {
    Wire(buttons, slot,
         OfferLink<DialogPopBluetoothBattleItem>(BluetoothCreateGame, BluetoothJoinGame));
    SetShown(At(buttons, slot), OffersBluetooth());
  }
}

void DescribeSharedMethods(FieldList& fields) {
  fields.Method("LeaveRoom", LeaveRoom);
  fields.Method("OnClickNotice", [] { DialogPopNoticeBoardItem::Show(); });
}

void reFreshNetworkOperator(Ref<Text> text) {
  // The setting's value is the index, so the names must keep the order of the enum, and a new
  // operator needs a name here. Value 1, for example, picks the second name.
  constexpr const char* kLineNames[] = {"自动", "电信", "联通", "蜂窝网络"};
  const char* name = kLineNames[static_cast<int>(GlobalGameSettings::NetworkOperator())];
  // The line's name is a text key too, and is translated before it goes into the translated label.
  text->SetText(Localization::Format("当前线路", Localization::GetText(name)));
}

// The next connection takes the new line.
void OnLineChanged(Ref<Text> text) {
  reFreshNetworkOperator(text);
  if (const Ref<NetWorkBase> network = GlobalGameManager::Instance().NetForGame)
    network->Disconnect();
}

}  // namespace

ENGINE_COMPONENT(MainViewOnlinePlay);

void MainViewOnlinePlay::DescribeFields(FieldList& fields) {
  MainViewDragPagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttons, textVtq, textXl);
  DescribeSharedMethods(fields);
  fields.Method("OnClickCorps", [this] { OnClickCorps(); });
}

void MainViewOnlinePlay::RegistButton() {
  WireModes(this, buttons);
  Wire(buttons, OnlineSlot::kRanking, Bound(this, &MainViewOnlinePlay::GotoMATCH_DATA_RANK));
  Wire(buttons, OnlineSlot::kPlatform, [] {
    const auto dialog = DialogPopGameCenterBattleItem::Show();
    dialog->CloseAndRun(dialog->btnMatching, QuickMatch::QuickGameCenter);
  });
  Wire(buttons, OnlineSlot::kPlatformOfFour, QuickMatch::QuickGameCenter2V2);
  textVtq->SetText(std::to_string(UserGlobalInfo::Instance().vtq));
  reFreshNetworkOperator(textXl);
}

void MainViewOnlinePlay::GotoMATCH_DATA_RANK() {
  if (!RequireLogin()) return;
  GA_Manager::Event("ClickRankButton");
  OpenFromFrontPage(PageKeys::kRankings);
}

void MainViewOnlinePlay::OnClickCorps() {
  if (!RequireLogin()) return;
  // An id of 0 means that the user has no club, so the list of clubs opens instead.
  OpenFromFrontPage(UserGlobalInfo::Instance().corpsId > 0 ? PageKeys::kMyClub
                                                           : PageKeys::kClubList);
}

void MainViewOnlinePlay::OnAnimComplete() {
  // Runs once the page has stopped moving, so the highlight meets the button at its final place.
  if (NewbeeGuide::GetNewbeeGuideProgress() != kStepBeforeDuel) return;
  SendToMainMenu(WndMessaeID::新手引导_非主页按钮高亮,
                 {At(buttons, OnlineSlot::kFreeKickDuel), kDuelStep, Enum_TextPosType::UP, [] {
                    // The guide's window goes before the duel's page opens, so that it does not
                    // stay on top of it.
                    SendToMainMenu(WndMessaeID::新手引导_删除引导窗口);
                    GotoLocalFREE_KICK();
                  }});
}

WindowArg MainViewOnlinePlay::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  if (messageID == WndMessaeID::WndMessage_在线游玩更换线路) OnLineChanged(textXl);
  return {};
}

ENGINE_COMPONENT(MainView2OnlinePlay);

void MainView2OnlinePlay::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttons, textXl);
  DescribeSharedMethods(fields);
}

// The tab's `RegistButton` overrides one of its base class; this page's does not, so it must be
// called here.
void MainView2OnlinePlay::OnStart() { RegistButton(); }

void MainView2OnlinePlay::RegistButton() {
  WireModes(this, buttons);
  reFreshNetworkOperator(textXl);
}

void MainView2OnlinePlay::OnAnimComplete() {
  if (NewbeeGuide::GetNewbeeGuideProgress() != kStepBeforeDuel) return;
  // The step moves on before the highlight shows. If the animation completes again, the check
  // above returns and no second guide appears.
  NewbeeGuide::SetNewbeeGuideProgress(kDuelStep);
  // Needs the duel's button, so a template used during the tutorial must fill that slot.
  NewbeeGuide::Show()->HightlightAreaAndDesc(At(buttons, OnlineSlot::kFreeKickDuel)->GetObject(),
                                             "GUIDE_HOME_PAGE_点击任意球匹配",
                                             Enum_TextPosType::DOWN, true, GotoLocalFREE_KICK);
}

WindowArg MainView2OnlinePlay::OnWindowMessage(WndMessaeID messageID, const WindowArgs&) {
  if (messageID == WndMessaeID::WndMessage_在线游玩更换线路) OnLineChanged(textXl);
  return {};
}

}  // namespace soccer
