/*
 * Turns gestures on squad cards into either a card drag or a scroll of the bench, and holds the
 * rules of the slots that cards are dropped on. The choice is made when a drag begins and kept in
 * each card's isScroll flag, which the later events consult. The manager holds the registered
 * cards and switches the flag on all of them together, because the cards under the pointer must
 * react to a drag as well as the one being moved.
 */
#include "ui/team/formation/formation_drag.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "gamedata/user_global_info.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

Ref<ScrollView> BenchOf(const Component& card) {
  return card.GetObject().GetComponentInParent<ScrollView>();
}

}  // namespace

ENGINE_COMPONENT(DragMyTeamPlayers);
ENGINE_COMPONENT(OtherAllowPosition);

bool DragMyTeamPlayers::IsStarter() const {
  const protobuf::ENUM_MATCH_TYPE type = DragPlayersManager::Instance().matchType;
  UserGlobalInfo& profile = UserGlobalInfo::Instance();
  return type == protobuf::FREE_KICK || type == protobuf::FREE_KICKVsRealPeople
             ? profile.isMainPlayerForFreeKick(playerId)
             : profile.isMainPlayer(playerId);
}

void DragMyTeamPlayers::OnBeginDrag(const PointerEvent& event) {
  // The angle lies between the movement since the press and straight up. Moving by (30, 40) gives
  // about 37 degrees and, with the default limit of 45, drags a substitute; (40, 30) gives about
  // 53 and scrolls the bench. A starter is dragged at any angle.
  const float angle = Angle(Vec3(event.position - event.press_position, 0), kUp);
  VormDebug::Log("drag angle {}", angle);
  if (!IsStarter() && angle >= minAngleToUpDrag) {
    if (const auto bench = BenchOf(*this)) bench->OnBeginDrag(event);
    return;
  }
  isScroll = false;
  ZOR_DragAndDropBase::OnBeginDrag(event);
  // The other cards check their own flags in OnDrop and OnPointerEnter, so without this they would
  // ignore the card held over them.
  DragPlayersManager::Instance().SetCanScroll(false);
  // The player must be in myPlayerDict, since at() throws for an unknown id.
  ZOR_UIManager::SendMessageToAllWindow(
      WndMessaeID::WndMessage_显示推荐位置,
      {UserGlobalInfo::Instance().myPlayerDict.at(playerId)->position()});
}

void DragMyTeamPlayers::OnDrag(const PointerEvent& event) {
  if (!isScroll) return ZOR_DragAndDropBase::OnDrag(event);
  if (const auto bench = BenchOf(*this)) bench->OnDrag(event);
}

void DragMyTeamPlayers::OnEndDrag(const PointerEvent& event) {
  if (!isScroll) {
    ZOR_DragAndDropBase::OnEndDrag(event);
    DragPlayersManager::Instance().SetCanScroll(true);
  } else if (const auto bench = BenchOf(*this)) {
    bench->OnEndDrag(event);
  }
  ZOR_UIManager::SendMessageToAllWindow(WndMessaeID::WndMessage_隐藏推荐位置);
}

void DragMyTeamPlayers::OnDrop(const PointerEvent& event) {
  if (!isScroll) ZOR_DragAndDropBase::OnDrop(event);
}

void DragMyTeamPlayers::OnPointerEnter(const PointerEvent& event) {
  if (!isScroll) ZOR_DragAndDropBase::OnPointerEnter(event);
}

void DragMyTeamPlayers::OnPointerExit(const PointerEvent& event) {
  if (!isScroll) ZOR_DragAndDropBase::OnPointerExit(event);
}

DragPlayersManager& DragPlayersManager::Instance() {
  return engine::SingleComponent<DragPlayersManager>("DragPlayerManager");
}

void DragPlayersManager::ClearAndSet(protobuf::ENUM_MATCH_TYPE type) {
  dragPlayers.clear();
  matchType = type;
}

void DragPlayersManager::Add(uint64_t playerId, Ref<Object> card) {
  // A card that already has the component keeps it and only gets its id set again.
  dragPlayers.push_back(card->GetOrAddComponent<DragMyTeamPlayers>());
  dragPlayers.back()->SetPlayerId(playerId);
}

void DragPlayersManager::RemoveHeadPlayers() {
  // A Ref tests false once its object has been destroyed.
  std::erase_if(dragPlayers, [](const Ref<DragMyTeamPlayers>& card) { return !card; });
}

void DragPlayersManager::SetCanScroll(bool flag) {
  RemoveHeadPlayers();
  for (const Ref<DragMyTeamPlayers>& card : dragPlayers) card->SetCanScroll(flag);
}

void OtherAllowPosition::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, currentPos, notAllowPos, recommendPos, str_keyForFreeKick);
}

bool OtherAllowPosition::isAllow(protobuf::Enum_PLAYER_POSITION pos) const {
  // An empty list bars nobody, whereas an empty recommendPos recommends nobody.
  return std::ranges::count(notAllowPos, pos) == 0;
}

bool OtherAllowPosition::IsRecommendPos(protobuf::Enum_PLAYER_POSITION pos) const {
  return std::ranges::count(recommendPos, pos) > 0;
}

void OtherAllowPosition::SetHighlighted(bool on) {
  if (background_) background_->Find("Image")->SetActive(on);
}

void OtherAllowPosition::OnCreate() { engine::RemoveComponent(GetObject().GetComponent<Image>()); }

void OtherAllowPosition::OnEnable() {
  GetObject().SetLocalScale(kOne);
  // A slot is enabled again whenever its formation is shown, but needs only one background.
  if (background_) return;
  background_ = engine::Spawn("NotToBundle/UI/Elements/UIElementPlayerInfoBG", GetObject());
  // Placed first, so that a card put into the slot comes after it.
  background_->SetAsFirstSibling();
  textPos = background_->GetComponentInChildren<Text>();
  ShowPosition(*textPos, currentPos);
  // Has to follow ShowPosition, whose label it replaces.
  if (!str_keyForFreeKick.empty()) textPos->SetKey(str_keyForFreeKick);
}

}  // namespace soccer
