// The dialogs in which the user picks normal or prop mode before a search. They start nothing
// themselves: the opener gives their buttons an action with `CloseAndRun`.
#pragma once

#include "ui/lobby/sliding_dialog.h"

namespace soccer {

// Makes an exclusive pair of toggles show the saved mode, and save the user's choice at once.
void BindModeToggles(Ref<Toggle> normal, Ref<Toggle> lottery);

class DialogPopOnlineMatchingItem : public SlidingDialog {
 public:
  static Ref<DialogPopOnlineMatchingItem> Show();

  DialogPopOnlineMatchingItem()
      : SlidingDialog(MoveUIType::RIGHT_TO_CNETER, MoveUIType::CENTER_TO_RIGHT) {}

  void CloseAndRun(Ref<Button> button, Action<> action);
  void InitModeToggle() { BindModeToggles(togNormal, togLottery); }

  void OnSelect() override;
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override;

  // Each dialog has those that it needs.
  Ref<Button> btnMatching, btnCreate, btnJoin;
  Ref<Toggle> togNormal, togLottery;
};

class DialogPopGameCenterBattleItem : public DialogPopOnlineMatchingItem {
 public:
  static Ref<DialogPopGameCenterBattleItem> Show();
};

class DialogPopWirelessBattleItem : public DialogPopOnlineMatchingItem {
 public:
  static Ref<DialogPopWirelessBattleItem> Show();
};

class DialogPopBluetoothBattleItem : public DialogPopOnlineMatchingItem {
 public:
  static Ref<DialogPopBluetoothBattleItem> Show();
};

class DialogPopOnlineCreateBattleItem : public DialogPopOnlineMatchingItem {
 public:
  static Ref<DialogPopOnlineCreateBattleItem> Show();
};

}  // namespace soccer
