/*
 * Draws a squad of random players, shows them as cards and sends them to the server once the user
 * accepts. A draw clears listInfo and the old cards, builds new records with the help of the
 * shared CreatePlayerUIData, and then adds the cards from that list. Create sends the same list,
 * so what is shown is what is requested. The reply fills the profile with the server's own
 * records, and Leave chooses where the user goes next.
 */
#include "ui/team/create_team_page.h"

#include "foundation/analytics.h"
#include "foundation/tools/scene_objects.h"
#include "gamedata/create_player_ui_data.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/team_calls.h"
#include "proto/squad.pb.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

// Uses the shared look as scratch space: the next call overwrites it, so everything needed is
// copied into the record before returning.
SharedPlayer DrawPlayer(int index, const std::string& name, int rating) {
  const protobuf::Enum_PLAYER_POSITION position =
      CreatePlayerUIData::TeamFormationSet[protobuf::FM_2_1_2].at(index);
  const auto player = MakeShared<protobuf::SOCCER_PLAERR_INFO>();
  player->set_playerid(index);  // until the server gives him a real one
  player->set_sex(1);
  player->set_position(position);
  player->set_stamina(ToInt(ConstValue::Instance().maxStamina));
  // Index 0 wears number 1, and the others draw from bands of ten, so index 3 starts at 30.
  player->set_playernumber(index == 0 ? 1 : GameRandom().Range(10 * index, 10 * index + 10));
  player->set_nickname(name);
  player->set_teamability(rating);

  CreatePlayerUIData& look = CreatePlayerUIData::Instance();
  look.RandomIndex();
  // Set after the random draw, so that the formation's position is the one the look ends up with.
  look.SetPlayerPos(position);
  player->set_skincolor(look.skinColor);
  for (const std::string& item : look.GetAllBodyEquipPropID())
    player->add_list_defaultequipment(item);
  return player;
}

}  // namespace

ENGINE_COMPONENT(MainViewCreateTeam);

void MainViewCreateTeam::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, tranformPlayers, btnRandom, btnCreate, btns);
}

void MainViewCreateTeam::OnCreate() {
  PagePanelBase::OnCreate();
  // DrawPlayer picks from these lists, so they have to be ready before the first Draw. The male
  // lists go with the sex that it gives each player.
  CreatePlayerUIData::Instance().InitList(true);
  btnRandom->on_click.Add(this, &MainViewCreateTeam::Draw);
  btnCreate->on_click.Add(this, &MainViewCreateTeam::Create);
}

void MainViewCreateTeam::OnSelect() { DefaultSelect(btnCreate); }

void MainViewCreateTeam::OnAnimComplete() {
  // Comes before the guide check, so a user outside the guide gets a first squad too.
  Draw();
  if (NewbeeGuide::GetNewbeeGuideProgress() != Enum_GuideProgress::GUIDE_HOME_PAGE_CREATE_PLAYER)
    return;
  const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
  guide->mountToTempGo(btns);
  const Action<> create = Bound(this, [this, guide] {
    // The button group mounted on the guide is handed back before the guide window is told to go,
    // and the button is pressed last. The guide may already have gone by then, hence the test.
    if (guide) guide->reductionTempGo();
    SendToMainMenu(WndMessaeID::新手引导_删除引导窗口);
    btnCreate->Press();
  });
  SendToMainMenu(WndMessaeID::新手引导_非主页按钮高亮,
                 {btnCreate->GetObject(), Enum_GuideProgress::GUIDE_CREATE_PLAYER_CREATE,
                  Enum_TextPosType::UP, create, true});
}

void MainViewCreateTeam::OnSteamNewbeeGuide() {
  const Enum_GuideProgressForSteam step = NewbeeGuide::GetNewbeeGuideProgressForSteam();
  VormDebug::Log("OnSteamNewbeeGuide:{}", EnumName(step));
  if (step != Enum_GuideProgressForSteam::CONFIRM_CREATE_TEAM) return;
  // Pressing the real button sends the guide's confirmation down the same path as an ordinary
  // click, to Create.
  NewbeeGuide::Show()->HightlightAreaAndDesc(btns, "GUIDE_CREATE_PLAYER_CREATE",
                                             Enum_TextPosType::UP, false,
                                             Bound(this, [this] { btnCreate->Press(); }));
}

void MainViewCreateTeam::Draw() {
  const Ref<MessageBox> indicator = MessageBox::ShowIndicate();
  RandPlayers();
  // The indicator stays up while the cards are being built and is taken down by the last step. It
  // is tested because it may have been closed in the meantime.
  CreateNextOne(0, [indicator] {
    if (indicator) indicator->DestroyWindow();
  });
}

void MainViewCreateTeam::RandPlayers() {
  // The old cards have to go at once, because the new ones are added under the same parent.
  engine::DestroyChildrenNow(tranformPlayers);
  listInfo.clear();
  GlobalGameSettings::SetFormationSettings(protobuf::FM_2_1_2);
  std::vector<PlayerName> names = ShopDatas::ListPlayerName();
  CommonTool::Shuffle(names);
  std::array ratings =
      CreatePlayerUIData::AbilitysConfigFor(ConstValue::Instance().teamInitialAbility);
  // Names and ratings are shuffled separately and then read by index, so no entry is used twice
  // and a high rating can fall to any position. Both lists need at least soccer_need_player_num
  // entries, or at() throws below.
  CommonTool::Shuffle(ratings);
  for (int i = 0; i < ConstValue::Instance().soccer_need_player_num; ++i)
    listInfo.push_back(DrawPlayer(i, names.at(i).name, ratings.at(i)));
}

void MainViewCreateTeam::CreateNextOne(int currentIndex, Action<> onSuccess) {
  // Builds the card for one index and passes `next` on as the card's own callback, which lets
  // BuildCardsInTurn go on to the following player. The rating shown is the one drawn for the
  // record.
  const auto build = [this](int index, Action<> next) {
    const SharedPlayer& player = listInfo.at(index);
    MainViewUIShowPlayerInfo::CreateNewPlayerInfo(false, player, tranformPlayers, std::move(next))
        ->SetTextAbility(player->teamability());
  };
  BuildCardsInTurn(this, currentIndex, static_cast<int>(listInfo.size()), build,
                   std::move(onSuccess));
}

void MainViewCreateTeam::Create() {
  RequestCreateTeam(listInfo).doRequest([page = Ref(this)](const protobuf::AddTeam& reply) {
    // TakeSquad is static and works without the page, so the squad reaches the profile even if the
    // user has left.
    TakeSquad(reply);
    if (page) page->Leave();
  });
}

void MainViewCreateTeam::TakeSquad(const protobuf::AddTeam& reply) {
  GA_Manager::Event("CreatePlayer");
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  std::vector<uint64_t> order;  // the reply lists the keeper last
  for (const protobuf::SOCCER_PLAERR_INFO& player : reply.players()) {
    profile.addPlayer(player);
    // Each id goes in front of the earlier ones, so a reply listing 11, 12, 13 gives the order 13,
    // 12, 11, with the keeper first.
    order.insert(order.begin(), player.playerid());
  }
  // Saved only after the loop, when every player in the line-up has been added to the profile.
  profile.saveMyLindeUpOrder(order);
  profile.SetTeamAbility(reply.teamability());
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_主页刷新球队总评);
  for (const protobuf::MyAchievement& achievement : reply.achievelist())
    profile.updateAchievement(achievement);
  MessageBox::ShowMessageBoxWithoutButton("10012", 1.5f);
  ZOR_UIManager::SendMessageToWindow(kMyTeamWindow, WndMessaeID::WndMessage_我的球队创建刷新新球员,
                                     {reply.players_size()});
}

// The first case that fits decides. The desktop edition drops any guide and goes back. A user in
// the guide stays here with the back button highlighted. Otherwise the page goes back if the team
// page is on top of the window stack, and opens that page if it is not.
void MainViewCreateTeam::Leave() {
  if (IsDesktopEdition()) {
    if (const Ref<NewbeeGuide> guide = NewbeeGuide::Existing()) guide->DestoryItSelfNow();
    ReturnToLastPage();
  } else if (NewbeeGuide::GetNewbeeGuideProgress() ==
             Enum_GuideProgress::GUIDE_CREATE_PLAYER_CREATE) {
    SendToMainMenu(WndMessaeID::新手引导_主页返回按钮高亮,
                   {Enum_GuideProgress::GUIDE_CREATE_PLAYER_RETURN});
  } else if (const auto& pages = ZOR_UIManager::Instance().wndStack;
             !pages.empty() && pages.back().key == kMyTeamWindow) {
    ReturnToLastPage();
  } else {
    // In this page's place: coming back to it would only draw a second squad.
    ShowSubPageWithAnim(kMyTeamWindow, {}, {}, true);
  }
}

}  // namespace soccer
