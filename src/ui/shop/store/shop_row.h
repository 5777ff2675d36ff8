#pragma once

#include "proto/items.pb.h"
#include "ui/toolkit/controls/steam_items.h"

namespace soccer {

class ScaleAnimation;

// A catalogue item with its price and buttons, in the item shop and the jersey shop.
class ElementShopItemInfoItem : public ElementElementBaseForSteamItem {
 public:
  // Fills the whole row.
  void SetEquip(const protobuf::Equipment& item);
  void SetAdditionText(std::string text);
  // Turns the preview into an upgrade button and shows the stock: for an attack prop or a pack.
  void ActiveUpdateButton();
  void RefreshCurrHaveText();
  int GetPropIDForFinal() const { return propIdForFinal; }
  void SetIsStopScaleAnim(bool stop);
  // The jersey that is worn has a tick in place of its price and its buy button.
  void SetInUse(bool inUse);

  void DescribeFields(FieldList& fields) override;

  protobuf::Equipment m_equip;
  int priceFinal = 0;      // what this user pays
  int propIdForFinal = 0;  // of a pack, the prop in it

  Ref<Image> icon;
  Ref<Text> itemName, property, timeLimit, textAddition, textCurrHaveAmount;
  Ref<Object> priceInfo;
  Ref<Text> originalPrice, vipPrice;
  Ref<Image> imagePrice, imageVipPrice;
  Ref<Object> imageVipEnableIcon, imageVipDisableIcon;
  Ref<Object> imageNormalPriceLine, imageVipPriceLine;  // each strikes a price through
  Ref<Button> buy, button_Preview, buttonUpdate;
  Ref<Object> imgCheck, go_bgHighlight;
  Ref<ScaleAnimation> currentScaleAnim;

 private:
  void setProperty();
  void setTimeLimit(int days);
  void setPrice();
};

}  // namespace soccer
