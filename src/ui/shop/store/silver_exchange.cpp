/*
 * Lets the user pick an amount of gold with a slider and exchange it for silver. The buttons and
 * the held direction move the slider, whose change event runs UpdateValue; that sets gold_, the
 * amount Exchange sends. After a successful exchange the purse is updated and the slider is fitted
 * to it again.
 */
#include "ui/shop/store/silver_exchange.h"

#include "engine/input/input.h"
#include "foundation/analytics.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/shop_calls.h"
#include "net/servercalls/team_calls.h"
#include "ui/toolkit/ui.h"

namespace soccer {
namespace {

constexpr int kSilverPerGold = 10;
constexpr int kFramesPerStep = 15;  // while a direction is held

}  // namespace

ENGINE_COMPONENT(DialogPopBuySilverCoinsItem);

Ref<DialogPopBuySilverCoinsItem> DialogPopBuySilverCoinsItem::Show(Vec3 from) {
  return Open<DialogPopBuySilverCoinsItem>("NotToBundle/UI/Pop/PopBuySilverCoins", from);
}

void DialogPopBuySilverCoinsItem::DescribeFields(FieldList& fields) {
  PopPanelBase::DescribeFields(fields);
  ENGINE_FIELDS(fields, buttonBuy, slider, text_count, text_coin, button_add, button_reduce);
}

void DialogPopBuySilverCoinsItem::OnStart() {
  // Runs before the handler is added and calls UpdateValue itself, so the texts and gold_ are
  // valid from the start.
  FitToPurse();
  slider->on_change.Add(this, &DialogPopBuySilverCoinsItem::UpdateValue);
  button_add->on_click.Add(this, [this] { Step(1); });
  button_reduce->on_click.Add(this, [this] { Step(-1); });
  buttonBuy->on_click.Add(this, &DialogPopBuySilverCoinsItem::Exchange);
}

void DialogPopBuySilverCoinsItem::OnSelect() { buttonBuy->Select(); }

void DialogPopBuySilverCoinsItem::UpdateValue(float value) {
  // A float rounds a very large purse, possibly upwards.
  const uint64_t purse = UserGlobalInfo::Instance().GoldCoins;
  // The inner max keeps a negative or zero value out of the unsigned cast. The purse then caps the
  // amount: 16777219 gold becomes 16777220 as a float, and min brings it back. The outer max keeps
  // gold_ at 1 even for an empty purse.
  gold_ = std::max<uint64_t>(1, std::min(static_cast<uint64_t>(std::max(1.f, value)), purse));
  text_count->SetText(std::to_string(gold_));
  text_coin->SetText(std::to_string(gold_ * kSilverPerGold));
}

void DialogPopBuySilverCoinsItem::FitToPurse() {
  const uint64_t gold = UserGlobalInfo::Instance().GoldCoins;
  slider->max_value = static_cast<float>(gold);
  // With no gold this gives 0, so the minimum does not exceed the maximum.
  slider->min_value = std::min(1.f, slider->max_value);
  // Written back silently once the limits are set; UpdateValue then runs explicitly, so the texts
  // are refreshed even if the value stays the same.
  slider->SetValue(slider->Value(), Notify::kNo);
  UpdateValue(slider->Value());
  // With an empty purse gold_ is still 1, so the disabled button is what prevents an exchange.
  buttonBuy->interactable = gold > 0;
}

void DialogPopBuySilverCoinsItem::Step(float coins) { slider->SetValue(slider->Value() + coins); }

void DialogPopBuySilverCoinsItem::OnClickQE() {
  // Acts on every 15th frame, so a held direction does not race through the range.
  if (Time().Frame() % kFramesPerStep != 0 || !buttonBuy->IsSelected()) return;
  const float axis = engine::Input::Instance().Horizontal();
  // A step is a tenth of the purse but at least 1: 500 gold gives 50, and 5 gold gives 1. The axis
  // supplies only the sign.
  if (std::abs(axis) > 0.5f) Step(std::copysign(std::max(1.f, slider->max_value / 10), axis));
}

void DialogPopBuySilverCoinsItem::Exchange() {
  RequestCoinsExchange request(gold_);
  request.SetCoinsNeed(protobuf::GOLDCOIN, 1);
  request.doRequest([self = Ref(this)](const protobuf::PlayerInfoProtoc& reply) {
    // The purse comes first, because FitToPurse reads the new gold from it. The panel may be gone
    // by then, so self is tested.
    ApplyPurse(reply);
    if (self) self->FitToPurse();
    GA_Manager::Event("ExchangeSilverCoins");
    MessageBox::ShowMessageBoxWithoutButton("购买成功", 0.5f);
  });
}

}  // namespace soccer
