#pragma once

#include "ui/toolkit/pop_panel_base.h"

namespace soccer {

// Asks whether to start a new cup, league or champions league, and whether with props.
class DialogPopStartNewSeasonItem : public PopPanelBase {
 public:
  static Ref<DialogPopStartNewSeasonItem> Show(Vec3 worldFrom = kZero);

  // Each runs before the dialog closes.
  void AddConfirmAction(Action<> action);
  void AddCancelAction(Action<> action);
  bool GetIsLotteryMode() const;

  void OnSelect() override;
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> buttonConfirm, buttonCancel;
  Ref<Toggle> toggleLotteryMode;
  Ref<Text> textConfirm;
};

}  // namespace soccer
