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
  // Warns that the season now under way is lost, when there is one.
  void SetReplacesSeason(bool replaces);

  void OnSelect() override;
  void OnEscape() override;
  void DescribeFields(FieldList& fields) override;
  void OnStart() override;

  Ref<Button> buttonConfirm, buttonCancel;
  Ref<Toggle> toggleLotteryMode;
  Ref<Text> textConfirm, textHint;
};

}  // namespace soccer
