#pragma once

#include "net/protobuf/team.h"
#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

class MainViewUIShowPlayerInfo;

// The menu of all that can be done with one of the user's players, beside a copy of his card. It is
// opened without a parameter and then sent `设置我的信息弹出框` with the list of players, his index
// and his card. A fourth element, his id, takes away selling and releasing.
class DialogPopMyPlayerInfoItem : public PopPanelBase {
 public:
  static constexpr char kKey[] = "NotToBundle/UI/Pop/PopMyPlayerInfo";

  // The order of `buttonArray`.
  enum Entry { kRefill, kTakeOff, kEquip, kSell, kFire, kSkills, kTrain, kRename };

  WindowArg OnWindowMessage(WndMessaeID messageID, const WindowArgs& message) override;
  void OnAnimComplete() override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;

  Ref<LayoutRect> rtBG;
  std::vector<Ref<Button>> buttonArray;
  Ref<Button> cancelTransfer;
  Ref<Text> textPrice;
  Ref<Object> goListed;  // holds the last two

  Ref<MainViewUIShowPlayerInfo> oldGO;  // the card that opened it
  Ref<Object> goInfo;                   // its copy

 private:
  void SetUp(const WindowArgs& message);
  void CopyCard();
  void StandBesideCard();
  void WireButtons();
  Vec3 PlaceOf(Entry entry) const;
  void Refill();
  void CancelTransfer();

  SharedPlayer player_;
};

}  // namespace soccer
