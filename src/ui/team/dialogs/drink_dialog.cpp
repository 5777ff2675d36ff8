/*
 * Sells energy drinks in a quantity picked on a slider. The slider is the single source of the
 * quantity: the two buttons and the horizontal axis only move it, and its change event runs
 * Refresh, which works out the count and the total. Buy sends that count, and the reply updates
 * both coin balances and adds the items to the profile.
 */
#include "ui/team/dialogs/drink_dialog.h"

#include "engine/input/input.h"
#include "foundation/analytics.h"
#include "gamedata/const_value.h"
#include "gamedata/shop_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/shop_calls.h"
#include "ui/shop/goods.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

const protobuf::Equipment& Drink() {
  return ShopDatas::Item(ConstValue::Instance().itemEngryDrinkID);
}

}  // namespace

ENGINE_COMPONENT(DialogPopDrinkItem);

Ref<DialogPopDrinkItem> DialogPopDrinkItem::ShowPopDrink(Vec3 from) {
  return Open<DialogPopDrinkItem>("NotToBundle/UI/Pop/PopDrink", from);
}

void DialogPopDrinkItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonBuy, button_add, button_reduce, slider, imageCoinType, text_count,
                text_coin);
}

void DialogPopDrinkItem::OnStart() {
  imageCoinType->sprite = Sprite::Named(
      Drink().pricetype() == protobuf::SILVERCOIN ? "silverCoinIcon" : "goldCoinIcon");
  // One drink is on offer even to a user who cannot pay for it: buying then leads to the exchange.
  const uint64_t affordable = UserGlobalInfo::Instance().SilverCoins / Drink().price();
  // Converted to float before the subtraction, because 0 - 1 would wrap around in the unsigned
  // type. Seven affordable drinks give a maximum of 6, and none gives 0.
  slider->max_value = std::max(static_cast<float>(affordable) - 1, 0.f);
  slider->on_change.Add(this, [this](float) { Refresh(); });
  button_add->on_click.Add(this, [this] { slider->SetValue(slider->Value() + 1); });
  button_reduce->on_click.Add(this, [this] { slider->SetValue(slider->Value() - 1); });
  buttonBuy->on_click.Add(this, &DialogPopDrinkItem::Buy);
  // The slider has not reported a change yet, so the first texts are written by hand.
  Refresh();
}

void DialogPopDrinkItem::Refresh() {
  // The slider starts at 0 for one drink: at 4 the count is 5, and at a price of 30 without VIP
  // the total is 150. The product is taken in 64 bits, so a large count cannot overflow an int.
  count = ToInt(slider->Value()) + 1;
  const int price = Drink().price();
  VormDebug::LogError("{}  equipment.price{}", Drink().namekey(), price);
  coint = int64_t{count} * (UserGlobalInfo::Instance().isVip ? VipPrice(price) : price);
  text_count->SetText(std::to_string(count));
  text_coin->SetText(std::to_string(coint));
}

void DialogPopDrinkItem::OnSelect() { DefaultSelect(buttonBuy); }

void DialogPopDrinkItem::OnClickQE() {
  constexpr int kFramesAStep = 15;
  const float axis = engine::Input::Instance().Horizontal();
  // With the focus the slider moves by itself, a drink at a time.
  if (Time().Frame() % kFramesAStep != 0 || std::abs(axis) <= 0.5f || slider->IsSelected()) return;
  // A step is a tenth of the range but at least one drink: 4 for a maximum of 40, and 1 for a
  // maximum of 6.
  slider->SetValue(slider->Value() + Sign(axis) * std::max(slider->max_value / 10, 1.f));
}

void DialogPopDrinkItem::Buy() {
  RequestBuyItem request(ConstValue::Instance().itemEngryDrinkID, count);
  request.SetCoinsNeed(protobuf::SILVERCOIN, Drink().price());
  // The count is copied because the slider may move before the reply comes. The handler does not
  // use the dialog, so it also works after the dialog has closed.
  request.doRequest([bought = count](const protobuf::MyItemList& reply) {
    UserGlobalInfo& profile = UserGlobalInfo::Instance();
    profile.SetGoldCoin(reply.goldcoins(), Enum_CoinsOp::EVALUATE);
    profile.SetSilverCoin(reply.silvercoins(), Enum_CoinsOp::EVALUATE);
    GA_Manager::Buy(Drink().namekey(), bought, Drink().price());
    MessageBox::ShowMessageBoxWithoutButton("购买成功", 0.5f);
    for (const protobuf::MyItem& item : reply.items()) profile.addItem(item);
  });
}

}  // namespace soccer
