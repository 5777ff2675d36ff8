// The dialogs that steer how the game reaches the realtime server.
#pragma once

#include "ui/lobby/sliding_dialog.h"

namespace soccer {

// The address table's servers with their round trips. The choice lasts until the game quits.
class DialogPopSelectServerItem : public SlidingDialog {
 public:
  static Ref<DialogPopSelectServerItem> ShowPopSelectServer();

  DialogPopSelectServerItem()
      : SlidingDialog(MoveUIType::TOP_TO_CNETER, MoveUIType::CENTER_TO_TOP) {}

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  // One of each for every server; those that the table has no address for are hidden.
  std::vector<Ref<Button>> buttonIp;
  std::vector<Ref<Text>> ip, ping;
  std::vector<Ref<Object>> goSelected;
  size_t currSelectIndex = 0;

 private:
  Sequence doPing(size_t index);
  void Choose(size_t index);
  void Mark(size_t index);
};

// The user's network operator, which is saved and reported when he queues for a match.
class DialogPopChoiceNetworkOperatorItem : public PopPanelBase {
 public:
  static Ref<DialogPopChoiceNetworkOperatorItem> Show(Vec3 worldFrom);

  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  Ref<Toggle> togAuto, togDianXin, togLiantong, togLTE;
};

}  // namespace soccer
