#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;

// A player as a model, with his price and a button to sign him, to which the opener listens.
class DialogPopSignPlayerItem : public PopPanelBase {
 public:
  static Ref<DialogPopSignPlayerItem> ShowPopSignPlayer(Vec3 from, SharedPlayer playerInfo);
  // Only to be looked at, in his own kit.
  static Ref<DialogPopSignPlayerItem> ShowPlayer(Vec3 from, SharedPlayer playerInfo);

  // Replaces whoever is showing.
  void InitPlayer(SharedPlayer playerInfo, bool inMarketKit = true);
  void SetGoldPrice(int price);
  void SetSilverPrice(int price);
  void OnlyShowPlayerInfo();

  void OnSelect() override;
  void OnClickQE() override;
  void DescribeFields(FieldList& fields) override;

  Ref<Text> textPrice;
  Ref<Image> imgCoins;
  Ref<Button> sign;
  Ref<Object> playerPos;

 private:
  void ShowPrice(const char* coin, int price);
};

// Puts one of the user's players on the market.
class DialogPopTransferPriceItem : public PopPanelBase {
 public:
  // Give it its card at once.
  static Ref<DialogPopTransferPriceItem> ShowPopTransferPrice(Vec3 from);
  void setPlayerShowInfo(Ref<MainViewUIShowPlayerInfo> card);

  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Text> price, textPlayerName;
  Ref<Slider> slider;
  Ref<Button> buttonOk, button_add, button_reduce;
  Ref<MainViewUIShowPlayerInfo> showInfo;

 private:
  void Offer();
};

}  // namespace soccer
