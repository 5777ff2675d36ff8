/*
 * Shows a model of one line-up player dressed in the previewed items, which the user can turn, and
 * steps through the line-up. Opening and browsing both go through Init, which replaces the model
 * and takes a callback to run once the new one is dressed; until then the arrows are off. The
 * opener can lend a button, of which the dialog shows a copy that becomes the target of the focus.
 */
#include "ui/shop/store/item_preview.h"

#include "engine/input/input.h"
#include "foundation/tools/menu_tools.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "ui/team/cards/player_card.h"
#include "ui/toolkit/cross_platform_joy_stick.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kFramesPerStep = 10;   // while a page key is held
constexpr float kTurnSpeed = 300;    // degrees a second
constexpr float kNextPageTurn = -3;  // degrees, at each step of a held E

}  // namespace

ENGINE_COMPONENT(DialogPopItemPreviewItem);

Ref<DialogPopItemPreviewItem> DialogPopItemPreviewItem::Show(Vec3 from,
                                                             std::vector<std::string> propIds,
                                                             int index, int actionId) {
  // Init takes a player from the line-up with at(), which throws when the place does not exist.
  if (UserGlobalInfo::Instance().userTeamInfo.players.empty()) return nullptr;
  const auto dialog = Open<DialogPopItemPreviewItem>("NotToBundle/UI/Pop/PopItemPreview", from);
  // The celebration reaches the dialog only through this callback: PlayCelebrateAnim stores it in
  // actionId once the first model is dressed, and Browse reads it from there.
  dialog->Init(std::move(propIds), index,
               Bound(dialog, [dialog, actionId] { dialog->PlayCelebrateAnim(actionId); }));
  return dialog;
}

void DialogPopItemPreviewItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, tsPlayerInfoPos, buttonLeft, buttonRight, copyGo, textItemName);
}

void DialogPopItemPreviewItem::OnCreate() {
  PopPanelBase::OnCreate();
  buttonLeft->on_click.Add(this, [this] { Browse(-1); });
  buttonRight->on_click.Add(this, [this] { Browse(1); });
}

void DialogPopItemPreviewItem::Init(std::vector<std::string> propIds, int playListIndex,
                                    Action<> callBack) {
  str_propID = std::move(propIds);
  currentPlayListIndex = playListIndex;
  const SharedPlayer player = UserGlobalInfo::Instance().myLineupOrder().at(playListIndex);
  const EquipmentList shown = ShopDatas::GetBoostEquipments({str_propID.begin(), str_propID.end()});
  // One item names the dialog, even when several are shown. If none of the ids is found, the text
  // stays as it was.
  if (!shown.empty()) textItemName->SetText(GameCommonTool::GetPropName(shown.front().namekey()));

  // The old model has to be gone before the new one is put under the same parent.
  engine::DestroyChildrenNow(tsPlayerInfoPos);
  uiShowPlayerInfo = engine::Spawn("NotToBundle/UI/Common/UIPlayerCreatePlayer", tsPlayerInfoPos)
                         ->GetComponent<MainViewUIShowPlayerInfo>();
  uiShowPlayerInfo->Init(true, tsPlayerInfoPos);
  uiShowPlayerInfo->PlayerInfo = player;
  uiShowPlayerInfo->playerName->SetText(ShownPlayerName(player->nickname()));
  // Keeps the user from starting another Init by the arrows while this model is still being
  // dressed.
  ButtonSwitch(false);
  uiShowPlayerInfo->UpdatePlayerDress(ShownEquipment(playListIndex), player->skincolor(),
                                      player->playernumber(), Bound(this, [this, callBack] {
                                        // Comes before callBack, which may start a celebration on
                                        // the model.
                                        uiShowPlayerInfo->SetPlayerPosCelebrateAnim();
                                        ButtonSwitch(true);
                                        Call(callBack);
                                      }));
}

EquipmentList DialogPopItemPreviewItem::ShownEquipment(int playListIndex) const {
  const SharedPlayer player = UserGlobalInfo::Instance().myLineupOrder().at(playListIndex);
  // His own list is final already: a keeper's gloves, bought or given, are in it once.
  return ShopDatas::PutOn(ShopDatas::GetEquipments(*player, true, false),
                          ShopDatas::GetBoostEquipments({str_propID.begin(), str_propID.end()}));
}

void DialogPopItemPreviewItem::Browse(int step) {
  const int playCount = static_cast<int>(UserGlobalInfo::Instance().myLineupOrder().size());
  // Wraps at both ends: with 11 players, a step of -1 from place 0 gives (0 - 1 + 11) % 11 = 10.
  // The callback repeats the celebration, if there is one, on the next player.
  Init(str_propID, (currentPlayListIndex + step + playCount) % playCount, [this] {
    if (actionId > 0) PlayCelebrateAnim(actionId);
  });
}

void DialogPopItemPreviewItem::AddObjToCopyGo(Ref<Object> go) {
  copyGo->SetActive(true);
  const Ref<Object> copy = Instantiate(go, copyGo);
  copy->SetActive(true);
  RectOf(copy)->Fill();
  button1 = copy->GetComponentInChildren<ButtonForSteam>(Hidden::kInclude);
  // Left and right turn the model, so the focus stays here.
  button1->SetLinks(nullptr, nullptr, nullptr, nullptr);
  // Until now button1 was null and OnSelect did nothing, so the focus is set again for the copy.
  OnSelect();
}

// Needs button1, so AddObjToCopyGo has to run first.
void DialogPopItemPreviewItem::AddActionToFirstButtonForSteam(Action<> action) {
  button1->on_click.Add(this, std::move(action));
}

void DialogPopItemPreviewItem::OfferButton(Ref<Button> button) {
  AddObjToCopyGo(button->GetObject());
  AddActionToFirstButtonForSteam([this, button] {
    DestoryItSelfNow();
    // The opener's button may be gone by the time the copy is pressed.
    if (button) button->Press();
  });
}

void DialogPopItemPreviewItem::InactiveLRButton() {
  SetShown(buttonLeft, false);
  SetShown(buttonRight, false);
}

void DialogPopItemPreviewItem::PlayCelebrateAnim(int celebration) {
  actionId = celebration;
  uiShowPlayerInfo->PlayCelebrateAnim(celebration);
}

void DialogPopItemPreviewItem::ButtonSwitch(bool interactable) {
  buttonLeft->interactable = buttonRight->interactable = interactable;
}

void DialogPopItemPreviewItem::OnSelect() {
  if (button1) button1->Select();
}

void DialogPopItemPreviewItem::OnClickQE() {
  const engine::Input& input = engine::Input::Instance();
  const bool back = input.Held(engine::Key::Q) || CrossPlatformJoyStick::GetButtonStayPrePage();
  const bool on = input.Held(engine::Key::E) || CrossPlatformJoyStick::GetButtonStayNextPage();
  // Counted from the press, so that a short tap is not lost.
  if (back == on) {
    // Letting go, or holding both keys, starts the count again. A held key then acts at counts 0,
    // 10, 20 and so on.
    held_frames_ = 0;
  } else if (held_frames_++ % kFramesPerStep == 0) {
    if (on && uiShowPlayerInfo) uiShowPlayerInfo->GetPlayerPosTS()->Rotate({0, kNextPageTurn, 0});
    const Ref<Button> button = on ? buttonRight : buttonLeft;
    // While a model is being dressed the arrows are off, and a held key presses nothing.
    if (button->IsInteractable()) button->Press();
  }
  // Runs whether or not a page key is held. Scaled by the frame's length, a full deflection turns
  // the model by 300 * 0.02 = 6 degrees in a frame of 0.02 seconds, at the same speed for every
  // frame rate.
  if (uiShowPlayerInfo)
    uiShowPlayerInfo->GetPlayerPosTS()->Rotate(
        {0, input.Horizontal() * kTurnSpeed * Time().UnscaledDelta(), 0});
}

}  // namespace soccer
