// The line-up page: the squad, the props and the tutorial's steps.

#include "ui/lobby/lineup/lineup_page.h"

#include <fmt/ranges.h>

#include "engine/input/input.h"
#include "foundation/analytics.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/main_view_choice_player_datas.h"
#include "ui/lobby/lineup/ready_row.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shop/props/attack_prop_dialogs.h"
#include "ui/shop/props/attack_prop_slot.h"
#include "ui/team/cards/player_card.h"
#include "ui/team/create_team_page.h"
#include "ui/team/players/training_dialog.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// The getter and setter of one stored setting, so that code can go through the prop slots by
// index.
struct SavedProp {
  int (*get)();
  void (*set)(int);
};

// Entry i belongs to slot i of uIAttackPropItems. The lookups are not bounds-checked, so a further
// slot on the page needs a further entry here.
constexpr SavedProp kSavedProps[] = {
    {GlobalGameSettings::AttackPropSettings1, GlobalGameSettings::SetAttackPropSettings1},
    {GlobalGameSettings::AttackPropSettings2, GlobalGameSettings::SetAttackPropSettings2},
    {GlobalGameSettings::AttackPropSettings3, GlobalGameSettings::SetAttackPropSettings3},
    {GlobalGameSettings::AttackPropSettings4, GlobalGameSettings::SetAttackPropSettings4}};

// Counts every player the user owns, including those outside the line-up.
int SquadSize() { return static_cast<int>(UserGlobalInfo::Instance().myPlayerDict.size()); }
int PlayersNeeded() { return ConstValue::Instance().soccer_need_player_num; }

// Nobody can be released on the way to a match.
void ShowDetails(Vec3 from, TeamUIBase::Card card) {
  if (const auto dialog = DialogPopAbilityEnhanceItem::Show(from, card)) dialog->HideFireBtn();
}

}  // namespace

ENGINE_COMPONENT(MainViewChoicePlayer);

void MainViewChoicePlayer::DescribeFields(FieldList& fields) {
  TeamUIBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, goChoicePlayerForNormalMatch, goChoicePlayerForFREE_KICK,
                go_rootToggleFormation, rtParentLeadingPlayerForFreeKick, go_rootAttackProps,
                uIAttackPropItems, buttonEngry, btnTransferMarket, readyInfos, buttonReady,
                textReady, buttonInvite, btnChat, imgChatTip, objRoomId);
  fields.Method("VtqTip", [this] { VtqTip(); });
}

void MainViewChoicePlayer::OnStart() {
  ActiveAnimRoot();
  InitToggles();
  RegisterToggles();
  Init();
}

void MainViewChoicePlayer::Init() {
  SetFocus(buttonReady);
  const std::vector<std::string>& names = MainViewChoicePlayerDatas::Instance().nameList;
  VormDebug::Log("{} in the room: {}", names.size(), fmt::join(names, ", "));
  const protobuf::ENUM_MATCH_TYPE type = MatchDatas::Instance().matchType;
  // In training the user always takes the home side.
  if (type == protobuf::TRANNING) MainViewChoicePlayerDatas::Instance().SetIsMeHome(true);

  const bool free_kick = MatchDatas::IsFreeKickMatch();
  // Has to be set before anything asks for the formation's slots: GetCurrFormationTransform
  // chooses between the two boards by whether this object is active.
  goChoicePlayerForFREE_KICK->SetActive(free_kick);
  goChoicePlayerForNormalMatch->SetActive(!free_kick);
  go_rootToggleFormation->SetActive(!free_kick);
  BuildSquad(type);
  ListenForDrops();
  InitAttackProp();
  InitRoom();

  buttonEngry->on_click.Add(this, OfferEnergyDrink);
  btnTransferMarket->on_click.Add(this, [this] {
    GA_Manager::Event("ClickHire");
    ShowSubPageWithAnim(kTransferMarketWindow);
  });
  RefreshHireButton();
}

// Hiring is offered online while the squad is no larger than the number of places on the board.
// With 8 places, a squad of 8 still sees the button and one of 9 does not.
void MainViewChoicePlayer::RefreshHireButton() {
  SetShown(btnTransferMarket, SquadSize() <= std::ssize(GetCurrFormationTransform()) &&
                                  UserGlobalInfo::Instance().IsOnlineMode());
}

const TeamUIBase::Slots& MainViewChoicePlayer::GetCurrFormationTransform() const {
  return goChoicePlayerForFREE_KICK->Active() ? rtParentLeadingPlayerForFreeKick
                                              : TeamUIBase::GetCurrFormationTransform();
}

// Free kicks keep a line-up order of their own, read here and written by SaveOrder. Both must test
// the same condition, or one mode's order would overwrite the other's.
PlayerList MainViewChoicePlayer::Lineup() const {
  return MatchDatas::IsFreeKickMatch() ? UserGlobalInfo::Instance().myLineupOrderForFreeKick()
                                       : TeamUIBase::Lineup();
}

void MainViewChoicePlayer::SaveOrder() const {
  MatchDatas::IsFreeKickMatch()
      ? UserGlobalInfo::Instance().saveMyLindeUpOrderForFreeKick(allPlayerIds)
      : TeamUIBase::SaveOrder();
}

// Hands the match the first players of the current line-up, as many as it needs: from a line-up of
// 8 with 5 needed, the first 5 go. A shorter line-up is passed on as it is.
void MainViewChoicePlayer::GetMyTeamPlayerDatas() const {
  MatchDatas& match = MatchDatas::Instance();
  match.listMyLineUpPlayer = Lineup();
  if (std::ssize(match.listMyLineUpPlayer) > PlayersNeeded())
    match.listMyLineUpPlayer.resize(PlayersNeeded());
  // The ids are rebuilt from the list after it is cut, so both lists keep the same length and
  // order.
  match.listMyLineUpPlayerIds.clear();
  for (const SharedPlayer& player : match.listMyLineUpPlayer)
    match.listMyLineUpPlayerIds.push_back(player->playerid());
}

// Tells the user about the first obstacle and returns false. The size is tested before the keeper
// because front() needs a line-up with someone in it. The first place must hold a player whose own
// position is goalkeeper.
bool MainViewChoicePlayer::checkPlayerStateCanPlay() const {
  if (SquadSize() < PlayersNeeded()) {
    MessageBox::ShowMessageBox({"球员数量不足", std::to_string(PlayersNeeded())});
    return false;
  }
  if (Lineup().front()->position() != protobuf::GK) {
    MessageBox::ShowMessageBox("GK位置不对");
    return false;
  }
  return true;
}

void MainViewChoicePlayer::ReadyForOffline() {
  // The flag is set on the first call, so pressing again while the match loads does not start it
  // twice.
  if (!std::exchange(loading_, true)) MainViewChoicePlayerDatas::Instance().ReadyForOffline();
}

void MainViewChoicePlayer::OnCardTapped(Card card) {
  ShowDetails(card->button_Click->GetObject().Position(), card);
}

bool MainViewChoicePlayer::AcceptDrop(Ref<Object> dragged, Ref<Object> target) {
  // At the tutorial's bench step, a drop moves the guide on to the ready button. This happens
  // before the base class handles the drop and does not depend on its result.
  if (NewbeeGuide::GetNewbeeGuideProgress() ==
      Enum_GuideProgress::GUIDE_HOME_PAGE_CHOICE_PLAYER_BEANCH) {
    const Action<> ready = Bound(this, [this] {
      // The guide's window is removed first, and only then is the button pressed on the user's
      // behalf.
      SendToMainMenu(WndMessaeID::新手引导_删除引导窗口);
      buttonReady->Press();
    });
    SendToMainMenu(
        WndMessaeID::新手引导_非主页按钮高亮,
        {buttonReady->GetObject(), Enum_GuideProgress::GUIDE_HOME_PAGE_CHOICE_PLAYER_READY,
         Enum_TextPosType::LEFTDOWN, ready, false});
  }
  return TeamUIBase::AcceptDrop(dragged, target);
}

void MainViewChoicePlayer::InitAttackProp() {
  // Props need lottery mode and are never offered for free kicks. The slots are still filled below
  // when their root is hidden.
  go_rootAttackProps->SetActive(MatchDatas::Instance().isLotteryMode &&
                                !MatchDatas::IsFreeKickMatch());
  for (int i = 0; i < std::ssize(uIAttackPropItems); ++i) {
    const Ref<ElementAttackPropItemItem> slot = uIAttackPropItems[i];
    const int saved = kSavedProps[i].get();
    slot->SetPropIdAndAmount(saved, CarriedAmount(saved));
    // Set and not Add, because this method runs again whenever the page's animation completes, and
    // handlers would otherwise pile up on the button.
    slot->RowButton()->on_click.Set(this, [slot, i] {
      DialogPopChooseAttackPropItem::Show(slot->GetObject().Position())->SetCurrSelectIndex(i);
    });
  }
}

// Keeps a prop in one slot at most. With slots holding 7, 0, 3, 0, choosing 3 for the first gives
// 3, 0, 0, 0, as the third is emptied. Choosing 3 for the first once more empties that too.
void MainViewChoicePlayer::ChooseProp(int propId, int amount, int slot) {
  // Choosing what the slot shows takes it out again.
  const Ref<ElementAttackPropItemItem> target = uIAttackPropItems.at(slot);
  // Worked out before the loop, which overwrites what the slot shows. A slot whose amount is 0 is
  // not emptied by choosing its prop again; it takes the new amount.
  const int chosen = target->GetPropId() == propId && target->GetPropNum() > 0 ? 0 : propId;
  for (int i = 0; i < std::ssize(uIAttackPropItems); ++i) {
    // Passes over the slots that are neither the target nor holding the same prop.
    if (i != slot && uIAttackPropItems[i]->GetPropId() != propId) continue;
    const int id = i == slot ? chosen : 0;
    // Saved at once, so InitAttackProp finds the choice when it next reads the settings.
    kSavedProps[i].set(id);
    uIAttackPropItems[i]->SetPropIdAndAmount(id, amount);
  }
}

// Other windows and the room reach this page through here. Each message carries its values by
// position, so a sender must keep the order and types read below. Messages not listed go to the
// base class, and those handled return an empty result.
WindowArg MainViewChoicePlayer::OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) {
  switch (messageID) {
    case WndMessaeID::WndMessage_进入下一级页面:
      ShowSubPageWithAnim(message.Get<std::string>(0), {}, message[1]);
      break;
    case WndMessaeID::WndMessage_选择攻击道具:
      // The order is prop, amount, slot.
      ChooseProp(message.Get<int>(0), message.Get<int>(1), message.Get<int>(2));
      break;
    case WndMessaeID::WndMessage_刷新攻击道具数量:
      // Changes only the amount shown; the slots keep their props and the saved settings are not
      // touched.
      for (const Ref<ElementAttackPropItemItem>& slot : uIAttackPropItems) {
        if (slot->GetPropId() == message.Get<int>(0))
          slot->SetPropIdAndAmount(slot->GetPropId(), message.Get<int>(1));
      }
      break;
    case WndMessaeID::选择登场球员界面_刷新所有玩家名字:
      UpdateAllUserName();
      break;
    case WndMessaeID::选择登场球员界面_玩家进入:
      UpdateUserEnter(message.Get<protobuf::RoomPlayerInfoProtoc>(0));
      break;
    case WndMessaeID::选择登场球员界面_玩家退出:
      UpdateUserExist(message.Get<std::string>(0));
      break;
    case WndMessaeID::选择登场球员界面_玩家准备:
      UpdateUserReady(message.Get<std::string>(0));
      break;
    case WndMessaeID::选择登场球员界面_玩家取消准备:
      UpdateUserCancelReady(message.Get<std::string>(0));
      break;
    case WndMessaeID::选择登场球员界面_获得登场球员:
      // The line-up is collected at the moment it is asked for, so changes made on the page until
      // then are included.
      GetMyTeamPlayerDatas();
      break;
    case WndMessaeID::选择登场球员界面_电脑球员: {
      MainViewChoicePlayerDatas& sides = MainViewChoicePlayerDatas::Instance();
      sides.SetOpponentTeamInfo(message.Get<Shared<UserTeamInfo>>(0));
      sides.SetIsMeHome(message.Get<bool>(1));
      sides.SetOpponentAttackPropInfo(message.Get<Shared<protobuf::UserAttackPropLevel>>(2));
      break;
    }
    case WndMessaeID::选择登场球员界面_房间聊天:
      TakeRoomChat(message[0]);
      break;
    default:
      return TeamUIBase::OnWindowMessage(messageID, message);
  }
  return {};
}

void MainViewChoicePlayer::OnSelect() { DefaultSelect(buttonReady); }

// Opens the details of the selected card for the Q key or either of the joystick's paging buttons.
// It does nothing when no card is selected.
void MainViewChoicePlayer::OnClickQE() {
  if (!engine::Input::Instance().Pressed(engine::Key::Q) &&
      !CrossPlatformJoyStick::GetButtonDownPrePage() &&
      !CrossPlatformJoyStick::GetButtonDownNextPage())
    return;
  PlayToogleSound();
  if (const Card card = SelectedCard()) ShowDetails(kZero, card);
}

void MainViewChoicePlayer::OnAnimComplete() {
  // This also runs on coming back from the market, the shop or team creation.
  if (std::ssize(allPlayerIds) != SquadSize()) BuildSquad(MatchDatas::Instance().matchType);
  // The squad, the carried amounts and the settings may have changed while a sub-page was open, so
  // the button and the slots are worked out afresh.
  RefreshHireButton();
  InitAttackProp();
  ListenForDrops();

  ShowTutorialStep();
  // With enough players there is nothing more to do. Otherwise a message names the number needed,
  // and its button event leads to team creation.
  if (SquadSize() >= PlayersNeeded()) return;
  MessageBox::ShowMessageBox({"球员不足前往创建", std::to_string(PlayersNeeded())})
      ->SetContentAlignment(engine::Align::kLeft)
      ->SetButtonEvent(1, Bound(this, [this] { ShowSubPageWithAnim(MainViewCreateTeam::kKey); }));
}

// Acts only at two steps of the guide; at others the page opens without a hint. The free-kick step
// also requires a free-kick match, so it waits if the user enters another mode first.
void MainViewChoicePlayer::ShowTutorialStep() {
  const Enum_GuideProgress step = NewbeeGuide::GetNewbeeGuideProgress();
  if (step == Enum_GuideProgress::GUIDE_HOME_PAGE_点击开始任意球比赛 &&
      MatchDatas::IsFreeKickMatch()) {
    ExplainFreeKickRole(0);
  } else if (step == Enum_GuideProgress::GUIDE_HOME_PAGE_点击第一个球队) {
    // Progress moves on before the hint appears, so coming back to this page does not repeat the
    // step.
    NewbeeGuide::SetNewbeeGuideProgress(Enum_GuideProgress::GUIDE_HOME_PAGE_点击准备);
    PointAtReady("GUIDE_HOME_PAGE_点击准备");
  }
}

// Explains one group of players at a time, each confirmation calling this again with the next
// index: 0, 1 and 2 show the three groups, and 3 ends the tour at the ready button. Progress is
// stored only at that end, so a tour broken off starts again from the keeper.
void MainViewChoicePlayer::ExplainFreeKickRole(size_t role) {
  constexpr std::pair<const char*, const char*> kRoles[] = {{"GK", "守门员位置描述"},
                                                            {"PlayerWall", "人墙球员位置描述"},
                                                            {"KickPlayer", "主罚球员位置描述"}};
  if (role == std::size(kRoles)) {
    NewbeeGuide::SetNewbeeGuideProgress(Enum_GuideProgress::GUIDE_HOME_PAGE_点击准备玩任意球);
    return PointAtReady("GUIDE_HOME_PAGE_点击准备玩任意球");
  }
  const auto [group, tip] = kRoles[role];
  // The names in kRoles are looked up as children of the free-kick board, so they must match its
  // objects.
  NewbeeGuide::Show()->HightlightAreaAndDesc(
      goChoicePlayerForFREE_KICK->Find(group), tip, Enum_TextPosType::DOWN, false,
      Bound(this, [this, role] { ExplainFreeKickRole(role + 1); }));
}

// The Steam guide keeps its own progress, apart from the one used in ShowTutorialStep. It advances
// when the user follows the hint, not when the hint is shown.
void MainViewChoicePlayer::OnSteamNewbeeGuide() {
  if (NewbeeGuide::GetNewbeeGuideProgressForSteam() !=
      Enum_GuideProgressForSteam::CHOICE_PLAYER_READY)
    return;
  PointAtReady("GUIDE_HOME_PAGE_CHOICE_PLAYER_READY", [] {
    NewbeeGuide::SetNewbeeGuideProgressForsteam(
        Enum_GuideProgressForSteam::START_FIRST_CAREER_MATCH);
  });
}

// Highlights the ready button and presses it for the user once the hint is followed. The optional
// action runs before that press, so progress is already stored when the button's handlers start.
void MainViewChoicePlayer::PointAtReady(const std::string& tip, Action<> first) {
  NewbeeGuide::Show()->HightlightAreaAndDesc(buttonReady->GetObject(), tip, Enum_TextPosType::UP,
                                             true, Bound(this, [this, first] {
                                               Call(first);
                                               buttonReady->Press();
                                             }));
}

}  // namespace soccer
