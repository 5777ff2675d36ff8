#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Exchanges gold for silver. It stays open for another exchange.
class DialogPopBuySilverCoinsItem : public PopPanelBase {
 public:
  static Ref<DialogPopBuySilverCoinsItem> Show(Vec3 from = kZero);

  // Shows that much gold, at least one coin, and the silver that it buys.
  void UpdateValue(float value);

  void OnSelect() override;
  void OnClickQE() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> buttonBuy;
  Ref<Slider> slider;
  Ref<Text> text_count, text_coin;
  Ref<Button> button_add, button_reduce;

 private:
  void FitToPurse();
  void Step(float coins);
  void Exchange();

  uint64_t gold_ = 1;
};

}  // namespace soccer
