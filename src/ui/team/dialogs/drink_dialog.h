#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Buys energy drinks.
class DialogPopDrinkItem : public PopPanelBase {
 public:
  static Ref<DialogPopDrinkItem> ShowPopDrink(Vec3 from = kZero);

  void OnSelect() override;
  void OnClickQE() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> buttonBuy, button_add, button_reduce;
  Ref<Slider> slider;  // one less than the drinks to buy
  Ref<Image> imageCoinType;
  Ref<Text> text_count, text_coin;
  int count = 1;
  int64_t coint = 0;  // what they cost

 private:
  void Refresh();
  void Buy();
};

}  // namespace soccer
