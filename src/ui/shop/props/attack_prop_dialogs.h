#pragma once

#include "proto/enums.pb.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

struct PropUpdatePack;

// Shows a prop's level beside the next, and raises it for coins.
class DialogPopUpdatePropItemItem : public PopPanelBase {
 public:
  // `shopBuy` is the buy button of the prop's row in the shop.
  static Ref<DialogPopUpdatePropItemItem> Show(Vec3 from, int propId, Ref<Button> shopBuy);

  void SetPropId(int propId);
  void SetItemInfo(Ref<Button> shopBuy);

  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Text> textName, textLevel, textDesc;
  Ref<Image> imagePropIcon;
  Ref<Text> textCarryUpperLimit, textFreezeTime, textDestoryTime, textRange;
  Ref<Button> buttonUpdate, buttonBuy;
  Ref<Text> textPrice;
  Ref<Image> imageCoinType;
  Ref<Object> goReachUpperLimit;
  protobuf::ENUM_ATTACK_PROP_TYPE attackPropType{};

 private:
  void ShowValues(const PropUpdatePack& now, const PropUpdatePack* next);
  void RaiseLevel();

  Ref<Button> shop_buy_;
};

// Lists the props that the user owns, for one slot of the line-up page.
class DialogPopChooseAttackPropItem : public PopPanelBase {
 public:
  static Ref<DialogPopChooseAttackPropItem> Show(Vec3 from);

  void SetCurrSelectIndex(int index) { currSelectIndex = index; }
  void InitPropList();

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Object> propList;
  Ref<Button> btnBuy;
  int currSelectIndex = 0;

 private:
  void Choose(int propId);
};

}  // namespace soccer
