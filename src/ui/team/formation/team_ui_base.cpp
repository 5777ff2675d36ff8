/*
 * Shows the line-up as cards and keeps the saved order in step with what the user rearranges. A
 * rebuild destroys the old cards, reloads the order and then places the players one by one: the
 * first fill the slots of the current formation, the rest go to the bench. Cards change places
 * either by two picks or by a drop; both ways pass the same rule check and end in SwapIdOrder,
 * which saves. Slots, highlights and rebuilds all follow the saved formation setting, so steps
 * that concern the old formation must run before it changes.
 */
#include "ui/team/formation/team_ui_base.h"

#include <algorithm>

#include "engine/canvas/layouts.h"
#include "foundation/analytics.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/shop_calls.h"
#include "ui/team/cards/player_card.h"
#include "ui/team/formation/formation_drag.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

using Card = TeamUIBase::Card;

constexpr float kBuildingTimeout = 15;
constexpr int kPoseVariants = 4;

int CurrentFormation() { return GlobalGameSettings::FormationSettings(); }

// Hidden cards are included because a formation that has just been switched off still holds its
// cards.
void DestroyCardsIn(const Ref<Object>& holder) {
  for (const Card& card :
       holder->GetComponentsInChildren<MainViewUIShowPlayerInfo>(Hidden::kInclude))
    DestroyNow(card->GetObject());
}

// Everything the first moves would overwrite is read beforehand, and the indexes are set last,
// once both parents are final. It also works under one parent: in p, a, q, b, moving a to 3 gives
// p, q, b, a, and moving b to 1 then gives p, b, q, a.
void ExchangePlaces(Object& a, Object& b) {
  const Vec3 position = a.Position();
  const Ref<Object> parent = a.Parent();
  const int index = a.SiblingIndex(), other_index = b.SiblingIndex();
  a.SetParent(b.Parent());
  a.SetPosition(b.Position());
  b.SetParent(parent);
  b.SetPosition(position);
  a.SetSiblingIndex(other_index);
  b.SetSiblingIndex(index);
}

void DrinkForTheSquad() {
  const uint64_t drinks = UserGlobalInfo::Instance().userAttackPropManager.GetPrimaryIdFromPropId(
      ConstValue::Instance().itemEngryDrinkID);
  RequestUseProp request(drinks, 1);
  request.SetEngryNeed(1);
  // The reply describes the item as it is after use, and the profile takes it over from there.
  request.doRequest([](const protobuf::MyItem& left) { UserGlobalInfo::Instance().useItem(left); });
}

}  // namespace

void TeamUIBase::DescribeFields(FieldList& fields) {
  PagePanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, toggle212, toggle131, toggle122, toggle113, rtParentLeadingPlayer212,
                rtParentLeadingPlayer131, rtParentLeadingPlayer122, rtParentLeadingPlayer113,
                formation212, formation131, formation122, formation113, rtParentBenchPlayers);
}

// The saved formation setting is an index into this array, and RegisterToggles numbers the toggles
// by it, so the order here must not change.
std::array<TeamUIBase::Formation, 4> TeamUIBase::Formations() const {
  return {{{toggle212, &rtParentLeadingPlayer212, formation212},
           {toggle131, &rtParentLeadingPlayer131, formation131},
           {toggle122, &rtParentLeadingPlayer122, formation122},
           {toggle113, &rtParentLeadingPlayer113, formation113}}};
}

// The array is temporary, but its `slots` point at the page's own fields, so the returned
// reference lives as long as the page.
const TeamUIBase::Slots& TeamUIBase::GetCurrFormationTransform() const {
  return *Formations()[CurrentFormation()].slots;
}

PlayerList TeamUIBase::Lineup() const { return UserGlobalInfo::Instance().myLineupOrder(); }

// From the line-up rather than the saved text, which may miss a player or name one who has left.
void TeamUIBase::LoadSavedPlayerOrder() {
  allPlayerIds.clear();
  for (const SharedPlayer& player : Lineup()) allPlayerIds.push_back(player->playerid());
  // An order that was never saved follows the team list, which other line-ups rearrange.
  if (!allPlayerIds.empty()) SaveOrder();
}

void TeamUIBase::SaveOrder() const { UserGlobalInfo::Instance().saveMyLindeUpOrder(allPlayerIds); }

void TeamUIBase::SwapIdOrder(uint64_t id1, uint64_t id2) {
  VormDebug::Log("id1:{} id2:{}", id1, id2);
  // Reloads the ids first, so that the swap works on the current line-up; the iterators below are
  // valid only after this. Swapping 7 and 4 in 7, 9, 4 saves 4, 9, 7.
  LoadSavedPlayerOrder();
  const auto first = std::ranges::find(allPlayerIds, id1),
             second = std::ranges::find(allPlayerIds, id2);
  const auto place = [this](auto found) {
    return found == allPlayerIds.end() ? -1 : found - allPlayerIds.begin();
  };
  VormDebug::Log("index1:{} index2:{}", place(first), place(second));
  // An id that is not in the line-up leaves the order as it was loaded.
  if (first == allPlayerIds.end() || second == allPlayerIds.end()) return;
  std::iter_swap(first, second);
  SaveOrder();
}

void TeamUIBase::BuildSquad(protobuf::ENUM_MATCH_TYPE matchType, Action<> done) {
  i_poseRandom = GameRandom().Range(0, kPoseVariants);
  // Must come before the rebuild, which registers the new cards; clearing afterwards would forget
  // them. The match type also decides which players count as starters when a drag begins.
  DragPlayersManager::Instance().ClearAndSet(matchType);
  const Ref<MessageBox> indicator = MessageBox::ShowIndicate(kBuildingTimeout);
  RebuildCards([indicator, done] {
    if (indicator) indicator->DestoryItSelfNow();
    ZOR_UIManager::Instance().RefrushCurrentActiveWindow();
    Call(done);
  });
}

void TeamUIBase::RefreshFormationPlayer() { RebuildCards({}); }

void TeamUIBase::RebuildCards(Action<> done) {
  // Goes first because it finds the picked card through allPlayerDict, which is emptied below.
  CancelPick();
  DestroyCardsIn(GetObject());
  allPlayerDict.clear();
  // Follows the destruction of the cards, whose entries in the manager are only now recognisable
  // as dead.
  DragPlayersManager::Instance().RemoveHeadPlayers();
  SetBenchArranged(true);
  LoadSavedPlayerOrder();
  CreateNextOne(
      Lineup(), 0,
      [done] {
        ZOR_UIManager::CleanMemory();
        Call(done);
      },
      false);
}

void TeamUIBase::CreateNextOne(PlayerList listInfo, int currentIndex, Action<> onSuccess,
                               bool onlyCreateLeadPlayer) {
  // With 8 players and 6 slots, the lead players alone end at 6 and the full list at 8; with only
  // 4 players, both end at 4.
  const size_t end = onlyCreateLeadPlayer
                         ? std::min(listInfo.size(), GetCurrFormationTransform().size())
                         : listInfo.size();
  BuildCardsInTurn(
      this, currentIndex, static_cast<int>(end),
      [this, listInfo](int index, Action<> next) {
        PlaceCard(listInfo[index], index, std::move(next));
      },
      std::move(onSuccess));
}

void TeamUIBase::PlaceCard(const SharedPlayer& player, int index, Action<> onReady) {
  const Slots& slots = GetCurrFormationTransform();
  // The index in the line-up is also the index of the slot: with 6 slots, player 5 takes the last
  // one and player 6 starts the bench.
  const bool starter = index < std::ssize(slots);
  // A pick or drag may have frozen the bench while cards were still being built, and a new one
  // needs the layout to find its place.
  if (!starter) SetBenchArranged(true);
  const uint64_t id = player->playerid();
  VormDebug::Log("currentIndex:{}", index);
  // The offset is drawn once per BuildSquad, so neighbouring cards get consecutive numbers: with
  // an offset of 2, the first two cards get 2 and 3.
  const Card card = MainViewUIShowPlayerInfo::CreateNewPlayInfoEX(
      id, player, starter ? slots[index] : rtParentBenchPlayers, std::move(onReady),
      index + i_poseRandom);
  allPlayerDict[id] = card;
  DragPlayersManager::Instance().Add(id, card->GetObject());
  card->SetEnableButton(true)->SetIsShowButtonInfo(true);
  SetShown(card->isTransfer, player->price() > 0);
  card->button_Click->on_click.Add(
      this, [this, card] { IsDesktopEdition() ? Pick(card) : OnCardTapped(card); });
  OnCardCreated(card);
}

void TeamUIBase::CleanFormationCache() {
  for (const Formation& formation : Formations()) {
    // The current formation is recognised by the address of its slot list, not by its contents.
    if (formation.slots != &GetCurrFormationTransform()) DestroyCardsIn(formation.root);
  }
}

Card TeamUIBase::CardIn(Ref<Object> slot) {
  return slot->GetComponentInChildren<MainViewUIShowPlayerInfo>(Hidden::kInclude);
}

Card TeamUIBase::CardOf(uint64_t playerId) const {
  const auto found = allPlayerDict.find(playerId);
  return found == allPlayerDict.end() ? nullptr : found->second;
}

Card TeamUIBase::SelectedCard() {
  const Ref<Selectable> selected = engine::Focus::Instance().Selected();
  // The focus may be on a control inside the card, so the search goes upwards from it.
  return selected ? selected->GetObject().GetComponentInParent<MainViewUIShowPlayerInfo>()
                  : nullptr;
}

void TeamUIBase::SetBenchArranged(bool arranged) {
  rtParentBenchPlayers->GetComponent<engine::Layout>()->SetEnabled(arranged);
  rtParentBenchPlayers->GetComponent<engine::SizeFitter>()->SetEnabled(arranged);
}

void TeamUIBase::InitToggles() {
  // Set silently, so that showing the saved choice does not count as a change made by the user.
  Formations()[CurrentFormation()].toggle->SetOn(true, Notify::kNo);
  ShowOnlyCurrentFormation();
}

void TeamUIBase::RegisterToggles() {
  int index = 0;
  for (const Formation& formation : Formations()) {
    // The index is captured by value as each lambda is made, giving the toggles 0 to 3. Switching
    // off is ignored, as is switching on the formation already in use, so one change causes one
    // rebuild.
    formation.toggle->on_change.Set(this, [this, chosen = index++](bool on) {
      if (on && chosen != CurrentFormation()) ChooseFormation(chosen);
    });
  }
}

void TeamUIBase::ShowOnlyCurrentFormation() {
  int index = 0;
  for (const Formation& formation : Formations())
    formation.root->SetActive(index++ == CurrentFormation());
}

void TeamUIBase::ChooseFormation(int formation) {
  PlayToogleSound();
  // Must precede the new setting: the highlights are cleared on the slots of the current
  // formation, and afterwards the old ones would be out of reach.
  CancelPick();
  GlobalGameSettings::SetFormationSettings(formation);
  ShowOnlyCurrentFormation();
  RefreshFormationPlayer();
  OnFormationChanged();
}

// Two cards outside any slot may always be exchanged, as no position is at stake. Otherwise a
// moved keeper may change places only with another keeper, and a player moved to a slot must not
// be on its barred list. With the other card on the bench, `to` is empty and there is no list to
// check.
bool TeamUIBase::CheckSwap(Card moved, Card other) {
  const auto from = moved->GetObject().GetComponentInParent<OtherAllowPosition>();
  const auto to = other->GetObject().GetComponentInParent<OtherAllowPosition>();
  if (!from && !to) return true;
  const protobuf::Enum_PLAYER_POSITION position = moved->PlayerInfo->position();
  const bool leaves_the_goal =
      position == protobuf::GK && other->PlayerInfo->position() != protobuf::GK;
  if (!leaves_the_goal && (!to || to->isAllow(position))) return true;
  MessageBox::ShowMessageBox("GK位置不对");
  return false;
}

void TeamUIBase::Pick(Card card) {
  // 0 means that nothing is picked, so it cannot serve as a player's id. The first click only
  // stores and marks the card; the second tries the swap and ends the pick whether or not it
  // succeeded.
  if (swapPlayerId1 == 0) {
    swapPlayerId1 = card->PlayerInfo->playerid();
    VormDebug::Log("swapPlayerId1:{}", swapPlayerId1);
    MarkSlotsFor(card->PlayerInfo->position());
    card->ShowPlayerSwapWaitAnim();
    return;
  }
  swapPlayerId2 = card->PlayerInfo->playerid();
  VormDebug::Log("swapPlayerId2:{}", swapPlayerId2);
  SwapPlayerPos();
  CancelPick();
}

void TeamUIBase::SwapPlayerPos() {
  const Card first = CardOf(swapPlayerId1), second = CardOf(swapPlayerId2);
  // Clicking the same card twice ends here, which makes it a way to drop the pick. CheckSwap comes
  // last because it shows a message when it refuses.
  if (!first || !second || first == second || !CheckSwap(first, second)) return;
  ExchangePlaces(first->GetObject(), second->GetObject());
  SwapIdOrder(swapPlayerId1, swapPlayerId2);
  OnCardsExchanged();
  first->button_Click->Select();
}

void TeamUIBase::CancelPick() {
  MarkSlotsFor(std::nullopt);
  // The id is still needed to find the card, so it is reset only after the animation has stopped.
  if (const Card picked = CardOf(swapPlayerId1)) picked->StopPlayerSwapWaitAnim();
  swapPlayerId1 = swapPlayerId2 = 0;
}

void TeamUIBase::MarkSlotsFor(std::optional<protobuf::Enum_PLAYER_POSITION> position) {
  for (const Ref<Object>& slot : GetCurrFormationTransform()) {
    if (const auto rule = slot->GetComponent<OtherAllowPosition>())
      rule->SetHighlighted(position && rule->IsRecommendPos(*position));
  }
  // Freezes the bench so that cards keep the positions they are given by hand. Clearing the marks
  // does not release it; a rebuild does.
  if (position) SetBenchArranged(false);
}

void TeamUIBase::ListenForDrops() {
  ZOR_DragAndDropBase::AddDropEndListener(this, [this](Ref<Object> dragged, Ref<Object> target) {
    return AcceptDrop(dragged, target);
  });
}

bool TeamUIBase::AcceptDrop(Ref<Object> dragged, Ref<Object> target) {
  const Card moved = dragged->GetComponent<MainViewUIShowPlayerInfo>(),
             other = target->GetComponent<MainViewUIShowPlayerInfo>();
  // A drop that does not involve two cards is accepted without touching the order.
  if (!moved || !other) return true;
  // A drag replaces a pick that is still waiting for its second card.
  CancelPick();
  if (!CheckSwap(moved, other)) return false;
  // Only the order is changed here; unlike SwapPlayerPos, this does not move the cards themselves.
  SwapIdOrder(moved->PlayerInfo->playerid(), other->PlayerInfo->playerid());
  CleanFormationCache();
  return true;
}

void TeamUIBase::OfferEnergyDrink() {
  GA_Manager::Event("UseDrinkEneger");
  for (const auto& [id, player] : UserGlobalInfo::Instance().myPlayerDict) {
    // One player below full stamina is enough to make the offer, and the loop ends there so that
    // it is made once. The closing message appears only if nobody needs a drink.
    if (static_cast<float>(player->stamina()) >= ConstValue::Instance().maxStamina) continue;
    MessageBox::ShowMessageBox("饮料回复确认", 2)->SetButtonEvent(1, DrinkForTheSquad);
    return;
  }
  MessageBox::ShowMessageBox("10033");
}

WindowArg TeamUIBase::OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) {
  constexpr char kItemsPage[] = "NotToBundle/UI/HomePage/HomePage_MyItems";
  switch (messageID) {
    case WndMessaeID::WndMessage_显示推荐位置:
      MarkSlotsFor(message.Get<protobuf::Enum_PLAYER_POSITION>(0));
      break;
    case WndMessaeID::WndMessage_隐藏推荐位置:
      MarkSlotsFor(std::nullopt);
      break;
    case WndMessaeID::WndMessage_隐藏等待换人:
      CancelPick();
      break;
    case WndMessaeID::WndMessage_我的球队更新体力:
      for (const auto& [id, card] : allPlayerDict) {
        if (card) card->ReloadPlayerStamina();
      }
      break;
    case WndMessaeID::WndMessage_我的信息弹出框进入装备界面:
      // The items page must exist before it can receive the message, so it is passed on from the
      // callback. The lambda copies the arguments, because the reference may no longer be valid by
      // then.
      ShowSubPageWithAnim(
          kItemsPage, [=] { ZOR_UIManager::SendMessageToWindow(kItemsPage, messageID, message); });
      break;
    case WndMessaeID::WndMessage_我的信息弹出框刷新装备:
      if (const Card card = message.Get<Card>(0)) card->ReloadEquipment();
      break;
    case WndMessaeID::WndMessage_我的信息刷新球员名字:
      if (const Card card = message.Get<Card>(0))
        card->UpdatePlayerName(card->PlayerInfo->nickname());
      break;
    default:
      break;
  }
  return {};
}

void TeamUIBase::OnEscape() { swapPlayerId1 != 0 ? CancelPick() : PagePanelBase::OnEscape(); }

}  // namespace soccer
