/*
 * Two dialogs for attack props: one shows a prop's values and raises its level, the other picks a
 * prop for a lineup slot. The first reads the current and next level from the user's prop manager,
 * sends the upgrade request and fills itself again from the updated manager after the reply. The
 * second is told its slot index by a window message, lists the props the user owns, and sends the
 * choice back to the lineup window with that index.
 */
#include "ui/shop/props/attack_prop_dialogs.h"

#include <algorithm>

#include "foundation/tools/menu_tools.h"
#include "gamedata/const_value.h"
#include "gamedata/global_game_settings.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/team_calls.h"
#include "proto/profile.pb.h"
#include "ui/shop/props/attack_prop_slot.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

UserAttackPropManager& MyProps() { return UserGlobalInfo::Instance().userAttackPropManager; }

// Anything but the exact text "GOLDCOIN", an empty one included, counts as silver.
protobuf::Enum_PriceType CurrencyOf(const PropUpdatePack& level) {
  return level.pricetype == "GOLDCOIN" ? protobuf::GOLDCOIN : protobuf::SILVERCOIN;
}

void GoToPropShop() {
  constexpr int kAttackPropTab = 6;
  ZOR_UIManager::SendMessageToWindow(kLineupWindow, WndMessaeID::WndMessage_进入下一级页面,
                                     {kShopListWindow, kAttackPropTab});
}

}  // namespace

ENGINE_COMPONENT(DialogPopUpdatePropItemItem);
ENGINE_COMPONENT(DialogPopChooseAttackPropItem);

Ref<DialogPopUpdatePropItemItem> DialogPopUpdatePropItemItem::Show(Vec3 from, int propId,
                                                                   Ref<Button> shopBuy) {
  const auto dialog =
      Open<DialogPopUpdatePropItemItem>("NotToBundle/UI/Pop/PopUpdatePropItem", from);
  dialog->SetPropId(propId);
  dialog->SetItemInfo(shopBuy);
  return dialog;
}

void DialogPopUpdatePropItemItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, textName, textLevel, textDesc, imagePropIcon, textCarryUpperLimit,
                textFreezeTime, textDestoryTime, textRange, buttonUpdate, buttonBuy, textPrice,
                imageCoinType, goReachUpperLimit);
}

void DialogPopUpdatePropItemItem::OnCreate() {
  PopPanelBase::OnCreate();
  buttonUpdate->on_click.Add(this, &DialogPopUpdatePropItemItem::RaiseLevel);
  buttonBuy->on_click.Add(this, [this] {
    // Buying is left to the shop's own button, so whatever is attached to it runs as if it had
    // been pressed there. The test covers a dialog opened without such a button.
    if (shop_buy_) shop_buy_->Press();
  });
}

void DialogPopUpdatePropItemItem::OnSelect() { DefaultSelect(buttonBuy); }

void DialogPopUpdatePropItemItem::SetItemInfo(Ref<Button> shopBuy) {
  shop_buy_ = shopBuy;
  SetShown(buttonBuy, IsDesktopEdition());
}

// Called on opening and again after a level is raised, as the prop's shop id is then looked up
// afresh. An id without a picture returns before the sprite and attackPropType are set, and
// RaiseLevel relies on that missing sprite.
void DialogPopUpdatePropItemItem::SetPropId(int propId) {
  const Sprite icon = AttackPropSprite(propId);
  if (!icon) {
    MessageBox::ShowMessageBox({"没有这个道具,道具id:", std::to_string(propId)});
    return;
  }
  imagePropIcon->sprite = icon;
  attackPropType = UserAttackPropManager::GetEnumValueFromPropId(propId);
  ShowValues(MyProps().GetAttackProp(attackPropType), MyProps().GetNextAttackProp(attackPropType));

  // Thunder strikes at once, and is the only prop with a reach.
  const bool thunder = attackPropType == protobuf::THUNDER;
  // The parent is switched, so everything grouped with the value hides along with it.
  textDestoryTime->GetObject().Parent()->SetActive(!thunder);
  textRange->GetObject().Parent()->SetActive(thunder);
  const protobuf::Equipment& item = ShopDatas::Item(propId);
  textName->SetText(GameCommonTool::GetPropName(item.namekey()));
  textDesc->SetKey(item.descriptionkey());
}

// next is null at the highest level. Each line then shows the current value alone; otherwise a
// freeze time of 3 with 4 to follow reads "3s -> 4s".
void DialogPopUpdatePropItemItem::ShowValues(const PropUpdatePack& now,
                                             const PropUpdatePack* next) {
  const auto show = [&](Text& text, auto value, const char* unit, const char* arrow) {
    text.SetText(fmt::format("{}{}", now.*value, unit) +
                 (next ? fmt::format("{}{}{}", arrow, next->*value, unit) : ""));
  };
  show(*textCarryUpperLimit, &PropUpdatePack::carryingupperlimit, "", " -> ");
  show(*textFreezeTime, &PropUpdatePack::freeztime, "s", " -> ");
  show(*textDestoryTime, &PropUpdatePack::destroyTime, "s", " ->");
  show(*textRange, &PropUpdatePack::range, "", " ->");
  textLevel->SetText(Localization::Format("PROP_LEVEL", now.level));

  // The limit notice and the upgrade button exclude each other.
  goReachUpperLimit->SetActive(!next);
  SetShown(buttonUpdate, next != nullptr);
  // Price and coin picture describe the next level, so without one they are left untouched.
  if (!next) return;
  textPrice->SetText(fmt::format("x{}", next->price));
  imageCoinType->sprite =
      Sprite::Named(CurrencyOf(*next) == protobuf::GOLDCOIN ? "goldCoinIcon" : "silverCoinIcon");
}

void DialogPopUpdatePropItemItem::RaiseLevel() {
  if (!imagePropIcon->sprite) return;  // It was opened on something that is no prop.
  // Looked up at the press, so the price sent belongs to the level that follows the present one.
  const PropUpdatePack* next = MyProps().GetNextAttackProp(attackPropType);
  if (!next) return;
  RequestUpdateUserAttackPropLv request(attackPropType, false);
  request.SetCoinsNeed(CurrencyOf(*next), next->price);
  request.doRequest(
      [dialog = Ref(this), type = attackPropType](const protobuf::PlayerInfoProtoc& reply) {
        // Both balances come from the reply; nothing is subtracted here.
        UserGlobalInfo::Instance().SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
        UserGlobalInfo::Instance().SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
        // This must come before GetAttackProp below, which would otherwise still give the old
        // level's shop id.
        MyProps().UpdateAttackProp(type);
        if (dialog) dialog->SetPropId(MyProps().GetAttackProp(type).shoppropid);
      });
}

Ref<DialogPopChooseAttackPropItem> DialogPopChooseAttackPropItem::Show(Vec3 from) {
  return Open<DialogPopChooseAttackPropItem>("NotToBundle/UI/Pop/PopChooseAttackProp", from);
}

void DialogPopChooseAttackPropItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, propList, btnBuy);
}

void DialogPopChooseAttackPropItem::OnStart() {
  btnBuy->on_click.Add(this, [this] {
    GoToPropShop();
    ShowDestroyAnim();
  });
  InitPropList();
}

WindowArg DialogPopChooseAttackPropItem::OnWindowMessage(WndMessaeID messageID,
                                                         const WindowArgs& message) {
  // The same message id serves both ways: coming in it carries the slot index, while Choose sends
  // out the prop, its amount and that index.
  if (messageID == WndMessaeID::WndMessage_选择攻击道具) currSelectIndex = message.Get<int>(0);
  return {};
}

void DialogPopChooseAttackPropItem::OnSelect() {
  DefaultSelect(propList->GetComponentInChildren<Button>());
}

void DialogPopChooseAttackPropItem::InitPropList() {
  using namespace GlobalGameSettings;
  // The old slots go at once, so that ChildCount below counts just the new ones.
  engine::DestroyChildrenNow(propList);
  const std::array saved{AttackPropSettings1(), AttackPropSettings2(), AttackPropSettings3(),
                         AttackPropSettings4()};
  const ConstValue& ids = ConstValue::Instance();
  for (const int id : {ids.itemBananaID, ids.itemPosionID, ids.itemShieldID, ids.itemIceDoorID,
                       ids.itemThunderID}) {
    const int owned = UserGlobalInfo::Instance().GetAttackPropNumFromPropId(id);
    if (owned <= 0) continue;
    const auto slot = engine::Spawn(ElementAttackPropItemItem::kTemplate, propList)
                          ->GetComponent<ElementAttackPropItemItem>();
    slot->SetPropIdAndAmount(id, owned);
    // A prop saved in any of the four settings is marked as selected.
    std::ranges::count(saved, id) > 0 ? slot->ActiveSelected() : slot->UnActiveSelected();
    slot->RowButton()->on_click.Add(this, [this, id] { Choose(id); });
    Text& name = *slot->GetObject().Find("Name")->GetComponent<Text>();
    name.SetText(GameCommonTool::GetPropName(ShopDatas::Item(id).namekey()));
    SetShown(Ref(&name), true);
  }

  if (propList->ChildCount() == 0) {
    ShowDestroyAnim();
    // The dialog is already closing here. GoToPropShop is a free function that needs nothing from
    // it, so the button works after it has gone.
    MessageBox::ShowMessageBox("前去购买道具", 2)->SetButtonEvent(1, GoToPropShop);
    return;
  }
  const std::vector<Ref<Button>> slots = propList->GetComponentsInChildren<Button>();
  // Joins the ends of the row: moving right from the last slot leads to the first. front and back
  // need at least one button, which the early return for an empty list provides for.
  slots.back()->right = slots.front();
  // Selection comes last because OnSelect looks for a button among the slots just made.
  OnSelect();
}

void DialogPopChooseAttackPropItem::Choose(int propId) {
  ZOR_UIManager::SendMessageToWindow(kLineupWindow, WndMessaeID::WndMessage_选择攻击道具,
                                     {propId, CarriedAmount(propId), currSelectIndex});
  // Closes without the leaving animation. It stands last since the message above still reads
  // currSelectIndex.
  DestoryItSelfNow();
}

}  // namespace soccer
