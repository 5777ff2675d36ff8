#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// The calendar of the thirty login rewards. It closes when today's has been taken.
class DialogPopDailyRewardItem : public PopPanelBase {
 public:
  static Ref<DialogPopDailyRewardItem> Show();

  void InitItems();

  // It drops in from the top and leaves the same way.
  void ShowPopOutAnim(Vec3 worldFrom, Action<> callBack = {}) override;
  void ShowDestroyAnim() override;
  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<ItemList> itemList;
  Ref<Button> btnReward, btnWatchAdReward;

 private:
  void ScrollToThisWeek();
};

}  // namespace soccer
