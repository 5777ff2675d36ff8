/*
 * Runs the page of the user's own squad: its menu buttons, the player cards with their drag and
 * drop, and a tour of the controls. `OnStart` wires the buttons and builds the squad, and
 * `OnCardCreated` completes a card once it is in its slot. Later changes arrive as messages in
 * `OnWindowMessage`, which adds, removes or refreshes cards. Directional focus links tie
 * `btnUpgrateCourt` to the cards in two of the slots, so whatever moves cards between slots has to
 * renew them.
 */
#include "ui/team/my_team_page.h"

#include "engine/input/input.h"
#include "foundation/analytics.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "ui/match/tutorial/newbee_guide.h"
#include "ui/shell/page_keys.h"
#include "ui/shop/shop_keys.h"
#include "ui/team/dialogs/home_ground_dialog.h"
#include "ui/team/formation/formation_drag.h"
#include "ui/team/players/my_player_dialog.h"
#include "ui/team/players/player_actions.h"
#include "ui/team/players/training_dialog.h"
#include "ui/team/shirt_numbers_page.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr float kBuildingTimeout = 15;

int SquadSize() { return static_cast<int>(UserGlobalInfo::Instance().userTeamInfo.players.size()); }

// A finger's breadth, in the card's units: the card's menu dot is drawn smaller than a thumb
// can be sure to hit on a phone.
constexpr float kThumbReach = 56;

// Widens where the menu dot takes a tap, into its own card, without drawing it any larger.
void WidenForThumbs(Object& dot) {
  const Ref<LayoutRect> drawn = RectOf(dot);
  const Ref<Object> reach = Object::Create("Reach", dot);
  const Ref<LayoutRect> area = RectOf(reach);
  area->SetSize(Vec2(kThumbReach));
  // Its right edge stays the dot's, so that it reaches into this card and not the next.
  area->SetAnchoredPosition({(drawn->Width() - kThumbReach) / 2, 0});
  const Ref<Image> sheet = reach->AddComponent<Image>();
  // Fully transparent, since the image is there to be hit and not to be seen.
  sheet->color = engine::colors::kClear;
  sheet->blocks = true;
}

}  // namespace

ENGINE_COMPONENT(MainViewMyTeam);

void MainViewMyTeam::DescribeFields(FieldList& fields) {
  TeamUIBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonCreatePlayer, buttonRecuitPlayer, buttonCorps, btnUpgrateCourt,
                btnCloth, btnPlayerNumber, btnEngry, btnTransferMarket, teamObj);
}

void MainViewMyTeam::InitWindow(const WindowArg&) {
  ShowSquadOrInvitation();
  SetFocus(btnUpgrateCourt);
}

void MainViewMyTeam::OnStart() {
  WireButtons();
  RefreshHireButton();
  InitToggles();
  RegisterToggles();
  // Notes the jersey that the cards are about to be built with, so that a later shop message can
  // tell whether it has changed.
  dressedHomeCloth_ = UserGlobalInfo::Instance().homeGameClothId;
  BuildSquad(protobuf::CHALLENGE);
}

void MainViewMyTeam::OnDestroy() {
  TeamUIBase::OnDestroy();
  ZOR_UIManager::CleanMemory();
}

void MainViewMyTeam::WireButtons() {
  // The lambda keeps the bare pointer and not a copy of the text, so `page` has to be a literal or
  // constant that outlives the button.
  const auto lead = [this](Ref<Button> button, const char* page) {
    button->on_click.Add(this, [this, page] { ShowSubPageWithAnim(page); });
  };
  lead(buttonCreatePlayer, PageKeys::kCreateTeam);
  lead(buttonRecuitPlayer, "NotToBundle/UI/HomePage/HomePage_CreatePlayer");
  lead(btnCloth, PageKeys::kClothShop);
  lead(btnPlayerNumber, MainViewExchangePlayerNumber::kKey);
  lead(btnTransferMarket, kTransferMarketWindow);
  // A second listener on the same button: the one from `lead` opens the page, this one reports the
  // click.
  btnTransferMarket->on_click.Add(this, [] { GA_Manager::Event("ClickHire"); });
  buttonCorps->on_click.Add(this, [this] {
    // The club id is read at the click, so joining or leaving a club while the page is open
    // changes where the button leads.
    ShowSubPageWithAnim(UserGlobalInfo::Instance().corpsId > 0 ? PageKeys::kMyClub
                                                               : PageKeys::kClubList);
  });
  btnUpgrateCourt->on_click.Add(
      this, [this] { DialogPopUpdatePitchItem::Show(btnUpgrateCourt->GetRect().WorldCenter()); });
  btnEngry->on_click.Add(this, OfferEnergyDrink);
}

void MainViewMyTeam::ShowSquadOrInvitation() {
  // The squad and the button to create one exclude each other, and both follow from the squad's
  // size.
  teamObj->SetActive(SquadSize() > 0);
  SetShown(buttonCreatePlayer, SquadSize() == 0);
}

void MainViewMyTeam::RefreshHireButton() {
  // The limit itself still counts: if 11 were needed, a squad of 11 would show the button and one
  // of 12 would hide it.
  SetShown(btnTransferMarket, SquadSize() <= ConstValue::Instance().soccer_need_player_num);
}

void MainViewMyTeam::OnCardCreated(Card card) {
  // These tests look at the card's parents, so the card has to be in its slot by now. The keeper's
  // card gets its link back to the menu, while any other has its left link cleared.
  if (card->GetObject().IsUnder(*LinkedSlot())) LinkGroundButtonTo(card);
  LinkBackToColumn(card, card->GetObject().IsUnder(*KeeperSlot()));
  const Ref<Object> dot = engine::Spawn("Team/CardMenuButton", card->GetObject().Find("Face"));
  dot->GetComponent<Button>()->on_click.Add(this, [this, card] { OpenPlayerMenu(card); });
  if (!IsDesktopEdition()) WidenForThumbs(*dot);
}

void MainViewMyTeam::OnCardTapped(Card card) {
  // While the squad lies on the tour's overlay for the drag lesson, a tap on a player is a tap on
  // the lesson, which goes on as it does for a tap anywhere else.
  if (const Ref<NewbeeGuide> guide = NewbeeGuide::Existing();
      guide && teamObj->IsUnder(guide->GetObject()))
    return guide->NextStep();
  DialogPopAbilityEnhanceItem::Show(card->button_Click->GetRect().WorldCenter(), card);
}

void MainViewMyTeam::OpenPlayerMenu(Card card) {
  if (ZOR_UIManager::Instance().IsCurrNewbeeGuide()) return;
  OnWindowMessage(WndMessaeID::WndMessage_隐藏等待换人, {});
  const PlayerList lineup = Lineup();
  // The position of the card's player in the lineup. If he isn't in it, this equals the lineup's
  // size.
  const auto index = std::ranges::find(lineup, card->PlayerInfo) - lineup.begin();
  // The window has to be opened before the message, which is what brings it the lineup, the index
  // and the card.
  ZOR_UIManager::ShowWindow(DialogPopMyPlayerInfoItem::kKey, {}, Enum_WindowType::PopWindow);
  ZOR_UIManager::SendMessageToWindow(DialogPopMyPlayerInfoItem::kKey,
                                     WndMessaeID::设置我的信息弹出框,
                                     {lineup, index, card->GetObject()});
}

bool MainViewMyTeam::AcceptDrop(Ref<Object> dragged, Ref<Object> target) {
  // The guide moves on for any drop, even one that the base class then refuses.
  if (const Ref<NewbeeGuide> guide = NewbeeGuide::Existing()) guide->NextStep();
  if (!TeamUIBase::AcceptDrop(dragged, target)) return false;
  // The two are about to change places.
  const Card moved = dragged->GetComponent<MainViewUIShowPlayerInfo>(),
             other = target->GetComponent<MainViewUIShowPlayerInfo>();
  // The cards still stand in their old slots here, so each takes the links of the place the other
  // holds. If the keeper is the target, `moved` gets the link back to the menu and the keeper
  // loses his.
  if (moved && other) {
    if (other->GetObject().IsUnder(*LinkedSlot())) LinkGroundButtonTo(moved);
    if (moved->GetObject().IsUnder(*LinkedSlot())) LinkGroundButtonTo(other);
    const bool movedIntoGoal = other->GetObject().IsUnder(*KeeperSlot());
    const bool otherIntoGoal = moved->GetObject().IsUnder(*KeeperSlot());
    LinkBackToColumn(moved, movedIntoGoal);
    LinkBackToColumn(other, otherIntoGoal);
  }
  return true;
}

// Here the exchange is already done, so the links are worked out from where the cards now stand,
// unlike in `AcceptDrop`.
void MainViewMyTeam::OnCardsExchanged() {
  LinkGroundButtonTo(CardIn(LinkedSlot()));
  for (const Card& card : teamObj->GetComponentsInChildren<MainViewUIShowPlayerInfo>()) {
    LinkBackToColumn(card, card->GetObject().IsUnder(*KeeperSlot()));
  }
}

Ref<Object> MainViewMyTeam::LinkedSlot() const {
  const Slots& slots = GetCurrFormationTransform();
  // The last slot but one: index 9 of eleven. The formation needs at least two slots.
  return slots.at(slots.size() - 2);
}

void MainViewMyTeam::LinkGroundButtonTo(Card card) {
  // An empty slot gives a null card, which clears the link instead of leaving it on a card that
  // has moved away.
  btnUpgrateCourt->right = card ? Ref<Selectable>(card->button_Click) : nullptr;
}

Ref<Object> MainViewMyTeam::KeeperSlot() const { return GetCurrFormationTransform().front(); }

// The keeper stands furthest left, with nothing beside him but the menu: left from him goes back
// to its first button rather than to whichever lies level with him.
void MainViewMyTeam::LinkBackToColumn(Card card, bool linked) {
  if (card && card->button_Click) card->button_Click->left = linked ? btnUpgrateCourt : nullptr;
}

void MainViewMyTeam::AddNewPlayer(int count) {
  const PlayerList lineup = Lineup();
  // Expects the new players in the profile already, at the end of the lineup. With 12 players of
  // whom 1 is new, `first` is 11 and one card is added. With 11 who are all new, `first` is 0,
  // which is below any positive number needed, and the whole squad is built.
  const int first = static_cast<int>(lineup.size()) - count;
  if (first < ConstValue::Instance().soccer_need_player_num) {
    // A new team brings its own formation and order.
    InitToggles();
    return BuildSquad(protobuf::CHALLENGE);
  }
  const Ref<MessageBox> indicator = MessageBox::ShowIndicate(kBuildingTimeout);
  CreateNextOne(
      lineup, first,
      [indicator] {
        if (indicator) indicator->DestroyWindow();
        ZOR_UIManager::CleanMemory();
      },
      false);
  LoadSavedPlayerOrder();
}

void MainViewMyTeam::RemoveCard(uint64_t playerId) {
  SetBenchArranged(true);
  if (const Card card = CardOf(playerId)) Destroy(card->GetObject());
  // The id is dropped whether or not a card was found, so that loops over `allPlayerDict` don't
  // meet it again.
  allPlayerDict.erase(playerId);
  LoadSavedPlayerOrder();
}

WindowArg MainViewMyTeam::OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) {
  switch (messageID) {
    case WndMessaeID::WndMessage_我的球队创建刷新新球员:
      // The squad's object is made active before cards are added to it. The count defaults to 1,
      // for senders such as the transfer market that pass no argument.
      ShowSquadOrInvitation();
      AddNewPlayer(message.Get(0, 1));
      RefreshHireButton();
      return {};
    case WndMessaeID::WndMessage_我的球队解雇球员:
      RemoveCard(message.Get<uint64_t>(0));
      RefreshHireButton();
      return {};
    case WndMessaeID::WndMessage_我的球队更新能力: {
      const auto player = message.Get<SharedPlayer>(0);
      if (const Card card = CardOf(player->playerid()))
        card->UpdateSliderValue(player, ShopDatas::GetEquipments(*player, true));
      return {};
    }
    case WndMessaeID::刷新编号:
      for (const auto& [id, card] : allPlayerDict) {
        if (card) card->ReloadPlayerNumber();
      }
      return {};
    case WndMessaeID::WndMessage_商店更换高亮道具:
      // A new home jersey, bought on the jersey page above this one: the cards wear it at once.
      if (const int worn = UserGlobalInfo::Instance().homeGameClothId; worn != dressedHomeCloth_) {
        dressedHomeCloth_ = worn;
        RefreshFormationPlayer();
      }
      return {};
    case WndMessaeID::WndMessage_我的信息弹出框进入装备界面:
      // It goes to all windows, and is meant for the page in front.
      if (!go_AnimRoot->Active()) return {};
      [[fallthrough]];
    default:
      return TeamUIBase::OnWindowMessage(messageID, message);
  }
}

void MainViewMyTeam::OnAnimComplete() {
  using enum Enum_GuideProgress;
  ListenForDrops();
  const Enum_GuideProgress step = NewbeeGuide::GetNewbeeGuideProgress();
  if (step == GUIDE_CREATE_PLAYER_RETURN) {
    SendToMainMenu(WndMessaeID::新手引导_主页返回按钮高亮, {GUIDE_HOME_PAGE_MY_TEAM_RETURN});
  } else if (step == GUIDE_MAIN_MENU_MY_TEAM) {
    GuideToButton(buttonCreatePlayer, GUIDE_HOME_PAGE_CREATE_PLAYER, Enum_TextPosType::LEFTDOWN);
  } else if (NewbeeGuide::IsNewbeeGuidFinish() && !IsDesktopEdition() && SquadSize() > 0 &&
             !ShopDatas::GetTextGuideShow(kMyTeamWindow)) {
    // Marked as shown before it begins, so a tour broken off halfway does not start again.
    ShopDatas::SetTextGuideShow(kMyTeamWindow);
    ShowTourStep(0);
  }
}

// Shows one step and passes a callback that calls this again with the next index, until the index
// equals the number of steps. The table is rebuilt on each call, so the controls are looked up as
// they are at that moment, which matters for the keeper, who may have been exchanged during the
// drag lesson.
void MainViewMyTeam::ShowTourStep(size_t index) {
  using enum Enum_TextPosType;
  const Slots& slots = GetCurrFormationTransform();
  const Card keeper = CardIn(slots.front());
  const struct {
    Ref<Object> control;
    const char* tip;
    Enum_TextPosType side;
  } steps[] = {
      {teamObj, "拖拽球员描述", UP},
      {btnUpgrateCourt->GetObject(), "主场球场升级描述", RIGHTDOWN},
      {btnCloth->GetObject(), "主客场球衣选择描述", RIGHTDOWN},
      {btnPlayerNumber->GetObject(), "球衣号码编辑描述", RIGHTDOWN},
      {keeper ? Ref<Object>(keeper->imgStamina->GetObject()) : slots.front(), "体力描述", UP},
      {btnEngry->GetObject(), "快速补充体力描述", RIGHTDOWN},
  };
  if (index == std::size(steps)) return;
  const bool is_drag_lesson = index == 0;
  const Ref<NewbeeGuide> guide = NewbeeGuide::Show();
  guide->HightlightAreaAndDesc(steps[index].control, steps[index].tip, steps[index].side,
                               !is_drag_lesson,
                               Bound(this, [this, index] { ShowTourStep(index + 1); }));
  // The hand mimics dragging one player onto another, which takes a formation of at least six
  // slots.
  if (is_drag_lesson)
    guide->MoveHandFromTo(slots.at(4)->Position() + kRight, slots.at(5)->Position() + kRight);
}

void MainViewMyTeam::OnSelect() {
  SetFocus(btnUpgrateCourt);
  DefaultSelect(btnUpgrateCourt);
}

void MainViewMyTeam::OnClickQE() {
  // Q and the two paging buttons of the joystick do the same thing here. If no card is selected,
  // the sound plays and nothing opens.
  if (!engine::Input::Instance().Pressed(engine::Key::Q) &&
      !CrossPlatformJoyStick::GetButtonDownPrePage() &&
      !CrossPlatformJoyStick::GetButtonDownNextPage())
    return;
  PlayToogleSound();
  if (const Card card = SelectedCard()) DialogPopAbilityEnhanceItem::Show(kZero, card);
}

void MainViewMyTeam::ReturnToLastPage() {
  // The drop handler is registered with `ZOR_DragAndDropBase` and not with this object, so it is
  // removed before the page is left.
  ZOR_DragAndDropBase::RemoveDropEndEvent();
  TeamUIBase::ReturnToLastPage();
}

}  // namespace soccer
